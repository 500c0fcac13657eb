#pragma once

#include "main/engine/speciation.h"

namespace varnel::test {

/// Throws, with the engine's message, unless the calculation converges.
Calculation Calculate(const InputDataSet& input, const Database& database);

/// Throws for a name that the calculation does not have.
const CalcSpecies& SpeciesNamed(const Calculation& calculation, std::string_view name);

/// log (ion activity product × K) of a database equilibrium, from the free species of its components.
double LogProduct(const Calculation& calculation, const Equilibrium& equilibrium);

/// Holds a result against the laws that it must obey, using only its concentrations and the database: the given values,
/// mass action, ionic strength, saturation, and the charges and layers of a humic model. One line for each breach.
std::vector<std::string> Audit(const Database& database, const Calculation& calculation);

} // namespace varnel::test
