#pragma once

#include "main/engine/calculation.h"

// Copper binding to five sites: Cabaniss & Shuman (1988), Geochim. Cosmochim. Acta 52, 185. Once they are set up, its
// sites and complexes are iterated like any ligand's.

namespace varnel::engine {

/// Without a concentration of sites the model takes no part.
void SetUpCabanissShumanSites(const Database& database, Calculation& calculation);

/// The complexes of the reference cation and, when the input asks for it, those extrapolated to other metals.
void AddCabanissShumanComplexes(const Database& database, Calculation& calculation);

} // namespace varnel::engine
