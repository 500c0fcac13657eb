#include "main/titration/definition.h"

#include "common/text/strings.h"

#include <algorithm>

namespace varnel {
namespace {

std::string ComponentValueName(const Component& component, InputType type) {
    if (component.Type == ComponentType::Gas) {
        constexpr std::string_view gasMark = "(g)";
        const std::string& name = component.Name;
        return name.substr(0, name.size() - (name.ends_with(gasMark) ? gasMark.size() : 0)) + "-pressure";
    }
    if (component.Type != ComponentType::Cation && component.Type != ComponentType::Ligand)
        return "[" + component.Name + "]";
    if (type == InputType::Total)
        return "[total " + component.Name + "]";
    const std::string freeIon = "free " + component.Name + GetChargeSuffix(component.Charge);
    return type == InputType::FreeActivity ? "{" + freeIon + "}" : "[" + freeIon + "]";
}

} // namespace

std::vector<TitrIndepVar> Constituents(const Compound& compound) {
    std::vector<TitrIndepVar> constituents;
    for (const Term& term : compound) {
        const auto known = std::ranges::find(constituents, term.Component, &TitrIndepVar::Index);
        if (known != constituents.end())
            known->Coefficient += term.Coefficient;
        else
            constituents.push_back({.Index = term.Component, .Coefficient = term.Coefficient});
    }
    return constituents;
}

bool IsGivenAsTotal(const Database& database, const InputDataSet& input, int component) {
    return component == database.IndexOfOH || input.Components[component].Type == InputType::Total;
}

bool MayBeNegative(const Database& database, const TitrIndepVar& variable) {
    if (variable.Kind == IndepKind::Component)
        return variable.Index == database.IndexOfH && variable.InputType == InputType::Total;
    return variable.Kind == IndepKind::Pe || variable.Kind == IndepKind::LogK;
}

std::string GetTitrIndepVarName(const Database& database, const TitrIndepVar& variable) {
    switch (variable.Kind) {
    case IndepKind::Component:
        return ComponentValueName(database.Components[variable.Index], variable.InputType);
    case IndepKind::Pe:
        return "pE";
    case IndepKind::IonicStrength:
        return "ionic strength";
    case IndepKind::LogK: {
        const Equilibrium& equilibrium = database.Equilibria[variable.Index];
        const bool solid = equilibrium.Type == EquilibriumType::Solid;
        return "Log10(K) for " + equilibrium.Name + (solid ? "" : GetChargeSuffix(equilibrium.Charge));
    }
    case IndepKind::Doc:
        return "[DOC] (in mg/L of C)";
    case IndepKind::FulvicFraction:
        return "fraction of fulvic acids";
    case IndepKind::SitesPerMgC:
        return "sites per mg C (M)";
    case IndepKind::Volume:
        return "Total volume (in litres)";
    }
    return {};
}

} // namespace varnel
