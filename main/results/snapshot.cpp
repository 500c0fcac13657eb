#include "common/text/strings.h"
#include "main/results/result_set.h"
#include "main/results/saturation_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel {
namespace {

/// With redox off, a gas is listed as the ligand that it controls: under that name, and in g/L by that weight.
void ShowGasesAsTheirLigands(ResultSet& result, const Database& database, const Calculation& calculation) {
    for (std::size_t i = 0; i < result.Components.size(); ++i) {
        const int ligand = database.Links[calculation.Components[i].DbComponent].LigandOfGas;
        if (ligand == NoIndex)
            continue;
        result.Components[i].DisplayName = database.Components[ligand].Name;
        result.Components[i].MolWeight = database.Components[ligand].MolWeight;
    }
}

ResultComponent TakeComponent(const Database& database, const Calculation& calculation, int index) {
    const CalcComponent& component = calculation.Components[index];
    return {.Type = component.Type,
            .Name = component.Name,
            .DisplayName = calculation.Input.RedoxIncluded ? GetCalcComponentDisplayName(database, calculation, index)
                                                           : component.Name,
            .Charge = component.Charge,
            .MolWeight = component.MolWeight,
            .InputValue = component.InputValue,
            .InputType = component.InputType,
            .GivenTotal = component.GivenTotal,
            .FreeConc = component.FreeConc,
            .Dissolved = component.DissolvedVol,
            .Adsorbed = component.AdsorbedVol,
            .Solid = component.SolidVol,
            .Donnan = component.Donnan,
            .OrganicPart = component.OrganicPart,
            .OrganicTotal = component.OrganicTotal,
            .CalcTotal = component.CalcTotal};
}

/// The free form of a database component that a reaction ties to a gas or to another oxidation state.
bool HasPartner(SpeciesType type) {
    return type == SpeciesType::GasLigand || type == SpeciesType::Redox || type == SpeciesType::RedoxSolid;
}

/// In rows of the database.
Stoichiometry DatabaseReactionOf(const Database& database, const CalcSpecies& species) {
    if (species.Type == SpeciesType::Free)
        return {{species.DbComponent, 1}};
    const bool madeFromEquilibrium = species.DbComponent == NoIndex && species.Type != SpeciesType::CsExtrapolated;
    if (species.DbEquilibrium != NoIndex && (madeFromEquilibrium || HasPartner(species.Type)))
        return database.Equilibria[species.DbEquilibrium].Composition;
    return {};
}

ResultSpecies TakeSpecies(const Database& database, const Calculation& calculation, int index) {
    const CalcSpecies& species = calculation.Species[index];
    ResultSpecies taken{.Type = species.Type,
                        .Name = species.Name,
                        .Charge = species.Charge,
                        .Terms = species.Terms,
                        .DatabaseTerms = DatabaseReactionOf(database, species),
                        .DbDavies = species.DbDavies,
                        .LogK = species.LogK,
                        .CondLogK = species.CondLogK,
                        .DbLogK = species.DbLogK,
                        .LitRef = species.LitRef,
                        .Conc = species.Conc,
                        .Activity = GetSpeciesActivity(calculation, index),
                        .DonnanConc = species.DonnanConc,
                        .OrgLink1 = species.OrgLink1};
    if (HasPartner(species.Type)) {
        const ComponentUse& partner = calculation.Uses[database.Equilibria[species.DbEquilibrium].PartnerComponent];
        taken.PartnerComponent = partner.Component;
        taken.PartnerSpecies = partner.Component == NoIndex ? partner.Species : NoIndex;
    }
    return taken;
}

ResultInput TakeInput(const Database& database, const Calculation& calculation) {
    const SampleConditions& conditions = calculation.Input;
    ResultInput input{conditions};
    input.ProtonTotalGiven = calculation.ProtonTotalGiven;
    input.CalculatedIonicStrength =
        input.IonicStrengthFixed ? calculation.CalculatedIonicStrength : calculation.IonicStrength;
    if (input.ModelInUse() != OrganicModel::None)
        input.CitationRef = database.CitationRef(input.ModelInUse());
    input.FirstCsComponent = database.FirstCsComponent;
    input.ExtrapolationInfo = calculation.ExtrapolationInfo;
    return input;
}

std::vector<ResultSaturationSolid> TakeSaturationSolids(const Database& database, const Calculation& calculation) {
    std::vector<ResultSaturationSolid> solids;
    for (const int index : database.EquilibriumRange(EquilibriumType::Solid)) {
        const Equilibrium& solid = database.Equilibria[index];
        if (const auto saturationIndex = ComputeSaturationIndex(calculation, solid))
            solids.push_back({.Name = solid.Name,
                              .SaturationIndex = *saturationIndex,
                              .LogK = solid.LogK,
                              .CondLogK = ConditionalLogK(calculation, solid),
                              .Literature = database.LiteratureText(solid.Ref),
                              .DatabaseTerms = solid.Composition});
    }
    return solids;
}

std::vector<ResultGasLigand> TakeGasLigands(const Database& database, const Calculation& calculation) {
    std::vector<ResultGasLigand> ligands;
    for (const int index : database.EquilibriumRange(EquilibriumType::GasSolution)) {
        const Equilibrium& gas = database.Equilibria[index];
        // What is a solid's saturation index is a gas's log pressure: the activity of the reaction's product.
        const auto logPressure = ComputeSaturationIndex(calculation, gas);
        if (!logPressure || calculation.Input.Components[gas.PartnerComponent].Value != 0)
            continue;
        if (*logPressure >= std::numeric_limits<double>::max_exponent10)
            continue;
        for (const Term& term : gas.Composition) {
            const Component& ligand = database.Components[term.Component];
            if (ligand.Type != ComponentType::Ligand)
                continue;
            const long double free = calculation.SolutionVolume * FreeConcentrationOf(calculation, term.Component);
            ligands.push_back({.Name = gas.Name + " / " + ligand.Name + GetChargeSuffix(ligand.Charge),
                               .GasPressure = std::pow(10, *logPressure),
                               .FreeLigand = static_cast<double>(free),
                               .LogK = gas.LogK,
                               .CondLogK = ConditionalLogK(calculation, gas),
                               .Literature = database.LiteratureText(gas.Ref)});
        }
    }
    return ligands;
}

std::vector<ResultInputValue> TakeInputValues(const Database& database, const InputDataSet& input) {
    std::vector<ResultInputValue> values;
    for (std::size_t i = 0; i < input.Components.size(); ++i) {
        const Component& component = database.Components[i];
        if (const auto& [value, type] = input.Components[i]; value != 0)
            values.push_back({component.Name, component.Type, static_cast<double>(value), component.MolWeight, type});
    }
    return values;
}

/// Keeps the database components that occur, and renumbers the reactions from the database's rows to theirs.
void TakeDatabaseComponents(ResultSet& result, const Database& database, const Calculation& calculation) {
    std::vector<Stoichiometry*> reactions;
    reactions.reserve(result.Species.size() + result.SaturationSolids.size());
    for (ResultSpecies& species : result.Species)
        reactions.push_back(&species.DatabaseTerms);
    for (ResultSaturationSolid& solid : result.SaturationSolids)
        reactions.push_back(&solid.DatabaseTerms);

    std::vector<bool> occurs(database.Components.size());
    for (const CalcSpecies& species : calculation.Species)
        if (species.DbComponent != NoIndex)
            occurs[species.DbComponent] = true;
    for (const Stoichiometry* reaction : reactions)
        for (const Term& term : *reaction)
            occurs[term.Component] = true;

    std::vector<int> position(occurs.size());
    for (std::size_t i = 0; i < occurs.size(); ++i) {
        position[i] = static_cast<int>(result.DatabaseComponents.size());
        if (const Component& component = database.Components[i]; occurs[i])
            result.DatabaseComponents.push_back({component.Name, component.Charge, component.Type});
    }
    for (Stoichiometry* reaction : reactions)
        for (Term& term : *reaction)
            term.Component = position[term.Component];
}

void TakeLiterature(ResultSet& result, const Database& database) {
    result.LiteratureCount = static_cast<int>(database.LiteratureRefs.size());
    const auto cite = [&](int ref) {
        if (ref >= 0 && ref < result.LiteratureCount)
            result.Literature.try_emplace(ref, database.LiteratureRefs[ref]);
    };
    for (const ResultSpecies& species : result.Species)
        cite(species.LitRef);
    cite(result.Input.CitationRef[0]); // no species cites Cabaniss & Shuman in a water without copper
}

} // namespace

SharedResult TakeResultSnapshot(const Database& database, const Calculation& calculation) {
    ResultSet result;
    result.Components.reserve(calculation.Components.size());
    for (int i = 0; i < std::ssize(calculation.Components); ++i)
        result.Components.push_back(TakeComponent(database, calculation, i));
    if (!calculation.Input.RedoxIncluded)
        ShowGasesAsTheirLigands(result, database, calculation);
    result.Species.reserve(calculation.Species.size());
    for (int i = 0; i < std::ssize(calculation.Species); ++i)
        result.Species.push_back(TakeSpecies(database, calculation, i));
    result.General = {.Iterations = calculation.IterationCount,
                      .CationCharge = calculation.CationChargeSum,
                      .AnionCharge = calculation.AnionChargeSum,
                      .SolutionVolume = calculation.SolutionVolume,
                      .DaviesF = static_cast<double>(calculation.DaviesFactor),
                      .Acids = calculation.Acids};
    result.Input = TakeInput(database, calculation);
    if (!result.Input.PrecipitationIncluded)
        result.SaturationSolids = TakeSaturationSolids(database, calculation);
    result.GasLigands = TakeGasLigands(database, calculation);
    result.InputValues = TakeInputValues(database, calculation.Input);
    TakeDatabaseComponents(result, database, calculation);
    TakeLiterature(result, database);
    return std::make_shared<const ResultSet>(std::move(result));
}

} // namespace varnel
