#pragma once

#include "main/engine/calculation.h"

// What the steps of the set-up share: adding rows to the tables, and writing a formula in calculation components.

namespace varnel::engine {

/// Appends a calculation component for a database component, with the input's value for it.
CalcComponent& AddComponent(const Database& database, Calculation& calculation, int dbComponent);
/// The same, together with its free species.
CalcComponent& AddComponentAndFreeSpecies(const Database& database, Calculation& calculation, int dbComponent,
                                          SpeciesType type);

/// The free form of a database component that `equilibrium` expresses through other components; still without terms.
CalcSpecies DependentFreeSpecies(const Database& database, int dbComponent, int equilibrium, SpeciesType type);
/// The product of an equilibrium whose components all take part, written in calculation components.
CalcSpecies SpeciesOfEquilibrium(const Database& database, const Calculation& calculation, int equilibrium,
                                 SpeciesType type);
/// Appends a species, and links its database component and equilibrium to it.
void AddSpecies(Calculation& calculation, CalcSpecies species);
void LinkSpecies(Calculation& calculation, int species);

bool AllComponentsIncluded(const Calculation& calculation, const Equilibrium& equilibrium);

/// Keeps the terms in order, and drops one that cancels.
void AddTerm(Stoichiometry& terms, int component, int coefficient);
/// Adds so many of a database component to a species. One that is no calculation component brings the formula and the
/// constant of its free species; the result says whether that happened.
bool AddReactant(const Calculation& calculation, CalcSpecies& species, int dbComponent, int coefficient);
/// Σ ν·z² over the species' components, less its own z². A surface complex has no activity coefficient of its own, so
/// nothing is taken off for an adsorbed species.
int CalcDaviesCoefficient(const Calculation& calculation, const CalcSpecies& species);

/// Σ |ν| over the solid's components that are given as totals. At 0, no mass balance could limit its amount.
int SolidWeight(const Calculation& calculation, const CalcSpecies& solid);

} // namespace varnel::engine
