#include "bindery/user_tables.h"

#include "common/database/record_rules.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>

namespace varnel {
namespace {

using Lines = std::vector<std::string>;

template <typename T>
void Append(std::vector<T>& table, const std::vector<T>& more) {
    table.insert(table.end(), more.begin(), more.end());
}

Stoichiometry ResolveComposition(const std::vector<NamedTerm>& named, const std::vector<Component>& components,
                                 Lines& problems) {
    std::map<int, long double> sums;
    for (const NamedTerm& term : named) {
        // An exact name comes first, so that an added component can not be taken for a humic site of that name.
        const auto namedBy = [&](const Component& component) { return NamesComponent(term.Component, component); };
        auto found = std::ranges::find(components, term.Component, &Component::Name);
        if (found == components.end())
            found = std::ranges::find_if(components, namedBy);
        if (found == components.end())
            problems.push_back("Can not figure out reference to component named " + term.Component);
        else
            sums[static_cast<int>(found - components.begin())] += term.Coefficient;
    }
    Stoichiometry terms;
    for (const auto& [component, sum] : sums)
        if (sum != 0)
            terms.push_back({component, NearestInteger(sum)});
    return terms;
}

int ResolvePartner(const AddedEquilibrium& added, int shippedCount, int addedCount, Lines& problems) {
    if (!HasPartner(added.Type))
        return NoIndex;
    const auto [isAdded, index] = added.Partner;
    if (index >= 0 && index < (isAdded ? addedCount : shippedCount))
        return isAdded ? shippedCount + index : index;
    problems.push_back("Can not figure out the corresponding component of " + added.Name);
    return NoIndex;
}

/// The shipped records, still under their shipped names, followed by the added ones.
RecordTables MergeUserData(const RecordTables& shipped, const UserData& changes, Lines& problems) {
    RecordTables merged = shipped;
    Append(merged.Components, changes.AddedComponents);
    Append(merged.LiteratureRefs, changes.AddedLitRefs);
    for (const AddedEquilibrium& added : changes.AddedEquilibria)
        merged.Equilibria.push_back({
            .Type = added.Type,
            .Name = added.Name,
            .Charge = added.Charge,
            .Composition = ResolveComposition(added.Composition, merged.Components, problems),
            .Davies = added.Davies,
            .LogK = added.LogK,
            .Ref = added.Ref,
            .PartnerComponent = ResolvePartner(added, static_cast<int>(shipped.Components.size()),
                                               static_cast<int>(changes.AddedComponents.size()), problems),
            .StoichCf = added.StoichCf,
        });
    return merged;
}

/// Every key is known to match.
template <typename Record, typename Key>
std::size_t FirstMatch(const std::vector<Record>& records, const Key& key) {
    return std::ranges::find_if(records, [&](const Record& record) { return key.Matches(record); }) - records.begin();
}

/// Keys are matched against the shipped records, so that one new name cannot be taken for another record's old one.
void ApplyModifications(const RecordTables& shipped, const UserData& changes, RecordTables& merged) {
    for (const ComponentChange& change : changes.ModifiedComponents) {
        Component& component = merged.Components[FirstMatch(shipped.Components, change.Key)];
        component.Name = change.Name;
        component.MolWeight = change.MolWeight;
    }
    for (const EquilibriumChange& change : changes.ModifiedEquilibria) {
        for (std::size_t row = 0; row < shipped.Equilibria.size(); ++row) {
            if (!change.Key.Matches(shipped.Equilibria[row]))
                continue;
            merged.Equilibria[row].Name = change.Name;
            merged.Equilibria[row].LogK = change.LogK;
            merged.Equilibria[row].Ref = change.Ref;
        }
    }
}

template <typename Record, typename Key>
std::vector<bool> KeepFlags(std::size_t rows, const std::vector<Record>& shipped, const std::vector<Key>& removed) {
    std::vector<bool> keep(rows, true);
    for (const Key& key : removed)
        keep[FirstMatch(shipped, key)] = false;
    return keep;
}

int RemovedComponentOf(const Equilibrium& equilibrium, const std::vector<bool>& keepComponent) {
    for (const Term& term : equilibrium.Composition)
        if (!keepComponent[term.Component])
            return term.Component;
    const int partner = equilibrium.PartnerComponent;
    return partner != NoIndex && !keepComponent[partner] ? partner : NoIndex;
}

/// Leaves the kept rows, in the order of `rank` and otherwise as they stood. Returns the new index of each old row.
template <typename Record, typename Rank>
std::vector<int> KeepRows(std::vector<Record>& records, const std::vector<bool>& keep, Rank rank) {
    std::vector<int> rows(records.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::erase_if(rows, [&](int row) { return !keep[row]; });
    std::ranges::stable_sort(rows, {}, [&](int row) { return rank(records[row]); });

    std::vector<int> newIndex(records.size(), NoIndex);
    std::vector<Record> kept;
    for (const int row : rows) {
        newIndex[row] = static_cast<int>(kept.size());
        kept.push_back(std::move(records[row]));
    }
    records = std::move(kept);
    return newIndex;
}

void RemoveAndSort(RecordTables& tables, const std::vector<bool>& keepComponent,
                   const std::vector<bool>& keepEquilibrium) {
    const auto byType = [](const auto& record) { return record.Type; };
    const std::vector<int> newIndex = KeepRows(tables.Components, keepComponent, byType);
    KeepRows(tables.Equilibria, keepEquilibrium, byType);
    for (Equilibrium& equilibrium : tables.Equilibria) {
        for (Term& term : equilibrium.Composition)
            term.Component = newIndex[term.Component];
        std::ranges::sort(equilibrium.Composition, {}, &Term::Component);
        if (equilibrium.PartnerComponent != NoIndex)
            equilibrium.PartnerComponent = newIndex[equilibrium.PartnerComponent];
    }
}

void DropUncitedReferences(RecordTables& tables, std::size_t shippedCount) {
    std::vector<bool> cited(tables.LiteratureRefs.size());
    // No record cites this one: it belongs to the complexes that a calculation derives from Cabaniss & Shuman's.
    for (std::size_t ref = 0; ref < shippedCount; ++ref)
        cited[ref] = StartsWithIgnoringCase(tables.LiteratureRefs[ref], "extrapolated");
    for (const Equilibrium& equilibrium : tables.Equilibria)
        if (equilibrium.Ref != NoIndex)
            cited[equilibrium.Ref] = true;

    const std::vector<int> newIndex = KeepRows(tables.LiteratureRefs, cited, [](const std::string&) { return 0; });
    for (Equilibrium& equilibrium : tables.Equilibria)
        if (equilibrium.Ref != NoIndex)
            equilibrium.Ref = newIndex[equilibrium.Ref];
}

std::string LeftOut(const Equilibrium& equilibrium) {
    return "Left out: equilibrium " + equilibrium.Name + ", because ";
}

/// An added couple between two components that a kept couple joins already, which a calculation would pass over.
void LeaveOutSecondCouples(const RecordTables& tables, std::size_t shippedCount, std::vector<bool>& keepEquilibrium,
                           Lines& leftOut) {
    // Not yet sorted, H is still the first component.
    const auto isCarrier = [&](int component) {
        return component == 0 || tables.Components[component].Type == ComponentType::Electron;
    };
    for (std::size_t row = shippedCount; row < tables.Equilibria.size(); ++row) {
        const Equilibrium& couple = tables.Equilibria[row];
        for (std::size_t other = 0; other < row && keepEquilibrium[row]; ++other) {
            if (!keepEquilibrium[other] || !JoinSameComponents(couple, tables.Equilibria[other], isCarrier))
                continue;
            keepEquilibrium[row] = false;
            leftOut.push_back(LeftOut(couple) + tables.Components[OxidisedSideOf(couple, isCarrier)].Name +
                              " already has a redox couple (" + tables.Equilibria[other].Name + ").");
        }
    }
}

std::string Describe(const BrokenRule& broken, const RecordTables& tables) {
    std::string record;
    if (broken.Record != NoIndex)
        record = broken.File == ComponentFile ? " (component " + tables.Components[broken.Record].Name + ")"
                                              : " (equilibrium " + tables.Equilibria[broken.Record].Name + ")";
    return "The changes would make the database unusable" + record + ": " + broken.Reason + ".";
}

} // namespace

Outcome<UserTables> ApplyUserData(const RecordTables& shipped, const UserData& changes) {
    Lines problems = changes.NotNumbers;
    std::ranges::move(FindUnmatchedKeys(changes, shipped), std::back_inserter(problems));
    RecordTables tables = MergeUserData(shipped, changes, problems);
    if (!problems.empty())
        return Failure{Join(problems, Crlf)};
    ApplyModifications(shipped, changes, tables);

    const auto keepComponent = KeepFlags(tables.Components.size(), shipped.Components, changes.RemovedComponents);
    auto keepEquilibrium = KeepFlags(tables.Equilibria.size(), shipped.Equilibria, changes.RemovedEquilibria);
    Lines leftOut;
    for (std::size_t row = 0; row < tables.Equilibria.size(); ++row) {
        const int removed = RemovedComponentOf(tables.Equilibria[row], keepComponent);
        if (removed == NoIndex)
            continue;
        keepEquilibrium[row] = false;
        if (row >= shipped.Equilibria.size())
            leftOut.push_back(LeftOut(tables.Equilibria[row]) + "component " + tables.Components[removed].Name +
                              " is switched off.");
    }
    LeaveOutSecondCouples(tables, shipped.Equilibria.size(), keepEquilibrium, leftOut);
    // The added records follow the shipped ones until the sort.
    const auto kept = [](const std::vector<bool>& keep, std::size_t shippedCount) {
        return static_cast<std::size_t>(
            std::count(keep.begin() + static_cast<std::ptrdiff_t>(shippedCount), keep.end(), true));
    };
    const std::size_t additions =
        kept(keepComponent, shipped.Components.size()) + kept(keepEquilibrium, shipped.Equilibria.size());
    RemoveAndSort(tables, keepComponent, keepEquilibrium);

    if (const auto broken = FindBrokenRule(tables))
        return Failure{Describe(*broken, tables)};
    DropUncitedReferences(tables, shipped.LiteratureRefs.size());
    return UserTables{std::move(tables), std::move(leftOut), additions};
}

} // namespace varnel
