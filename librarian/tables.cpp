#include "librarian/tables.h"

#include "common/text/strings.h"

#include <algorithm>

namespace varnel {
namespace {

template <typename Record>
std::ranges::iota_view<int, int> RowsOf(const std::vector<Managed<Record>>& table, bool added) {
    const auto firstAdded = std::ranges::partition_point(table, [](const auto& row) { return !row.IsAdded(); });
    const auto boundary = static_cast<int>(firstAdded - table.begin());
    return added ? std::views::iota(boundary, static_cast<int>(table.size())) : std::views::iota(0, boundary);
}

std::string ModelSuffix(OrganicModel model) {
    return IsHumicModel(model) ? "; Model " + std::to_string(HumicModelNumber(model)) : "";
}

} // namespace

std::ranges::iota_view<int, int> ManagedTables::Rows(TablePart part) const {
    return HoldsComponents(part) ? RowsOf(Components, part == TablePart::UserComponents)
                                 : RowsOf(Equilibria, part == TablePart::UserEquilibria);
}

int ManagedTables::FindComponent(std::string_view keyName) const {
    const auto found = std::ranges::find(Components, keyName, &ManagedComponent::KeyName);
    return found == Components.end() ? NoIndex : static_cast<int>(found - Components.begin());
}

bool ManagedTables::IsPartOfWater(int component, ComponentType type) const {
    return !Equilibria.empty() && Needs(Equilibria.front().Current, component) &&
           Components[component].Current.Type == type;
}

bool Needs(const Equilibrium& equilibrium, int component) {
    return equilibrium.PartnerComponent == component || CoefficientOf(equilibrium.Composition, component) != 0;
}

std::string DisplayName(const ManagedComponent& component) {
    return component.Current.Name + ModelSuffix(component.Current.OrgModel);
}

std::string DisplayName(const ManagedEquilibrium& equilibrium) {
    const Equilibrium& record = equilibrium.Current;
    if (equilibrium.IsAdded() || equilibrium.IsRenamed())
        return record.Name;
    const bool isComplex = record.Type == EquilibriumType::Complex || record.Type == EquilibriumType::Adsorption;
    return record.Name + (isComplex ? GetChargeSuffix(record.Charge) : ModelSuffix(record.Model));
}

} // namespace varnel
