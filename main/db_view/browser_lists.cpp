#include "main/db_view/browser_lists.h"

#include "common/text/number_text.h"

namespace varnel {
namespace {

/// The lines of the equilibria that are `wanted`, and how many those are. An organic complex of no known model counts,
/// but has no line, since nothing could be shown for it.
template <typename Predicate>
std::pair<BrowserLines, std::size_t> ListEquilibria(const Database& database, Predicate wanted) {
    std::pair<BrowserLines, std::size_t> found;
    for (int index = 0; index < std::ssize(database.Equilibria); ++index) {
        const Equilibrium& equilibrium = database.Equilibria[index];
        if (!wanted(equilibrium))
            continue;
        ++found.second;
        if (equilibrium.Type != EquilibriumType::Organic || HasKnownModel(equilibrium.Model))
            found.first.push_back({NameWithModel(equilibrium.Name, equilibrium.Model), index});
    }
    return found;
}

} // namespace

bool HasKnownModel(OrganicModel model) {
    return model == OrganicModel::CabanissShuman || IsHumicModel(model);
}

std::string NameWithModel(const std::string& name, OrganicModel model) {
    return IsHumicModel(model) ? name + " (Model " + std::to_string(HumicModelNumber(model)) + ")" : name;
}

BrowserLines ListComponentProperties(const Database& database, int component) {
    auto [lines, count] = ListEquilibria(database, [&](const Equilibrium& equilibrium) {
        return equilibrium.PartnerComponent == component || CoefficientOf(equilibrium.Composition, component) != 0;
    });
    const Component& record = database.Components[component];
    lines.insert(lines.begin(), {{"Properties of: " + record.Name},
                                 {"Charge: " + std::to_string(record.Charge)},
                                 {"Atomic weight: " + SpacedNumber(record.MolWeight)},
                                 {""},
                                 {record.Name + " occurs in " + std::to_string(count) + " species/equilibria:"}});
    return lines;
}

BrowserLines ListEquilibriaOfType(const Database& database, EquilibriumType type) {
    auto [lines, count] =
        ListEquilibria(database, [&](const Equilibrium& equilibrium) { return equilibrium.Type == type; });
    lines.insert(lines.begin(),
                 {{"The database contains " + std::to_string(count) + " species/equilibria of this type."}, {""}});
    return lines;
}

BrowserLines ListEquilibriaOfReference(const Database& database, int reference) {
    return ListEquilibria(database, [&](const Equilibrium& equilibrium) { return equilibrium.Ref == reference; }).first;
}

} // namespace varnel
