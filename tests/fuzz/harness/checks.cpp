#include "tests/fuzz/harness/checks.h"

#include "common/text/strings.h"
#include "main/data/input_consistency.h"
#include "main/data/input_file.h"
#include "main/results/exports.h"
#include "main/results/output_file.h"
#include "main/results/result_rows.h"

#include <cmath>
#include <stdexcept>

namespace varnel::test {
namespace {

bool ShowsNonFinite(std::string_view text) {
    return Contains(text, "NaN") || Contains(ReplaceAll(text, "Info", ""), "Inf");
}

/// A cell stays empty where its number is not finite. That will do for a damaged file, but not for a calculation.
void CheckAmountsAreShown(const ResultSet& result) {
    for (int component = 0; component < std::ssize(result.Components); ++component)
        for (const DetailRow& row : BuildDetailRows(result, component, FullestOptions))
            Require(std::isfinite(static_cast<double>(row.Conc)) && std::isfinite(row.Activity.value_or(0)),
                    "an amount is too large to show: " + row.Text);
}

} // namespace

void Require(bool holds, std::string_view fault) {
    if (!holds)
        throw std::logic_error(std::string(fault));
}

SharedResult CalculateBriefly(const Database& database, const InputDataSet& input) {
    ImpatientObserver observer;
    Calculation calculation;
    const CalculationReport report = CalculateSpeciation(database, input, calculation, observer);
    if (report.Converged())
        return TakeResultSnapshot(database, calculation);
    Require(report.End == CalculationEnd::Interrupted || !report.Messages.empty(), "no result and no reason");
    return nullptr;
}

void CheckWater(const Database& database, std::string_view inputText) {
    const auto [input, report] = ParseInput(database, inputText);
    Require(!report.HasErrors || !report.Text.empty(), "an error in the input has no text");
    if (report.Stopped)
        return;
    CheckInputConsistency(database, input);
    const SharedResult result = CalculateBriefly(database, input);
    if (!result)
        return;
    CheckReadsBack(database, *result);
    CheckAmountsAreShown(*result);
    CheckExports(*result, FullestOptions);
}

void CheckReadsBack(const Database& database, const ResultSet& result) {
    const auto reread = ParseOutputFile(OutputFileText(result), {}, database);
    if (!reread)
        Require(false, "the saved result can not be opened: " + reread.Error().Text);
    Require((*reread)->Species.size() == result.Species.size(), "the saved result has other species");
}

void CheckExports(const ResultSet& result, const OutputOptions& options) {
    for (const std::string& text : {OutputCsvText(result, options), OutputXmlText(result, options, "")}) {
        Require(DecodeText(text) == text, "an export is not UTF-8");
        Require(!ShowsNonFinite(text) || ShowsNonFinite(OutputFileText(result)), "an export shows NaN or infinity");
    }
}

} // namespace varnel::test
