#pragma once

#include "main/engine/iteration/iteration.h"

namespace varnel::engine {

/// Moves the free concentrations and the amounts of the present solids towards closed mass balances: by a limited
/// Newton-Raphson step where that promises well, and otherwise by successive approximation.
void TakeIterationStep(Iteration& state);

} // namespace varnel::engine
