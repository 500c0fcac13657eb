#pragma once

#include "main/engine/iteration/iteration.h"

// A humic molecule with the net charge Z (eq/g) draws an ion of charge z by the factor e^(−2·w·z·Z), where
// w = P × log10 I (Tipping & Hurley, 1992).

namespace varnel::engine {

/// Z of a present acid, from its species.
long double CalcHumicCharge(const Iteration& state, Acid acid);

/// The conditional constants of the model's species, for the acids' charges and the ionic strength as they stand.
void SetHumicConstants(Iteration& state);

/// Moves each acid's charge towards that of its species, and the conditional constants with it.
void UpdateHumicElectrostatics(Iteration& state);

} // namespace varnel::engine
