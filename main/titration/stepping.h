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

/// The same for the moment at which the stepped variables stand at their final values.
std::vector<double> FinalValues(const TitrationDefinition& definition);

/// The starting solution with these values of the independent variables. A log K is no part of it.
InputDataSet InputOfRun(const Database& database, const TitrationDefinition& definition, const InputDataSet& start,
                        const std::vector<double>& values);

/// The input half-way through the titration, which holds everything that takes part in any of its runs.
InputDataSet PrimeTitrIndepVarInput(const Database& database, const TitrationDefinition& definition,
                                    const InputDataSet& start);

} // namespace varnel
