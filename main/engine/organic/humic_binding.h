#pragma once

#include "main/engine/iteration/iteration.h"

// Protons and metals on the sites of Model 5, 6 or 7. A site holds either one metal ion on all its members at once, or
// a proton on any of them. Without such a model, these do nothing.

namespace varnel::engine {

/// How many site components the acid has; 0 for an absent one.
int SiteMemberCount(const Iteration& state, Acid acid);
/// How much of a site's member metals occupy, in mol/L.
long double BoundToMetals(const Iteration& state, Acid acid, int member);

/// Sites without a starting value begin with protons alone.
void SetInitialSiteEstimates(Iteration& state);

/// The empty, protonated and metal-bound sites, from the sites' free concentrations and the dissolved species.
void CalcHumicSpecies(Iteration& state);

/// One step of successive approximation for the sites' free concentrations.
void StepHumicSites(Iteration& state);

/// CalcHumicSpecies, with the free concentrations at which every site's balance closes for the present solution.
void EquilibrateHumicSites(Iteration& state);

/// The sites' share of BalanceDerivatives.
void AddSiteDerivatives(const Iteration& state, Matrix& derivatives);

} // namespace varnel::engine
