#pragma once

#include "common/text/outcome.h"
#include "librarian/tables.h"

// What the user enters for a record passes a Check function, which gives the record as it will be saved, or all that is
// wrong with it, a line each. `row` is NoIndex for a new record.

namespace varnel {

/// Nothing when the field did not hold a number.
using EnteredNumber = std::optional<long double>;

struct ComponentEntry {
    ComponentType Type = ComponentType::Cation; ///< counts for a new component only
    std::string Name;
    EnteredNumber Charge; ///< does not count for a shipped component
    EnteredNumber MolWeight;
};

Outcome<Component> CheckComponent(const ManagedTables& tables, int row, const ComponentEntry& entry);
/// What the user may want to change in a new component, though it can be stored.
std::vector<std::string> SuggestionsFor(const Component& component);
/// The equilibria that need the component follow its charge. Returns the row.
int StoreComponent(ManagedTables& tables, int row, Component component);

struct EquilibriumEntry {
    std::string Name;
    EnteredNumber LogK;
    int Ref = NoIndex;
};

/// `equilibrium` is the record being edited, or a completed composition.
Outcome<Equilibrium> CheckEquilibrium(Equilibrium equilibrium, const EquilibriumEntry& entry);
/// Returns the row.
int StoreEquilibrium(ManagedTables& tables, int row, Equilibrium equilibrium);

/// An empty text passes.
Outcome<std::string> CheckLitRef(std::string_view text);

} // namespace varnel
