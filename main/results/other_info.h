#pragma once

#include "main/results/output_options.h"
#include "main/results/result_cell.h"
#include "main/results/result_set.h"

namespace varnel {

struct OtherInfoRow {
    ResultCells Cells; ///< one for each column of the block; all are empty in a separating row
    // The equilibrium that can be shown for a solid or a gas whose pressure is given: at most one of these.
    int Species = NoIndex;
    int SaturationSolid = NoIndex;
};

struct OtherInfoBlock {
    std::string TabName;                    ///< empty when the block does not apply to the result
    std::string Heading;                    ///< may hold several lines, separated by CR LF
    std::vector<std::string> ColumnHeaders; ///< of solids and gases, when there are rows
    std::size_t Columns = 0;
    std::vector<OtherInfoRow> Rows;

    bool Applies() const { return !TabName.empty(); }
};

/// Indexes an OtherInfoTable.
enum InfoBlock : std::size_t { GeneralBlock, OrganicBlock, SolidsBlock, GasesBlock, AdsorptionBlock, InputBlock };
using OtherInfoTable = std::array<OtherInfoBlock, 6>;

// The texts of the "Status" column of the solids.
inline constexpr std::string_view InEquilibrium = "in equilibrium";
inline constexpr std::string_view Undersaturated = "undersaturated";
inline constexpr std::string_view Oversaturated = "oversaturated";

/// What is not listed by component. It is cheap enough for every reader to build its own.
OtherInfoTable BuildOtherInfoTable(const ResultSet& result, const OutputOptions& options);

} // namespace varnel
