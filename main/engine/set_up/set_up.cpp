#include "main/engine/organic/cabaniss_shuman.h"
#include "main/engine/organic/humic_set_up.h"
#include "main/engine/set_up/redox.h"
#include "main/engine/set_up/refusals.h"
#include "main/engine/set_up/tables.h"
#include "main/engine/speciation.h"

#include <algorithm>

namespace varnel::engine {
namespace {

void SetInclusionFlags(const Database& database, Calculation& calculation) {
    const InputDataSet& input = calculation.Input;
    std::vector<ComponentUse>& uses = calculation.Uses;
    for (std::size_t component = 0; component < uses.size(); ++component)
        uses[component].Included = input.Components[component].Value != 0;
    // The model decides on the amounts of its own sites.
    if (input.ModelInUse() != OrganicModel::None)
        for (const int site : database.ComponentRange(input.ModelInUse()))
            uses[site].Included = false;
    if (database.IndexOfElectron != NoIndex)
        uses[database.IndexOfElectron].Included = input.RedoxIncluded;
    uses[database.IndexOfH].Included = uses[database.IndexOfOH].Included = true;
    for (const int gas : database.ComponentRange(ComponentType::Gas))
        if (uses[gas].Included && database.Links[gas].LigandOfGas != NoIndex)
            uses[database.Links[gas].LigandOfGas].Included = true;
    if (input.RedoxIncluded)
        IncludeRedoxChains(database, calculation);
}

/// From L + ν H = gas follows [L] = p / (K·[H]^ν): the gas takes its ligand's place as a component.
void AddGasLigand(const Database& database, Calculation& calculation, int gas) {
    const int ligand = database.Links[gas].LigandOfGas;
    for (const int equilibrium : database.EquilibriumRange(EquilibriumType::GasSolution)) {
        const Equilibrium& solution = database.Equilibria[equilibrium];
        if (solution.PartnerComponent != gas || ligand == NoIndex)
            continue;
        CalcSpecies species = DependentFreeSpecies(database, ligand, equilibrium, SpeciesType::GasLigand);
        species.LogK = -solution.LogK;
        species.DaviesCoef = -solution.Davies;
        AddReactant(calculation, species, gas, CoefficientOf(solution.Composition, ligand));
        AddTerm(species.Terms, HIndex, -CoefficientOf(solution.Composition, database.IndexOfH));
        AddSpecies(calculation, std::move(species));
        return;
    }
}

void AddGasComponents(const Database& database, Calculation& calculation) {
    for (const int gas : database.ComponentRange(ComponentType::Gas)) {
        if (!calculation.Uses[gas].Included)
            continue;
        AddComponent(database, calculation, gas);
        AddGasLigand(database, calculation, gas);
    }
}

/// Water is no component, so hydroxide is a missing proton: [OH] = 1 / (K·[H]).
void AddHydroxideSpecies(const Database& database, Calculation& calculation) {
    CalcSpecies species =
        DependentFreeSpecies(database, database.IndexOfOH, database.WaterEquilibrium, SpeciesType::Hydroxide);
    species.Terms = {{HIndex, -1}};
    species.LogK = -species.DbLogK;
    species.DaviesCoef = species.DbDavies = -species.DbDavies;
    AddSpecies(calculation, std::move(species));
}

void AddRemainingComponents(const Database& database, Calculation& calculation) {
    for (int component = 0; component < std::ssize(calculation.Uses); ++component) {
        const ComponentUse& use = calculation.Uses[component];
        if (!use.Included || use.Component != NoIndex || use.Species != NoIndex)
            continue;
        const bool site = database.Components[component].Type == ComponentType::AdsorptionSite;
        AddComponentAndFreeSpecies(database, calculation, component, site ? SpeciesType::Adsorbed : SpeciesType::Free);
    }
}

/// The free species by type up to the gas ligands, and in database order within a type and after them.
void SortCalcSpecies(Calculation& calculation) {
    std::ranges::sort(calculation.Species, {}, [](const CalcSpecies& species) {
        return std::pair(std::min(species.Type, SpeciesType::Redox), species.DbComponent);
    });
    for (int species = 0; species < std::ssize(calculation.Species); ++species)
        LinkSpecies(calculation, species);
}

/// Into database order, in which hydrogen is the first.
void SortCalcComponents(Calculation& calculation) {
    std::vector<int> dbComponents;
    dbComponents.reserve(calculation.Components.size());
    for (const CalcComponent& component : calculation.Components)
        dbComponents.push_back(component.DbComponent);
    std::ranges::sort(calculation.Components, {}, &CalcComponent::DbComponent);
    for (int component = 0; component < std::ssize(calculation.Components); ++component)
        calculation.Uses[calculation.Components[component].DbComponent].Component = component;
    for (CalcSpecies& species : calculation.Species) {
        for (Term& term : species.Terms)
            term.Component = calculation.Uses[dbComponents[term.Component]].Component;
        std::ranges::sort(species.Terms, {}, &Term::Component);
    }
}

void AddComponents(const Database& database, Calculation& calculation) {
    const InputDataSet& input = calculation.Input;
    AddComponentAndFreeSpecies(database, calculation, database.IndexOfH, SpeciesType::Free);
    if (input.RedoxIncluded)
        AddComponentAndFreeSpecies(database, calculation, database.IndexOfElectron, SpeciesType::Electron);
    AddGasComponents(database, calculation);
    if (input.RedoxIncluded)
        AddRedoxChains(database, calculation);
    AddHydroxideSpecies(database, calculation);
    AddRemainingComponents(database, calculation);
    if (input.ModelInUse() == OrganicModel::CabanissShuman)
        SetUpCabanissShumanSites(database, calculation);
    SortCalcSpecies(calculation);
    SortCalcComponents(calculation);
    if (IsHumicModel(input.ModelInUse()))
        SetUpHumicSites(database, calculation);
}

void AddEquilibria(const Database& database, Calculation& calculation, EquilibriumType kind, SpeciesType type) {
    for (const int equilibrium : database.EquilibriumRange(kind)) {
        if (!AllComponentsIncluded(calculation, database.Equilibria[equilibrium]))
            continue;
        CalcSpecies species = SpeciesOfEquilibrium(database, calculation, equilibrium, type);
        if (type == SpeciesType::Adsorbed) { // results show these as the calculation writes them
            species.DbLogK = species.LogK;
            species.DbDavies = 0;
        }
        AddSpecies(calculation, std::move(species));
    }
}

void AddProducts(const Database& database, Calculation& calculation) {
    const InputDataSet& input = calculation.Input;
    AddEquilibria(database, calculation, EquilibriumType::Complex, SpeciesType::Complex);
    if (input.ModelInUse() == OrganicModel::CabanissShuman)
        AddCabanissShumanComplexes(database, calculation);
    if (IsHumicModel(input.ModelInUse()))
        AddHumicComplexes(database, calculation);
    if (input.AdsorptionIncluded)
        AddEquilibria(database, calculation, EquilibriumType::Adsorption, SpeciesType::Adsorbed);
    if (input.PrecipitationIncluded)
        AddEquilibria(database, calculation, EquilibriumType::Solid, SpeciesType::Solid);
}

void SetUpProtonBalance(const Database& database, Calculation& calculation) {
    calculation.ProtonTotalGiven = calculation.Components[HIndex].InputType == InputType::Total;
    if (!calculation.ProtonTotalGiven)
        return;
    calculation.RedoxProtonExcess = calculation.Input.Components[database.IndexOfOH].Value;
    BookRedoxProtons(calculation);
}

} // namespace
} // namespace varnel::engine

namespace varnel {

Outcome<Calculation, Message> SetUpCalculation(const Database& database, const InputDataSet& input) {
    if (auto refusal = engine::CheckInputValues(database, input))
        return *refusal;

    Calculation calculation{.Input = input,
                            .Uses = std::vector<ComponentUse>(database.Components.size()),
                            .SpeciesIndex = std::vector<int>(database.Equilibria.size(), NoIndex)};
    engine::SetInclusionFlags(database, calculation);
    if (auto refusal = engine::CheckRedoxCouples(database, calculation))
        return *refusal;
    engine::AddComponents(database, calculation);
    engine::SetUpProtonBalance(database, calculation);
    engine::AddProducts(database, calculation);

    if (auto refusal = engine::CheckTables(calculation))
        return *refusal;
    return calculation;
}

} // namespace varnel
