#pragma once

#include "main/engine/calculation.h"

// The components and species of Model 5, 6 or 7. An acid without an amount has none.

namespace varnel::engine {

/// Every member of every site becomes a component with a free species.
void SetUpHumicSites(const Database& database, Calculation& calculation);

/// The protonated members; then, for each of the model's equilibria, a block of species with one for every site.
void AddHumicComplexes(const Database& database, Calculation& calculation);

} // namespace varnel::engine
