#include "main/db_view/browser_lists.h"

#include "common/text/number_text.h"

namespace varnel {
namespace {

template <typename Predicate>
BrowserLines ListEquilibria(const Database& database, Predicate wanted) {
    BrowserLines lines;
    for (int index = 0; index < std::ssize(database.Equilibria); ++index)
        if (const Equilibrium& equilibrium = database.Equilibria[index]; wanted(equilibrium))
            lines.push_back({NameWithModel(equilibrium.Name, equilibrium.Model), index});
    return lines;
}

} // namespace

std::string NameWithModel(const std::string& name, OrganicModel model) {
    return IsHumicModel(model) ? name + " (Model " + std::to_string(HumicModelNumber(model)) + ")" : name;
}

BrowserLines ListComponentProperties(const Database& database, int component) {
    BrowserLines lines = ListEquilibria(database, [&](const Equilibrium& equilibrium) {
        return equilibrium.PartnerComponent == component || CoefficientOf(equilibrium.Composition, component) != 0;
    });
    const Component& record = database.Components[component];
    lines.insert(lines.begin(),
                 {{"Properties of: " + record.Name},
                  {"Charge: " + std::to_string(record.Charge)},
                  {"Atomic weight: " + SpacedNumber(record.MolWeight)},
                  {""},
                  {record.Name + " occurs in " + std::to_string(lines.size()) + " species/equilibria:"}});
    return lines;
}

BrowserLines ListEquilibriaOfType(const Database& database, EquilibriumType type) {
    BrowserLines lines =
        ListEquilibria(database, [&](const Equilibrium& equilibrium) { return equilibrium.Type == type; });
    const std::string count = std::to_string(lines.size());
    lines.insert(lines.begin(), {{"The database contains " + count + " species/equilibria of this type."}, {""}});
    return lines;
}

BrowserLines ListEquilibriaOfReference(const Database& database, int reference) {
    return ListEquilibria(database, [&](const Equilibrium& equilibrium) { return equilibrium.Ref == reference; });
}

} // namespace varnel
