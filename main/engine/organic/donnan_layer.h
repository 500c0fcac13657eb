#pragma once

#include "main/engine/iteration/iteration.h"

// The counter-ions of a charged humic molecule gather in a layer around it, from which ions of its own sign are shut
// out (Tipping & Hurley, 1992; Tipping, 1994, Comput. Geosci. 20, 973).

namespace varnel::engine {

/// The volume of each acid's layer, and of the solution that is left.
void CalcDonnanVolumes(Iteration& state);

/// The factor R at which the layer's counter-ions make up for the acid's charge, which keeps the layer electroneutral:
/// Σ |z|·R^|z|·c = amount × |Z| / volume.
/// Nothing for an acid that has no layer, for want of charge or of counter-ions.
std::optional<long double> BalancedDonnanFactor(const Iteration& state, Acid acid);

/// Gives each acid its balanced factor.
void BalanceDonnanLayers(Iteration& state);

/// The concentrations in the layers: R^|z|·c for counter-ions and neutral species.
void FillDonnanLayers(Iteration& state);

} // namespace varnel::engine
