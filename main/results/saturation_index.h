#pragma once

#include "main/results/result_set.h"

// A solid's saturation index, log (ion product / solubility product), from free concentrations and the conditional
// constant: 0 at equilibrium, above 0 when the water is oversaturated.

namespace varnel {

double ComputeSaturationIndex(const Calculation& calculation, int species);
double ComputeSaturationIndex(const ResultSet& result, int species);
/// Of a database equilibrium, which need not be a species. Nothing when one of its components takes no part, or
/// is too scarce to be told from 0.
std::optional<double> ComputeSaturationIndex(const Calculation& calculation, const Equilibrium& equilibrium);

/// The free concentration of a database component that takes part.
long double FreeConcentrationOf(const Calculation& calculation, int databaseComponent);
/// An equilibrium's log K at the calculation's ionic strength.
double ConditionalLogK(const Calculation& calculation, const Equilibrium& equilibrium);

} // namespace varnel
