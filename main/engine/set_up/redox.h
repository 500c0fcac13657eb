#pragma once

#include "main/engine/calculation.h"

// A redox chain is one element in its oxidation states. It becomes one calculation component, or none when a gas fixes
// a member; the other members are species of that, of hydrogen and of the electron.

namespace varnel::engine {

/// Includes every member of each chain that has an included member.
void IncludeRedoxChains(const Database& database, Calculation& calculation);

/// After hydrogen, the electron and the gases have been added.
void AddRedoxChains(const Database& database, Calculation& calculation);

/// Hydrogen's total counts protons from the heads of the chains, so a total that was given for another member brings
/// or takes the protons by which that member differs.
void BookRedoxProtons(Calculation& calculation);

constexpr bool IsRedoxSpecies(SpeciesType type) {
    return type == SpeciesType::Redox || type == SpeciesType::RedoxSolid;
}

} // namespace varnel::engine
