#include "librarian/switching.h"

#include "librarian/composition.h"

#include <utility>

namespace varnel {
namespace {

std::string TypeLabel(const Equilibrium& equilibrium) {
    constexpr std::array labels{
        "water", "complex",          "adsorption complex", "redox couple", "gas solution equilibrium",
        "solid", "organic complex; "};
    const std::string label = labels.at(static_cast<std::size_t>(equilibrium.Type) - 1);
    if (IsHumicModel(equilibrium.Model))
        return label + "Model " + std::to_string(HumicModelNumber(equilibrium.Model));
    return label + (equilibrium.Model == OrganicModel::CabanissShuman ? "Cabaniss & Shuman" : "");
}

std::string ReportLine(const ManagedEquilibrium& equilibrium) {
    return equilibrium.KeyName() + " (" + TypeLabel(equilibrium.Current) +
           (equilibrium.IsAdded() ? "; user added)" : ")");
}

std::string WhyComponentIsFixed(const ManagedTables& tables, int row) {
    const ComponentType type = tables.Components[row].Current.Type;
    if (tables.IsHydrogen(row))
        return "You can not switch off H";
    if (tables.IsHydroxide(row))
        return "You can not switch off OH";
    if (type == ComponentType::Electron)
        return "You can not switch off the electron";
    return type == ComponentType::OrganicSite ? "You can not switch off ligands that are part of organic models" : "";
}

std::string WhyEquilibriumIsFixed(const ManagedTables& tables, int row) {
    const EquilibriumType type = tables.Equilibria[row].Current.Type;
    if (type == EquilibriumType::Water)
        return "You can not switch off H2O";
    return type == EquilibriumType::Organic ? "You can not switch off equilibria that are part of organic models" : "";
}

} // namespace

std::string WhyFixed(const ManagedTables& tables, TablePart part, int row) {
    return HoldsComponents(part) ? WhyComponentIsFixed(tables, row) : WhyEquilibriumIsFixed(tables, row);
}

std::vector<std::string> SwitchOffComponent(ManagedTables& tables, int row) {
    ManagedComponent& component = tables.Components[row];
    component.On = false;
    std::vector<std::string> report;
    bool needsUserHeading = !component.IsAdded();
    for (ManagedEquilibrium& equilibrium : tables.Equilibria) {
        // A shipped component's report lists all that depends on it; an added one's only what changes.
        if (!Needs(equilibrium.Current, row) || (component.IsAdded() && !equilibrium.On))
            continue;
        if (equilibrium.IsAdded() && std::exchange(needsUserHeading, false))
            report.insert(report.end(), {"", "Below you will see the user species/equilibria switched off.", ""});
        equilibrium.On = false;
        report.push_back(ReportLine(equilibrium));
    }
    return report;
}

void SwitchOnComponent(ManagedTables& tables, int row) {
    tables.Components[row].On = true;
    // The user's equilibria go first: one of them may have taken the place of a shipped gas equilibrium or couple.
    for (const TablePart part : {TablePart::UserEquilibria, TablePart::DefaultEquilibria})
        for (const int equilibrium : tables.Rows(part))
            if (Needs(tables.Equilibria[equilibrium].Current, row))
                static_cast<void>(SwitchOnEquilibrium(tables, equilibrium)); // one that cannot be on stays off
}

Status SwitchOnEquilibrium(ManagedTables& tables, int row) {
    ManagedEquilibrium& equilibrium = tables.Equilibria[row];
    if (equilibrium.On)
        return {};
    for (int component = 0; component < std::ssize(tables.Components); ++component)
        if (!tables.Components[component].On && Needs(equilibrium.Current, component))
            return Failure{"You can not switch on this equilibrium because component " +
                           tables.Components[component].KeyName() + " is switched off."};
    // While it was off, one of its components may have been given another charge.
    Status usable = equilibrium.IsAdded() ? CheckReaction(tables, equilibrium.Current) : Status();
    if (usable)
        usable = CheckGasIsFree(tables, equilibrium.Current);
    if (usable)
        usable = CheckCoupleIsFree(tables, equilibrium.Current);
    if (!usable)
        return Failure{"You can not switch on this equilibrium. " + usable.Reason()};
    equilibrium.On = true;
    return {};
}

} // namespace varnel
