#pragma once

#include "main/engine/iteration/iteration.h"

// Successive approximation: each free concentration is corrected on its own, by how far its own balance is off.

namespace varnel::engine {

/// Any component with a given total but hydrogen.
void UpdateFreeConcByRatio(Iteration& state, int component);

/// Hydrogen, from the balance of proton donors and acceptors. It waits until the other balances close.
void UpdateFreeH(Iteration& state);

/// Every unknown, and the sites of a humic model.
void StepBySuccessiveApproximation(Iteration& state);

} // namespace varnel::engine
