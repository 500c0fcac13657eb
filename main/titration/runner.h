#pragma once

#include "main/engine/speciation.h"
#include "main/titration/definition.h"

namespace varnel {

/// One calculation of a titration.
struct TitrRun {
    std::vector<double> IndepValues;
    std::vector<std::optional<double>> DepValues; ///< empty where the run gave no value
};

/// The table that the plot and the export show. A titrant's constituents have no column in it.
struct TitrResults {
    TitrType Type = TitrType::Single;
    std::vector<std::string> IndepNames;
    std::vector<std::string> DepNames;
    std::vector<TitrRun> Runs; ///< in a double titration the second variable changes fastest
};

struct TitrationReport {
    bool Interrupted = false;
    InputDataSet LastInput;        ///< of the last run; see also ValuesAfterInterruption
    std::vector<Message> Messages; ///< for the end: which runs have no values, and why
};

/// The headings of a titration's results, without any run yet.
TitrResults EmptyResults(const Database& database, const TitrationDefinition& definition);

/// Calculates the runs of a definition that has passed CheckDefinition, and adds them to `results`. A run that does not
/// converge gets no values; one that is refused also ends the series. The observer is also asked between runs
/// whether to stop.
TitrationReport RunSeries(const Database& database, const TitrationDefinition& definition, const InputDataSet& start,
                          TitrResults& results, CalculationObserver& observer);

} // namespace varnel
