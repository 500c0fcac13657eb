#pragma once

#include "main/engine/iteration/iteration.h"

namespace varnel::engine {

/// No tighter criterion can be told from rounding, so none is aimed for.
inline constexpr double TightestCriterion = 1 + 1e-12;

void SetTargetCriterion(Iteration& state);

/// Finds the worst mass balance, and clears Converged when it is outside the current criterion. Anything that is not a
/// finite number counts as an overflow.
void TestConvergence(Iteration& state);

/// Takes the current criterion towards the target, past the error that has been reached. False when it is there.
bool TightenCriterion(Iteration& state);

/// Hydrogen's total is zero, or too small to be told from zero beside the protons that are given and taken.
bool ProtonTotalIsZero(const Iteration& state);

} // namespace varnel::engine
