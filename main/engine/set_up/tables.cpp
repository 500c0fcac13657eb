#include "main/engine/set_up/tables.h"

#include <algorithm>

namespace varnel::engine {
namespace {

CalcSpecies FreeSpecies(const Database& database, int dbComponent, SpeciesType type) {
    const Component& component = database.Components[dbComponent];
    return {.Type = type,
            .Name = type == SpeciesType::RedoxSolid ? component.Name : "free " + component.Name,
            .Charge = component.Charge,
            .DbComponent = dbComponent};
}

void CopyDatabaseConstants(const Database& database, int equilibrium, CalcSpecies& species) {
    const Equilibrium& source = database.Equilibria[equilibrium];
    species.DbDavies = source.Davies;
    species.DbLogK = source.LogK;
    species.LitRef = source.Ref;
    species.DbEquilibrium = equilibrium;
}

} // namespace

CalcComponent& AddComponent(const Database& database, Calculation& calculation, int dbComponent) {
    const Component& component = database.Components[dbComponent];
    const ComponentInput& given = calculation.Input.Components[dbComponent];
    calculation.Uses[dbComponent].Component = static_cast<int>(calculation.Components.size());
    return calculation.Components.emplace_back(
        CalcComponent{.Type = component.Type,
                      .Name = component.Name,
                      .Charge = component.Type == ComponentType::Gas ? 0 : component.Charge,
                      .MolWeight = component.MolWeight,
                      .InputValue = given.Value,
                      .InputType = given.Type,
                      .DbComponent = dbComponent});
}

CalcComponent& AddComponentAndFreeSpecies(const Database& database, Calculation& calculation, int dbComponent,
                                          SpeciesType type) {
    CalcSpecies species = FreeSpecies(database, dbComponent, type);
    species.Terms = {{static_cast<int>(calculation.Components.size()), 1}};
    species.DaviesCoef = species.Charge * species.Charge;
    AddSpecies(calculation, std::move(species));
    return AddComponent(database, calculation, dbComponent);
}

CalcSpecies DependentFreeSpecies(const Database& database, int dbComponent, int equilibrium, SpeciesType type) {
    CalcSpecies species = FreeSpecies(database, dbComponent, type);
    CopyDatabaseConstants(database, equilibrium, species);
    return species;
}

CalcSpecies SpeciesOfEquilibrium(const Database& database, const Calculation& calculation, int equilibrium,
                                 SpeciesType type) {
    const Equilibrium& source = database.Equilibria[equilibrium];
    CalcSpecies species{.Type = type, .Name = source.Name, .Charge = source.Charge, .LogK = source.LogK};
    CopyDatabaseConstants(database, equilibrium, species);
    species.Terms.reserve(source.Composition.size());
    bool rewritten = false;
    for (const Term& term : source.Composition)
        rewritten |= AddReactant(calculation, species, term.Component, term.Coefficient);
    species.DaviesCoef = rewritten ? CalcDaviesCoefficient(calculation, species) : source.Davies;
    return species;
}

void AddSpecies(Calculation& calculation, CalcSpecies species) {
    calculation.Species.push_back(std::move(species));
    LinkSpecies(calculation, static_cast<int>(calculation.Species.size()) - 1);
}

void LinkSpecies(Calculation& calculation, int species) {
    const CalcSpecies& form = calculation.Species[species];
    if (form.DbComponent != NoIndex)
        calculation.Uses[form.DbComponent].Species = species;
    if (form.DbEquilibrium != NoIndex)
        calculation.SpeciesIndex[form.DbEquilibrium] = species;
}

bool AllComponentsIncluded(const Calculation& calculation, const Equilibrium& equilibrium) {
    return std::ranges::all_of(equilibrium.Composition,
                               [&](const Term& term) { return calculation.Uses[term.Component].Included; });
}

void AddTerm(Stoichiometry& terms, int component, int coefficient) {
    if (coefficient == 0)
        return;
    const auto place = std::ranges::lower_bound(terms, component, {}, &Term::Component);
    if (place == terms.end() || place->Component != component)
        terms.insert(place, {component, coefficient});
    else if (place->Coefficient == -coefficient)
        terms.erase(place);
    else
        place->Coefficient += coefficient;
}

bool AddReactant(const Calculation& calculation, CalcSpecies& species, int dbComponent, int coefficient) {
    const ComponentUse& use = calculation.Uses[dbComponent];
    if (use.Component != NoIndex) {
        AddTerm(species.Terms, use.Component, coefficient);
        return false;
    }
    const CalcSpecies& reactant = calculation.Species[use.Species];
    for (const Term& term : reactant.Terms)
        AddTerm(species.Terms, term.Component, coefficient * term.Coefficient);
    species.LogK += coefficient * reactant.LogK;
    return true;
}

int CalcDaviesCoefficient(const Calculation& calculation, const CalcSpecies& species) {
    int sum = IsBound(species.Type) ? 0 : -species.Charge * species.Charge;
    for (const Term& term : species.Terms) {
        const int charge = calculation.Components[term.Component].Charge;
        sum += term.Coefficient * charge * charge;
    }
    return sum;
}

int SolidWeight(const Calculation& calculation, const CalcSpecies& solid) {
    int weight = 0;
    for (const Term& term : solid.Terms)
        if (calculation.Components[term.Component].InputType == InputType::Total)
            weight += std::abs(term.Coefficient);
    return weight;
}

} // namespace varnel::engine
