#pragma once

#include "common/database/records.h"

#include <optional>
#include <ranges>

// The database manager's copy of the database: the shipped records with the user's changes laid over them, followed by
// the user's own. Records refer to each other by row, so a new name needs no further change.

namespace varnel {

template <typename Record>
struct Managed {
    Record Current;
    std::optional<Record> Shipped; ///< nothing for a record that the user added
    bool On = true;

    bool IsAdded() const { return !Shipped; }
    bool IsModified() const { return Shipped && *Shipped != Current; }
    bool IsRenamed() const { return Shipped && Shipped->Name != Current.Name; }
    /// The name by which the changes file and the reactions know the record.
    const std::string& KeyName() const { return Shipped ? Shipped->Name : Current.Name; }

    bool operator==(const Managed&) const = default;
};

using ManagedComponent = Managed<Component>;
/// The terms of an added equilibrium stay in the order in which the user composed them.
using ManagedEquilibrium = Managed<Equilibrium>;

inline constexpr std::array AddableComponentTypes{ComponentType::Cation, ComponentType::Ligand,
                                                  ComponentType::AdsorptionSite, ComponentType::RedoxSolid,
                                                  ComponentType::Gas};
inline constexpr std::array AddableEquilibriumTypes{EquilibriumType::Complex, EquilibriumType::Adsorption,
                                                    EquilibriumType::RedoxCouple, EquilibriumType::GasSolution,
                                                    EquilibriumType::Solid};

/// The four parts into which the tables are divided on the screen.
enum class TablePart { DefaultComponents, DefaultEquilibria, UserComponents, UserEquilibria };
inline constexpr std::array TableParts{TablePart::DefaultComponents, TablePart::DefaultEquilibria,
                                       TablePart::UserComponents, TablePart::UserEquilibria};

constexpr bool HoldsComponents(TablePart part) {
    return part == TablePart::DefaultComponents || part == TablePart::UserComponents;
}

constexpr const char* PartName(TablePart part) {
    constexpr std::array names{"default components", "default equilibria", "user components", "user equilibria"};
    return names[static_cast<std::size_t>(part)];
}

struct ManagedTables {
    std::vector<ManagedComponent> Components;
    std::vector<ManagedEquilibrium> Equilibria;
    std::vector<std::string> LitRefs;
    int DefaultLitRefCount = 0;

    /// The rows of Components or of Equilibria that make up a part.
    std::ranges::iota_view<int, int> Rows(TablePart part) const;
    /// The first component with this key name, or NoIndex.
    int FindComponent(std::string_view keyName) const;

    // H and OH are the two components of the water equilibrium.
    bool IsHydrogen(int component) const { return IsPartOfWater(component, ComponentType::Cation); }
    bool IsHydroxide(int component) const { return IsPartOfWater(component, ComponentType::Ligand); }

    bool operator==(const ManagedTables&) const = default;

private:
    bool IsPartOfWater(int component, ComponentType type) const;
};

/// The equilibrium has the component in its composition or as its partner.
bool Needs(const Equilibrium& equilibrium, int component);

/// The name in the lists: an organic record of Model 5, 6 or 7 shows its model, and a shipped complex its charge. These
/// additions are for the eye only and never reach a file.
std::string DisplayName(const ManagedComponent& component);
std::string DisplayName(const ManagedEquilibrium& equilibrium);

} // namespace varnel
