#pragma once

#include "main/engine/iteration/iteration.h"

namespace varnel::engine {

/// Moves the free concentrations and the amounts of the present solids towards closed mass balances: by a limited
/// Newton-Raphson step where that promises well, and otherwise by successive approximation.
void TakeIterationStep(Iteration& state);

/// Whether a full Newton step would leave the free concentrations as good as unchanged. Closed balances do not show
/// that: at an equivalence point, a free concentration can be many times too large and still vanish beside its total.
bool FreeConcentrationsAreDetermined(const Iteration& state);

} // namespace varnel::engine
