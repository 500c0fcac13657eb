#pragma once

#include "main/printing/print_out.h"
#include "main/printing/printed_table.h"
#include "main/results/other_info.h"

// The sections of a print-out, in their order.

namespace varnel {

/// Components that are listed and printed together.
struct ComponentGroup {
    ComponentType Type;
    const char* Title;
    const char* Noun;
};

inline constexpr std::array<ComponentGroup, 3> ComponentGroups{{
    {ComponentType::Cation, "Cations", "cation"},
    {ComponentType::Ligand, "Ligands", "ligand"},
    {ComponentType::Gas, "Gas controlled ligands", "gas controlled ligand"},
}};

/// The components of a group that are printed, or those that are left out.
std::vector<int> MembersOf(const ComponentGroup& group, const PrintSource& source, bool included);

/// The cells' texts, without blanks at their ends.
QStringList CellTexts(const ResultCells& cells);

void PrintTitleBlock(PageWriter& page, const PrintSource& source, const OtherInfoTable& otherInfo);
void PrintComponentGroups(PageWriter& page, const PrintSource& source);
void PrintOtherInfo(PageWriter& page, const OtherInfoTable& otherInfo);

} // namespace varnel
