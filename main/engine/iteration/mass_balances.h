#pragma once

#include "main/engine/iteration/iteration.h"

namespace varnel::engine {

/// c = K' × Π [component]^ν, for all but the solids and the species of a humic model.
void CalcMassActionSpecies(Iteration& state);

/// Every species but the solids from the free concentrations, and the Donnan layers that go with them.
void CalcSpeciesConcentrations(Iteration& state);

/// Adds the species up into each component's parts and its calculated total.
void CalcMassBalances(Iteration& state);

/// ∂ total(a) / ∂ ln [b] = Σ ν(a)·ν(b)·c over the species but the solids, for the unknowns a and b; in the top left
/// corner of a square matrix of the given size. The sites of a humic model are taken to stay balanced.
Matrix BalanceDerivatives(const Iteration& state, int size);
/// The share in them of one species.
void AddSpeciesDerivatives(const Iteration& state, const Stoichiometry& terms, long double amount, Matrix& derivatives);

/// The ionic strength and the charge sums of the finished calculation.
void CalcEndTotals(Iteration& state);

} // namespace varnel::engine
