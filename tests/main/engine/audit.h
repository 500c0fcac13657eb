#pragma once

#include "main/engine/speciation.h"
#include "tests/support/chemistry/chemistry.h"

namespace varnel::test {

using Values = std::initializer_list<std::pair<std::string_view, long double>>;

/// Pure water at pH 7 and pE 0, with these values.
InputDataSet WaterWith(Values values);
/// The same with a calculated pH: the value for H, if there is one, is a total.
InputDataSet Recipe(Values totals);

/// Throws, with the engine's message, unless the calculation converges.
Calculation Calculate(const InputDataSet& input, const Database& database = ShippedDatabase());

/// Throws for a name that the calculation does not have.
const CalcSpecies& SpeciesNamed(const Calculation& calculation, std::string_view name);

/// log (ion activity product × K) of a database equilibrium, from the free species of its components.
double LogProduct(const Calculation& calculation, const Equilibrium& equilibrium);

/// Holds a result against the laws that it must obey, using only its concentrations and the database: the given values,
/// mass action, ionic strength, saturation, and the charges and layers of a humic model. One line for each breach.
std::vector<std::string> Audit(const Database& database, const Calculation& calculation);

} // namespace varnel::test
