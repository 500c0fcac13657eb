#pragma once

#include "common/database/database_files.h"

#include <algorithm>
#include <optional>

namespace varnel {

// Far beyond any chemistry, and small enough that no sum of ν·z² overflows and no power of ten is infinite.
inline constexpr int LargestCoefficient = 200;
inline constexpr int LargestCharge = 100;
inline constexpr int LargestLogK = 4000;
inline constexpr int LargestMolWeight = 1'000'000'000;

struct BrokenRule {
    DatabaseFile File = ComponentFile;
    int Record = NoIndex; ///< NoIndex when a record is missing
    std::string Reason;
};

/// The first thing in the tables that a calculation could not work with. The rules are:
/// - records stand in ascending order of type, and the organic ones of a model together;
/// - H is the first component, and there is one electron;
/// - the first equilibrium, and no other, is that of water: H and one ligand, OH;
/// - every equilibrium has components, and every component, partner and reference that it names exists;
/// - the partner of a gas equilibrium is a gas, and that of a redox couple a cation, ligand or redox solid;
/// - coefficients, charges, weights and constants are within the limits above.
std::optional<BrokenRule> FindBrokenRule(const RecordTables& tables);

/// The component that a redox couple turns into its partner: the first of its composition that `isCarrier` does not
/// take for H or the electron. NoIndex when there is none.
template <typename IsCarrier>
int OxidisedSideOf(const Equilibrium& couple, IsCarrier isCarrier) {
    const auto side = std::ranges::find_if_not(couple.Composition, isCarrier, &Term::Component);
    return side == couple.Composition.end() ? NoIndex : side->Component;
}

/// Whether two redox couples turn the same two components into each other, in either direction. A calculation can use
/// only one couple between two components, and would silently take the first. A couple without an oxidised side joins
/// nothing; a calculation refuses it anyway.
template <typename IsCarrier>
bool JoinSameComponents(const Equilibrium& couple, const Equilibrium& other, IsCarrier isCarrier) {
    const auto sides = [&](const Equilibrium& equilibrium) {
        const int oxidised = OxidisedSideOf(equilibrium, isCarrier);
        return std::pair(std::min(oxidised, equilibrium.PartnerComponent),
                         std::max(oxidised, equilibrium.PartnerComponent));
    };
    const bool areCouples = couple.Type == EquilibriumType::RedoxCouple && other.Type == EquilibriumType::RedoxCouple;
    return areCouples && OxidisedSideOf(couple, isCarrier) != NoIndex && sides(couple) == sides(other);
}

/// Why an organic model cannot be calculated with tables that keep the rules above. They still serve all other waters.
std::optional<std::string> FindModelFault(const RecordTables& tables, OrganicModel model);

} // namespace varnel
