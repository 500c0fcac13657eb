#pragma once

#include "main/engine/iteration/iteration.h"

// Activity coefficients follow Davies (1962), Ion Association: log γ = z² × DaviesFactor. They enter the calculation
// through the conditional constants, which relate concentrations.

namespace varnel::engine {

/// I = ½ Σ z²·c over the dissolved species, in mol/L.
long double CalcIonicStrength(const Iteration& state);

/// Above 10 M. There the linear term of the Davies equation gives activity coefficients so vast that they can hold any
/// input in check, so even one that no real water could meet may converge.
inline bool IsBeyondAnyBrine(long double ionicStrength) {
    return ionicStrength > 10;
}

/// Sets the working ionic strength, and the Davies factor and the conditional constants that go with it. Those of a
/// humic model also depend on its charge: see SetHumicConstants.
void SetIonicStrength(Iteration& state, long double ionicStrength);

/// Moves the working ionic strength towards that of the species, once these are near their mass balances.
void UpdateIonicStrength(Iteration& state);

/// The free concentrations that follow from a given activity, or from the given value of a redox chain's member.
void SetFreeFromActivity(Iteration& state);

} // namespace varnel::engine
