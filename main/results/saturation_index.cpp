#include "main/results/saturation_index.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

/// log Π cᵛ, as a sum: the product of a solid with large coefficients could underflow.
template <typename FreeConc>
long double LogIonProduct(const Stoichiometry& terms, FreeConc freeConc) {
    long double sum = 0;
    for (const Term& term : terms)
        sum += term.Coefficient * std::log10(freeConc(term.Component));
    return sum;
}

/// For a calculation and for a result, whose tables have the same fields.
template <typename Tables>
double SaturationIndexOfSpecies(const Tables& tables, int species) {
    const auto& solid = tables.Species[species];
    const auto freeConc = [&](int component) { return tables.Components[component].FreeConc; };
    return static_cast<double>(LogIonProduct(solid.Terms, freeConc) + solid.CondLogK);
}

} // namespace

double ComputeSaturationIndex(const Calculation& calculation, int species) {
    return SaturationIndexOfSpecies(calculation, species);
}

double ComputeSaturationIndex(const ResultSet& result, int species) {
    return SaturationIndexOfSpecies(result, species);
}

std::optional<double> ComputeSaturationIndex(const Calculation& calculation, const Equilibrium& equilibrium) {
    const auto takesPart = [&](const Term& term) { return calculation.Uses[term.Component].Included; };
    if (!std::ranges::all_of(equilibrium.Composition, takesPart))
        return std::nullopt;
    const auto freeConc = [&](int component) { return FreeConcentrationOf(calculation, component); };
    const auto index = static_cast<double>(LogIonProduct(equilibrium.Composition, freeConc) +
                                           ConditionalLogK(calculation, equilibrium));
    return std::isfinite(index) ? std::optional(index) : std::nullopt;
}

long double FreeConcentrationOf(const Calculation& calculation, int databaseComponent) {
    const ComponentUse& use = calculation.Uses[databaseComponent];
    return use.Component != NoIndex ? calculation.Components[use.Component].FreeConc
                                    : calculation.Species[use.Species].Conc;
}

double ConditionalLogK(const Calculation& calculation, const Equilibrium& equilibrium) {
    return static_cast<double>(equilibrium.LogK + equilibrium.Davies * calculation.DaviesFactor);
}

} // namespace varnel
