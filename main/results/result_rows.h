#pragma once

#include "main/results/output_options.h"
#include "main/results/result_cell.h"
#include "main/results/result_set.h"

#include <cstdint>

// The two lists of one component. The last row of each is the component's total.

namespace varnel {

/// A row's background as 0xRRGGBB, which tells the phase.
enum class RowColour : std::uint32_t {
    Dissolved = 0xFFFFC0,
    Adsorbed = 0xDFFFFF,
    Solid = 0xFFEFEF,
    Organic = 0xDFFFDF,
    Total = 0xE0E0E0,
};

struct SummaryRow {
    std::string Text;
    RowColour Colour = RowColour::Total;
    long double Value = 0;            ///< mol/L
    std::optional<double> Percentage; ///< as a fraction; none where percentages are not shown
};

struct DetailRow {
    std::string Text;
    RowColour Colour = RowColour::Total;
    long double Conc = 0;             ///< mol/L
    std::optional<double> Percentage; ///< as a fraction; none where percentages are not shown
    std::optional<double> Activity;   ///< mol/L
    std::optional<double> IntrinsicLogK;
    std::optional<double> ConditionalLogK;
    std::string Literature;
    int Species = NoIndex; ///< the species whose equilibrium can be shown; exactly the rows with constants have one

    /// Also where the reference is unknown, and its text therefore empty.
    bool HasLiterature() const { return Species != NoIndex || Colour == RowColour::Organic; }
};

std::vector<SummaryRow> BuildSummaryRows(const ResultSet& result, int component);
/// Whether the summary has a percentage column. A share whose total is 0 stays empty even so.
bool SummaryHasPercentages(const ResultSet& result, int component);
std::vector<DetailRow> BuildDetailRows(const ResultSet& result, int component, const OutputOptions& options);

/// Where both kinds of row have their percentage.
inline constexpr std::size_t PercentageColumn = 3;

/// In the output's units: fraction, concentration, unit, percentage.
ResultCells CellsOf(const SummaryRow& row, const ResultComponent& component, const OutputOptions& options);
/// In the output's units: species, concentration, unit, percentage, activity, unit, intrinsic K, conditional K,
/// literature reference.
ResultCells CellsOf(const DetailRow& row, const ResultComponent& component, const OutputOptions& options);

} // namespace varnel
