#include "common/database/record_rules.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

/// What is wrong with a record; nothing when it is sound.
using Fault = std::optional<std::string>;

constexpr int LargestDavies = 100 * LargestCoefficient * LargestCharge;

template <typename Enum>
bool IsCodeUpTo(Enum code, Enum last) {
    return static_cast<int>(code) >= 1 && code <= last;
}

bool IsIndexOf(const auto& table, int index) {
    return index >= 0 && index < std::ssize(table);
}

/// False for NaN too.
bool IsWithin(double value, int limit) {
    return std::fabs(value) <= limit;
}

/// What components and equilibria have in common.
template <typename Record, typename Type>
Fault CommonFault(const std::vector<Record>& records, int index, Type organicType, OrganicModel Record::*model) {
    const Record& record = records[index];
    if (!IsCodeUpTo(record.Type, organicType))
        return "there is no type " + std::to_string(static_cast<int>(record.Type));
    if (record.Type == organicType && !IsCodeUpTo(record.*model, OrganicModel::Model7))
        return "there is no organic model " + std::to_string(static_cast<int>(record.*model));
    if (!IsWithin(record.Charge, LargestCharge))
        return "the charge is out of range";
    if (index == 0)
        return {};
    const Record& previous = records[index - 1];
    if (record.Type < previous.Type)
        return "the records are not in order of type";
    if (record.*model != previous.*model && &*std::ranges::find(records, record.*model, model) != &record)
        return "the records of an organic model do not stand together";
    return {};
}

Fault ComponentFault(const std::vector<Component>& components, int index) {
    if (Fault fault = CommonFault(components, index, ComponentType::OrganicSite, &Component::OrgModel))
        return fault;
    const Component& component = components[index];
    if (!IsWithin(component.MolWeight, LargestMolWeight))
        return "the molecular weight is out of range";
    if (index > 0 && component.Type == ComponentType::Electron && components[index - 1].Type == component.Type)
        return "there can be only one electron";
    return {};
}

Fault RangeFault(const RecordTables& tables, const Equilibrium& equilibrium) {
    const Stoichiometry& terms = equilibrium.Composition;
    if (terms.empty())
        return "the equilibrium has no components";
    for (const Term& term : terms) {
        if (!IsIndexOf(tables.Components, term.Component))
            return "there is no component " + std::to_string(term.Component + 1);
        if (!IsWithin(term.Coefficient, LargestCoefficient))
            return "a coefficient is out of range";
    }
    if (std::ranges::adjacent_find(terms, {}, &Term::Component) != terms.end())
        return "a component is listed twice";
    if (HasPartner(equilibrium.Type) && !IsIndexOf(tables.Components, equilibrium.PartnerComponent))
        return "there is no component " + std::to_string(equilibrium.PartnerComponent + 1);
    if (equilibrium.Ref != NoIndex && !IsIndexOf(tables.LiteratureRefs, equilibrium.Ref))
        return "there is no literature reference " + std::to_string(equilibrium.Ref + 1);
    if (!IsWithin(equilibrium.StoichCf, LargestCoefficient) || !IsWithin(equilibrium.Davies, LargestDavies))
        return "a coefficient is out of range";
    for (const double constant : {equilibrium.LogK, equilibrium.Extra1, equilibrium.Extra2})
        if (!IsWithin(constant, LargestLogK))
            return "a constant is out of range";
    return {};
}

bool IsWater(const std::vector<Component>& components, const Equilibrium& equilibrium) {
    const Stoichiometry& terms = equilibrium.Composition;
    const auto is = [&](const Term& term, ComponentType type, int charge) {
        const Component& component = components[term.Component];
        return term.Coefficient == 1 && component.Type == type && component.Charge == charge;
    };
    return terms.size() == 2 && terms[0].Component == 0 && is(terms[0], ComponentType::Cation, 1) &&
           is(terms[1], ComponentType::Ligand, -1);
}

bool IsRedoxPartner(const RecordTables& tables, int component) {
    const ComponentType type = tables.Components[component].Type;
    const bool partOfWater = CoefficientOf(tables.Equilibria.front().Composition, component) != 0;
    return !partOfWater &&
           (type == ComponentType::Cation || type == ComponentType::Ligand || type == ComponentType::RedoxSolid);
}

bool IsOrganicComplex(const std::vector<Component>& components, const Equilibrium& equilibrium) {
    int metals = 0;
    int sites = 0;
    for (const Term& term : equilibrium.Composition) {
        const Component& component = components[term.Component];
        if (component.Type == ComponentType::OrganicSite && component.OrgModel != equilibrium.Model)
            return false;
        metals += component.Type == ComponentType::Cation && term.Component != 0 && term.Coefficient > 0 ? 1 : 0;
        sites += component.Type == ComponentType::OrganicSite ? 1 : 0;
    }
    return metals > 0 && sites == 1;
}

Fault EquilibriumFault(const RecordTables& tables, int index) {
    const Equilibrium& equilibrium = tables.Equilibria[index];
    if (Fault fault = CommonFault(tables.Equilibria, index, EquilibriumType::Organic, &Equilibrium::Model))
        return fault;
    if (Fault fault = RangeFault(tables, equilibrium))
        return fault;
    const EquilibriumType type = equilibrium.Type;
    if ((type == EquilibriumType::Water) != (index == 0))
        return index == 0 ? "the water equilibrium is missing" : "there can be only one water equilibrium";
    if (type == EquilibriumType::Water && !IsWater(tables.Components, equilibrium))
        return "water must be made of H, which is the first component, and OH";
    if (type == EquilibriumType::RedoxCouple && !IsRedoxPartner(tables, equilibrium.PartnerComponent))
        return "the reduced species must be a cation, a ligand or a redox solid, other than H and OH";
    if (type == EquilibriumType::GasSolution &&
        tables.Components[equilibrium.PartnerComponent].Type != ComponentType::Gas)
        return "the corresponding component is not a gas";
    return {};
}

} // namespace

std::optional<BrokenRule> FindBrokenRule(const RecordTables& tables) {
    for (int index = 0; index < std::ssize(tables.Components); ++index)
        if (const Fault fault = ComponentFault(tables.Components, index))
            return BrokenRule{ComponentFile, index, *fault};
    if (std::ranges::count(tables.Components, ComponentType::Electron, &Component::Type) == 0)
        return BrokenRule{ComponentFile, NoIndex, "the electron is missing"};
    for (int index = 0; index < std::ssize(tables.Equilibria); ++index)
        if (const Fault fault = EquilibriumFault(tables, index))
            return BrokenRule{EquilibriumFile, index, *fault};
    if (tables.Equilibria.empty())
        return BrokenRule{EquilibriumFile, NoIndex, "the water equilibrium is missing"};
    return {};
}

std::optional<std::string> FindModelFault(const RecordTables& tables, OrganicModel model) {
    const auto sites = std::ranges::count(tables.Components, model, &Component::OrgModel);
    if (IsHumicModel(model) && sites != std::ssize(Acids))
        return "it needs one fulvic and one humic acid";
    if (model == OrganicModel::CabanissShuman) {
        constexpr int siteCount = 5;
        // Switching off the reference cation takes all its complexes along.
        const auto complexes = std::ranges::count(tables.Equilibria, model, &Equilibrium::Model);
        if (sites < siteCount || (complexes > 0 && complexes < siteCount))
            return "it needs five sites, and a complex for each";
    }
    for (const Equilibrium& equilibrium : tables.Equilibria)
        if (equilibrium.Model == model && !IsOrganicComplex(tables.Components, equilibrium))
            return equilibrium.Name + " must hold a metal and one site of the model";
    return {};
}

} // namespace varnel
