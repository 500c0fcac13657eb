#pragma once

#include "main/engine/iteration/iteration.h"

#include <functional>

// A redox chain that is fixed through a member brings other members whose amounts go with up to the ninth power of [H].
// The proton balance then need not rise steadily with [H]: it may close at several pH values, with vast concentrations
// between them that no iteration gets across.

namespace varnel::engine {

/// Solves the water at a row of fixed pH values, and leaves in the tables, as starting values, the solution at which
/// the proton balance closes. Of several it takes one where acid lowers the pH, and of those the nearest to neutral.
/// The tables stay as they are when there is none. `proceed` hears of every trial, and ends the search with false.
void StartAtBalancedPh(const Database& database, Calculation& calculation, long long workLimit,
                       const std::function<bool(const Iteration&)>& proceed);

} // namespace varnel::engine
