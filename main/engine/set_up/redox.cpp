#include "main/engine/set_up/redox.h"

#include "main/engine/set_up/tables.h"

#include <algorithm>

namespace varnel::engine {
namespace {

/// Each chain's members in database order; the first is its head.
std::vector<std::vector<int>> ListChains(const Database& database) {
    std::vector<std::vector<int>> chains;
    for (int head = 0; head < std::ssize(database.Links); ++head) {
        if (database.Links[head].RedoxPrev != NoIndex || database.Links[head].RedoxNext == NoIndex)
            continue;
        std::vector<int>& members = chains.emplace_back();
        for (int member = head; member != NoIndex; member = database.Links[member].RedoxNext)
            members.push_back(member);
    }
    return chains;
}

/// The side of a couple that stands in its composition.
int OxidisedSide(const Database& database, const Equilibrium& couple) {
    for (const Term& term : couple.Composition)
        if (term.Component != database.IndexOfH && term.Component != database.IndexOfElectron)
            return term.Component;
    return NoIndex;
}

/// When just one side of the couple has a species, adds one for the other side.
bool CompleteCouple(const Database& database, Calculation& calculation, int equilibrium) {
    const Equilibrium& couple = database.Equilibria[equilibrium];
    const int oxidised = OxidisedSide(database, couple);
    const int reduced = couple.PartnerComponent;
    const auto present = [&](int component) { return calculation.Uses[component].Species != NoIndex; };
    if (oxidised == NoIndex || present(oxidised) == present(reduced))
        return false;

    const int direction = present(oxidised) ? 1 : -1;
    const int absent = present(oxidised) ? reduced : oxidised;
    const bool solid = database.Components[absent].Type == ComponentType::RedoxSolid;
    CalcSpecies species =
        DependentFreeSpecies(database, absent, equilibrium, solid ? SpeciesType::RedoxSolid : SpeciesType::Redox);
    species.LogK = direction * couple.LogK;
    AddReactant(calculation, species, present(oxidised) ? oxidised : reduced, 1);
    for (const int carrier : {database.IndexOfH, database.IndexOfElectron})
        AddReactant(calculation, species, carrier, direction * CoefficientOf(couple.Composition, carrier));
    species.DaviesCoef = CalcDaviesCoefficient(calculation, species);
    AddSpecies(calculation, std::move(species));
    return true;
}

void AddRedoxCouples(const Database& database, Calculation& calculation) {
    for (bool added = true; added;) {
        added = false;
        for (const int equilibrium : database.EquilibriumRange(EquilibriumType::RedoxCouple))
            added |= CompleteCouple(database, calculation, equilibrium);
    }
}

/// The first free value that is given for a member fixes the chain; without one, the members' totals add up.
void TakeChainInput(const InputDataSet& input, const std::vector<int>& members, CalcComponent& chain) {
    chain.InputType = InputType::Total;
    chain.InputValue = 0;
    for (const int member : members) {
        const auto [value, type] = input.Components[member];
        if (type == InputType::Total) {
            chain.InputValue += value;
        } else if (value != 0 && (type == InputType::FreeActivity || type == InputType::FreeConcentration)) {
            chain.InputType =
                type == InputType::FreeActivity ? InputType::ChainMemberActivity : InputType::ChainMemberConcentration;
            chain.InputValue = value;
            chain.ChainMember = member;
            return;
        }
    }
}

} // namespace

void IncludeRedoxChains(const Database& database, Calculation& calculation) {
    for (const std::vector<int>& members : ListChains(database))
        if (std::ranges::any_of(members, [&](int member) { return calculation.Uses[member].Included; }))
            for (const int member : members)
                calculation.Uses[member].Included = true;
}

void AddRedoxChains(const Database& database, Calculation& calculation) {
    AddRedoxCouples(database, calculation);
    for (const std::vector<int>& members : ListChains(database)) {
        const ComponentUse& head = calculation.Uses[members.front()];
        if (!head.Included || head.Species != NoIndex)
            continue;
        CalcComponent& chain = AddComponentAndFreeSpecies(database, calculation, members.front(), SpeciesType::Free);
        TakeChainInput(calculation.Input, members, chain);
        AddRedoxCouples(database, calculation);
    }
}

void BookRedoxProtons(Calculation& calculation) {
    for (const CalcSpecies& species : calculation.Species) {
        if (!IsRedoxSpecies(species.Type))
            continue;
        const ComponentInput& given = calculation.Input.Components[species.DbComponent];
        if (given.Type != InputType::Total)
            continue;
        const long double protons = CoefficientOf(species.Terms, HIndex) * given.Value;
        if (protons < 0)
            calculation.RedoxProtonExcess -= protons;
        else
            calculation.Components[HIndex].InputValue += protons;
    }
}

} // namespace varnel::engine
