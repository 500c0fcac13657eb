#pragma once

#include "main/titration/definition.h"

// A run's input follows from the starting solution and the values of the independent variables alone, and never from
// the run before it.

namespace varnel {

/// The runs of the whole titration (see CountRuns).
double CountRuns(const TitrationDefinition& definition);

/// The value of every independent variable in a run. For a titrant's constituent it is the concentration that the
/// titrant has brought in so far.
std::vector<double> ValuesOfRun(const Database& database, const TitrationDefinition& definition, int run);

/// Where an interruption after this run leaves them. The first variable has made its next step, which restarts the
/// second of a double titration. Those that follow it, and a volume, are still at the run.
std::vector<double> ValuesAfterInterruption(const Database& database, const TitrationDefinition& definition, int run);

/// The values for the moment at which the stepped variables stand at their final values.
std::vector<double> FinalValues(const TitrationDefinition& definition);

/// The starting solution with these values of the independent variables. A log K is no part of it.
InputDataSet InputOfRun(const Database& database, const TitrationDefinition& definition, const InputDataSet& start,
                        const std::vector<double>& values);

/// The starting solution with a placeholder for every varied quantity, so that its set-up holds everything that can
/// take part in the titration, also where a series starts at 0.
InputDataSet PrimeTitrIndepVarInput(const Database& database, const TitrationDefinition& definition,
                                    const InputDataSet& start);

} // namespace varnel
