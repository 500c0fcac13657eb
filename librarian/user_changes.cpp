#include "librarian/user_changes.h"

#include "librarian/composition.h"
#include "librarian/switching.h"

#include <algorithm>

namespace varnel {
namespace {

template <typename Record>
std::vector<Managed<Record>> Manage(const std::vector<Record>& records) {
    std::vector<Managed<Record>> table;
    table.reserve(records.size());
    for (const Record& record : records)
        table.push_back({record, record});
    return table;
}

/// The first shipped record that the key names, or NoIndex.
template <typename Record, typename Key>
int FindShipped(const std::vector<Managed<Record>>& table, const Key& key) {
    const auto found =
        std::ranges::find_if(table, [&](const auto& row) { return row.Shipped && key.Matches(*row.Shipped); });
    return found == table.end() ? NoIndex : static_cast<int>(found - table.begin());
}

/// Applies one file, which may have been edited by hand or written for another edition of the shipped database.
class UserDataReader {
public:
    explicit UserDataReader(ManagedTables& tables) : tables_(tables) {}

    std::vector<std::string> Apply(const UserData& data) && {
        tables_.LitRefs.insert(tables_.LitRefs.end(), data.AddedLitRefs.begin(), data.AddedLitRefs.end());
        for (const ComponentChange& change : data.ModifiedComponents)
            Modify(change);
        for (const EquilibriumChange& change : data.ModifiedEquilibria)
            Modify(change);
        for (const Component& component : data.AddedComponents)
            Add(component);
        for (const AddedEquilibrium& equilibrium : data.AddedEquilibria)
            Add(equilibrium);
        // Last, so that a removal reaches the added equilibria too.
        for (const ComponentKey& key : data.RemovedComponents)
            Remove(key);
        for (const EquilibriumKey& key : data.RemovedEquilibria)
            Remove(key);
        SwitchOffSecondCouples();
        return std::move(problems_);
    }

private:
    void Modify(const ComponentChange& change) {
        if (const int row = FindShipped(tables_.Components, change.Key); row != NoIndex) {
            tables_.Components[row].Current.Name = change.Name;
            tables_.Components[row].Current.MolWeight = change.MolWeight;
        }
    }

    void Modify(const EquilibriumChange& change) {
        for (ManagedEquilibrium& equilibrium : tables_.Equilibria) {
            if (!equilibrium.Shipped || !change.Key.Matches(*equilibrium.Shipped))
                continue;
            equilibrium.Current.Name = change.Name;
            equilibrium.Current.LogK = change.LogK;
            equilibrium.Current.Ref = KnownRef(change.Ref, change.Name);
        }
    }

    void Add(const Component& component) {
        const bool canBeAdded = std::ranges::count(AddableComponentTypes, component.Type) > 0;
        addedRows_.push_back(canBeAdded ? static_cast<int>(tables_.Components.size()) : NoIndex);
        if (canBeAdded)
            tables_.Components.push_back({component, std::nullopt});
        else
            problems_.push_back("Component " + component.Name + " has an unknown type.");
    }

    void Add(const AddedEquilibrium& added) {
        if (auto equilibrium = Resolve(added))
            tables_.Equilibria.push_back({std::move(*equilibrium), std::nullopt});
        else
            problems_.push_back("Equilibrium " + added.Name + " " + equilibrium.Reason());
    }

    Outcome<Equilibrium> Resolve(const AddedEquilibrium& added) {
        if (std::ranges::count(AddableEquilibriumTypes, added.Type) == 0)
            return Failure{"has an unknown type."};
        Equilibrium equilibrium{
            added.Type, added.Name, added.Charge, {}, added.Davies, added.LogK, KnownRef(added.Ref, added.Name)};
        for (const NamedTerm& term : added.Composition) {
            const int component = tables_.FindComponent(term.Component);
            if (component == NoIndex)
                return Failure{"needs the unknown component " + term.Component + "."};
            if (const Status fits = AddTerm(equilibrium.Composition, {component, term.Coefficient}); !fits)
                return Failure{"can not be used. " + fits.Reason()};
        }
        if (HasPartner(added.Type)) {
            equilibrium.PartnerComponent = RowOf(added.Partner);
            equilibrium.StoichCf = added.StoichCf;
            if (equilibrium.PartnerComponent == NoIndex)
                return Failure{"has an unknown corresponding component."};
        }
        return equilibrium;
    }

    int RowOf(const ComponentRow& row) const {
        const auto count = row.Added ? std::ssize(addedRows_) : std::ssize(tables_.Rows(TablePart::DefaultComponents));
        if (row.Index < 0 || row.Index >= count)
            return NoIndex;
        return row.Added ? addedRows_[row.Index] : row.Index;
    }

    int KnownRef(int ref, const std::string& citedBy) {
        if (ref >= NoIndex && ref < std::ssize(tables_.LitRefs))
            return ref;
        problems_.push_back("Equilibrium " + citedBy + " cites an unknown literature reference.");
        return NoIndex;
    }

    void Remove(const ComponentKey& key) {
        const int row = FindShipped(tables_.Components, key);
        if (row == NoIndex)
            return;
        if (const std::string reason = WhyFixed(tables_, TablePart::DefaultComponents, row); reason.empty())
            SwitchOffComponent(tables_, row);
        else
            problems_.push_back(reason + ".");
    }

    void Remove(const EquilibriumKey& key) {
        const int row = FindShipped(tables_.Equilibria, key);
        if (row == NoIndex || !tables_.Equilibria[row].On)
            return;
        if (const std::string reason = WhyFixed(tables_, TablePart::DefaultEquilibria, row); reason.empty())
            tables_.Equilibria[row].On = false;
        else
            problems_.push_back(reason + " (" + key.Name + ").");
    }

    /// Each couple that the file adds beside one that joins the same components, which Bindery leaves out too. As
    /// there, a shipped couple that is on goes first, and then the added ones in their order.
    void SwitchOffSecondCouples() {
        std::vector<int> couples;
        for (const int row : tables_.Rows(TablePart::UserEquilibria))
            if (ManagedEquilibrium& equilibrium = tables_.Equilibria[row];
                equilibrium.On && equilibrium.Current.Type == EquilibriumType::RedoxCouple) {
                equilibrium.On = false;
                couples.push_back(row);
            }
        for (const int row : couples) {
            ManagedEquilibrium& couple = tables_.Equilibria[row];
            if (const Status free = CheckCoupleIsFree(tables_, couple.Current); free)
                couple.On = true;
            else
                problems_.push_back("Equilibrium " + couple.Current.Name + " is switched off, because " +
                                    free.Reason());
        }
    }

    ManagedTables& tables_;
    std::vector<int> addedRows_; ///< for each added component of the file
    std::vector<std::string> problems_;
};

/// `savedRows` tells where each component that is saved will be found.
AddedEquilibrium AsAdded(const ManagedTables& tables, const Equilibrium& equilibrium,
                         const std::vector<ComponentRow>& savedRows) {
    AddedEquilibrium added{equilibrium.Type,    equilibrium.Name, equilibrium.Charge, {},
                           equilibrium.Davies,  equilibrium.LogK, equilibrium.Ref,    {},
                           equilibrium.StoichCf};
    for (const Term& term : equilibrium.Composition)
        added.Composition.push_back({tables.Components[term.Component].KeyName(), term.Coefficient});
    if (equilibrium.PartnerComponent != NoIndex)
        added.Partner = savedRows[equilibrium.PartnerComponent];
    return added;
}

std::vector<ComponentRow> CollectComponents(const ManagedTables& tables, UserData& data) {
    std::vector<ComponentRow> savedRows;
    for (const ManagedComponent& component : tables.Components) {
        const Component& record = component.Current;
        const auto index = component.IsAdded() ? data.AddedComponents.size() : savedRows.size();
        savedRows.push_back({component.IsAdded(), static_cast<int>(index)});
        const ComponentKey key{component.KeyName(), record.Type};
        if (component.IsAdded() && component.On)
            data.AddedComponents.push_back(record);
        if (!component.IsAdded() && !component.On)
            data.RemovedComponents.push_back(key);
        if (component.IsModified())
            data.ModifiedComponents.push_back({key, record.Name, record.MolWeight});
    }
    return savedRows;
}

constexpr auto IsSwitchedOffAddition = [](const auto& row) { return row.IsAdded() && !row.On; };

} // namespace

ManagedTables ManageRecords(const RecordTables& shipped) {
    return {Manage(shipped.Components), Manage(shipped.Equilibria), shipped.LiteratureRefs,
            static_cast<int>(shipped.LiteratureRefs.size())};
}

std::vector<std::string> ApplyUserData(ManagedTables& tables, const UserData& data) {
    return UserDataReader(tables).Apply(data);
}

UserData CollectUserData(ManagedTables tables) {
    std::erase_if(tables.Equilibria, IsSwitchedOffAddition);
    PruneUserLitRefs(tables);

    UserData data;
    data.AddedLitRefs.assign(tables.LitRefs.begin() + tables.DefaultLitRefCount, tables.LitRefs.end());
    const std::vector<ComponentRow> savedRows = CollectComponents(tables, data);
    for (const ManagedEquilibrium& equilibrium : tables.Equilibria) {
        const Equilibrium& record = equilibrium.Current;
        const EquilibriumKey key{equilibrium.KeyName(), record.Type};
        if (equilibrium.IsAdded())
            data.AddedEquilibria.push_back(AsAdded(tables, record, savedRows));
        if (!equilibrium.On)
            data.RemovedEquilibria.push_back(key);
        if (equilibrium.IsModified())
            data.ModifiedEquilibria.push_back({key, record.Name, record.LogK, record.Ref});
    }
    return data;
}

std::vector<std::string> SwitchedOffAdditions(const ManagedTables& tables) {
    std::vector<std::string> names;
    const auto collect = [&](const auto& table) {
        for (const auto& row : table)
            if (IsSwitchedOffAddition(row))
                names.push_back(row.Current.Name);
    };
    collect(tables.Components);
    collect(tables.Equilibria);
    return names;
}

void PruneUserLitRefs(ManagedTables& tables) {
    const auto refOf = [](const ManagedEquilibrium& equilibrium) { return equilibrium.Current.Ref; };
    for (auto ref = static_cast<int>(tables.LitRefs.size()) - 1; ref >= tables.DefaultLitRefCount; --ref) {
        if (std::ranges::count(tables.Equilibria, ref, refOf) > 0)
            continue;
        tables.LitRefs.erase(tables.LitRefs.begin() + ref);
        for (ManagedEquilibrium& equilibrium : tables.Equilibria)
            if (equilibrium.Current.Ref > ref)
                --equilibrium.Current.Ref;
    }
}

} // namespace varnel
