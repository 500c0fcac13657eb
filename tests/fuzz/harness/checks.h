#pragma once

#include "main/engine/speciation.h"
#include "main/results/output_options.h"
#include "main/results/result_set.h"

// What must hold for every input that a reader accepts. These throw when it does not.

namespace varnel::test {

void Require(bool holds, std::string_view fault);

/// Gives up on a water that needs many iterations, but only after the engine has turned to its safeguarded method.
class ImpatientObserver : public CalculationObserver {
public:
    void OnIteration(const IterationReport& report) override { iteration_ = report.Iteration; }
    bool Interrupted() override { return iteration_ > 250; }

private:
    int iteration_ = 0;
};

/// Null when there is no result; the user must then have been given a reason.
SharedResult CalculateBriefly(const Database& database, const InputDataSet& input);

/// Saves an input file again, calculates it, and checks the result.
void CheckWater(const Database& database, std::string_view inputText);

/// The result can be saved and opened again. The file has no form for NaN or infinity, so it holds neither.
void CheckReadsBack(const Database& database, const ResultSet& result);
/// The lists, the other information and the two spreadsheet formats can be made, and show no NaN or infinity.
void CheckExports(const ResultSet& result, const OutputOptions& options);

/// The options that show the most and multiply by the most.
inline constexpr OutputOptions FullestOptions{
    .OutpUnits = OutputUnit::GramsPerLitre, .OutpOrder = OutputOrder::Nano, .OutpShowAll = true};

} // namespace varnel::test
