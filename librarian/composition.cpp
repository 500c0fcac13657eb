#include "librarian/composition.h"

#include "common/database/record_rules.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <algorithm>

namespace varnel {
namespace {

/// An added adsorption site and a shipped redox solid stand in a proposed name without their count.
bool IsCountedInName(const ManagedComponent& component) {
    return component.Current.Type != (component.IsAdded() ? ComponentType::AdsorptionSite : ComponentType::RedoxSolid);
}

/// The reactants' names in a row, each with its count: CaCO3, FeOH2.
std::string NameOfReactants(const ManagedTables& tables, const Stoichiometry& terms) {
    std::string name;
    for (const Term& term : terms) {
        const ManagedComponent& component = tables.Components[term.Component];
        if (term.Coefficient < 0 || component.Current.Type == ComponentType::Electron)
            continue;
        name += component.KeyName();
        if (term.Coefficient != 1 && IsCountedInName(component))
            name += std::to_string(term.Coefficient);
    }
    return name;
}

std::string ProposedName(const ManagedTables& tables, const Equilibrium& equilibrium) {
    std::string reactants = NameOfReactants(tables, equilibrium.Composition);
    if (equilibrium.PartnerComponent == NoIndex)
        return reactants;
    const ManagedComponent& partner = tables.Components[equilibrium.PartnerComponent];
    if (equilibrium.Type == EquilibriumType::GasSolution)
        return partner.KeyName();
    const bool isSolid = partner.Current.Type == ComponentType::RedoxSolid;
    return reactants + " / " + partner.KeyName() + (isSolid ? "" : GetChargeSuffix(partner.Current.Charge));
}

void RenewDerivedFields(const ManagedTables& tables, Equilibrium& equilibrium) {
    equilibrium.Name = CutText(ProposedName(tables, equilibrium), EquilibriumNameLength);
    UpdateChargeAndDavies(tables, equilibrium);
}

/// The calculation expresses one component through the partner, H and, in a couple, the electron. This is that
/// component, or NoIndex when the composition does not come down to one with the coefficient 1.
int ExchangedComponent(const ManagedTables& tables, const Equilibrium& equilibrium) {
    Stoichiometry rest = equilibrium.Composition;
    std::erase_if(rest, [&](const Term& term) {
        return tables.IsHydrogen(term.Component) ||
               (equilibrium.Type == EquilibriumType::RedoxCouple &&
                tables.Components[term.Component].Current.Type == ComponentType::Electron);
    });
    const bool isSingle = rest.size() == 1 && rest[0].Coefficient == 1 && !tables.IsHydroxide(rest[0].Component);
    return isSingle ? rest[0].Component : NoIndex;
}

Status CheckGas(const ManagedTables& tables, const Equilibrium& gas) {
    const int ligand = ExchangedComponent(tables, gas);
    if (ligand == NoIndex || tables.Components[ligand].Current.Type != ComponentType::Ligand)
        return Failure{"A gas must be formed from one ligand other than OH, with coefficient 1, and otherwise only H."};
    if (gas.Charge != 0)
        return Failure{"The charge of a gas must be zero."};
    return {};
}

Status CheckCouple(const ManagedTables& tables, const Equilibrium& couple) {
    const int oxidised = ExchangedComponent(tables, couple);
    if (oxidised == NoIndex)
        return Failure{"Besides H and the electron, a redox couple must hold exactly one component other than OH, with "
                       "coefficient 1."};
    if (oxidised == couple.PartnerComponent)
        return Failure{"The oxidised and the reduced species of a redox couple must be different components."};
    return {};
}

} // namespace

Status CheckMagnitude(const std::string& subject, double value, int largest) {
    if (value >= -largest && value <= largest)
        return {};
    return Failure{subject + " must lie between " + std::to_string(-largest) + " and " + std::to_string(largest) + "."};
}

std::vector<int> AvailableComponents(const ManagedTables& tables, ComponentType type) {
    std::vector<int> rows;
    for (int row = 0; row < std::ssize(tables.Components); ++row)
        if (tables.Components[row].On && tables.Components[row].Current.Type == type)
            rows.push_back(row);
    return rows;
}

std::vector<int> AvailablePartners(const ManagedTables& tables, ComponentType type) {
    std::vector<int> rows = AvailableComponents(tables, type);
    std::erase_if(rows, [&](int row) { return tables.IsHydrogen(row) || tables.IsHydroxide(row); });
    return rows;
}

Equilibrium StartComposition(const ManagedTables& tables, EquilibriumType type, int partner) {
    Equilibrium equilibrium;
    equilibrium.Type = type;
    equilibrium.PartnerComponent = partner;
    equilibrium.StoichCf = partner == NoIndex ? 0 : 1;
    RenewDerivedFields(tables, equilibrium);
    return equilibrium;
}

Status AddTerm(Stoichiometry& terms, const Term& term) {
    const double sum = static_cast<double>(CoefficientOf(terms, term.Component)) + term.Coefficient;
    if (Status fits = CheckMagnitude("A stoichiometric coefficient", sum, LargestCoefficient); !fits)
        return fits;
    if (const auto old = std::ranges::find(terms, term.Component, &Term::Component); old != terms.end())
        old->Coefficient += term.Coefficient;
    else
        terms.push_back(term);
    std::erase_if(terms, [](const Term& each) { return each.Coefficient == 0; });
    return {};
}

Status AddToComposition(const ManagedTables& tables, Equilibrium& equilibrium, const Term& term) {
    if (term.Coefficient == 0)
        return Failure{"You should specify a non-zero stoichiometric coefficient."};
    Status added = AddTerm(equilibrium.Composition, term);
    RenewDerivedFields(tables, equilibrium);
    return added;
}

void UpdateChargeAndDavies(const ManagedTables& tables, Equilibrium& equilibrium) {
    // Summed as reals: a changes file that was edited by hand may hold any number.
    long double charge = 0;
    long double davies = 0;
    for (const Term& term : equilibrium.Composition) {
        const long double z = tables.Components[term.Component].Current.Charge;
        charge += term.Coefficient * z;
        davies += term.Coefficient * z * z;
    }
    if (equilibrium.Type == EquilibriumType::RedoxCouple)
        charge = tables.Components[equilibrium.PartnerComponent].Current.Charge;
    // A surface complex has no activity coefficient of its own; every other product has.
    const long double products = equilibrium.Type == EquilibriumType::Adsorption ? 0
                                 : equilibrium.PartnerComponent == NoIndex       ? 1
                                                                                 : equilibrium.StoichCf;
    equilibrium.Charge = NearestInteger(charge);
    equilibrium.Davies = NearestInteger(davies - products * charge * charge);
}

Status CheckReaction(const ManagedTables& tables, const Equilibrium& equilibrium) {
    if (equilibrium.Composition.empty())
        return Failure{"You should add at least one component."};
    if (equilibrium.Type == EquilibriumType::GasSolution)
        return CheckGas(tables, equilibrium);
    if (equilibrium.Type == EquilibriumType::RedoxCouple)
        return CheckCouple(tables, equilibrium);
    if (equilibrium.Type == EquilibriumType::Solid && equilibrium.Charge != 0)
        return Failure{"The charge of a solid must be zero."};
    return CheckMagnitude("The charge of a species", equilibrium.Charge, LargestCharge);
}

Status CheckGasIsFree(const ManagedTables& tables, const Equilibrium& equilibrium) {
    if (equilibrium.Type != EquilibriumType::GasSolution)
        return {};
    const int ligand = ExchangedComponent(tables, equilibrium);
    for (const ManagedEquilibrium& other : tables.Equilibria) {
        if (!other.On || other.Current.Type != EquilibriumType::GasSolution)
            continue;
        if (Needs(other.Current, equilibrium.PartnerComponent) || Needs(other.Current, ligand))
            return Failure{"A gas or a ligand can have only one gas solution equilibrium. Switch off " +
                           other.Current.Name + " in the list of equilibria first."};
    }
    return {};
}

Status CheckCoupleIsFree(const ManagedTables& tables, const Equilibrium& equilibrium) {
    const auto isCarrier = [&](int component) {
        return tables.IsHydrogen(component) || tables.Components[component].Current.Type == ComponentType::Electron;
    };
    for (const ManagedEquilibrium& other : tables.Equilibria)
        if (other.On && JoinSameComponents(equilibrium, other.Current, isCarrier))
            return Failure{tables.Components[OxidisedSideOf(equilibrium, isCarrier)].Current.Name +
                           " already has a redox couple (" + other.Current.Name + "). Switch it off first."};
    return {};
}

} // namespace varnel
