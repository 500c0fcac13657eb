#include "main/titration/recorded_variable.h"

#include "common/text/strings.h"
#include "main/results/saturation_index.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

using enum TitrProperty;
using Value = std::optional<long double>;

bool IsOrganicSpecies(SpeciesType type) {
    return type == SpeciesType::CsSite || type == SpeciesType::CsComplex || type == SpeciesType::CsExtrapolated ||
           AsHumicSpecies(type);
}

std::vector<TitrProperty> PropertiesOf(SpeciesType type) {
    switch (type) {
    case SpeciesType::Free:
    case SpeciesType::Hydroxide:
    case SpeciesType::Redox:
        return {Concentration, Activity};
    case SpeciesType::Electron:
        return {Activity};
    case SpeciesType::GasLigand:
    case SpeciesType::Complex:
        return {Concentration, Activity, ConditionalK};
    case SpeciesType::Solid:
        return {Concentration, SaturationIndex, ConditionalK};
    default:
        return {Concentration};
    }
}

std::vector<TitrProperty> FractionsOf(const InputDataSet& input) {
    std::vector fractions{Dissolved, Total};
    if (IsHumicModel(input.ModelInUse()))
        fractions.insert(fractions.end(), {FulvicBound, HumicBound});
    if (input.OrganicIncluded)
        fractions.push_back(Organic);
    if (input.AdsorptionIncluded)
        fractions.push_back(Adsorbed);
    if (input.PrecipitationIncluded)
        fractions.push_back(Precipitated);
    return fractions;
}

bool IsEquilibriumPossible(const Equilibrium& equilibrium, const Calculation& calculation) {
    return std::ranges::all_of(equilibrium.Composition,
                               [&](const Term& term) { return calculation.Uses[term.Component].Included; });
}

int FindSpecies(const Calculation& calculation, const TitrSubject& subject) {
    if (subject.Component != NoIndex)
        return calculation.Uses[subject.Component].Species;
    if (subject.Equilibrium != NoIndex)
        return calculation.SpeciesIndex[subject.Equilibrium];
    const auto found = std::ranges::find_if(calculation.Species, [&](const CalcSpecies& species) {
        return subject.Name.starts_with(species.Name) && subject.Name == SpeciesListName(species);
    });
    return found == calculation.Species.end() ? NoIndex : static_cast<int>(found - calculation.Species.begin());
}

Value SpeciesValue(const Calculation& calculation, const TitrDepVar& variable) {
    const int species = FindSpecies(calculation, variable.Subject);
    if (species == NoIndex)
        return {};
    return variable.Property == Activity ? GetSpeciesActivity(calculation, species) : calculation.Species[species].Conc;
}

/// These come from the reaction as the database writes it, so that they also serve a solid that may not precipitate.
Value EquilibriumValue(const Database& database, const Calculation& calculation, const TitrDepVar& variable) {
    if (variable.Subject.Equilibrium == NoIndex)
        return {};
    const Equilibrium& equilibrium = database.Equilibria[variable.Subject.Equilibrium];
    if (variable.Property == ConditionalK)
        return equilibrium.LogK + equilibrium.Davies * calculation.DaviesFactor;
    if (equilibrium.Type != EquilibriumType::Solid)
        return {};
    return ComputeSaturationIndex(calculation, equilibrium);
}

Value ComponentValue(const Calculation& calculation, const TitrDepVar& variable) {
    const int row = calculation.Uses[variable.Subject.Component].Component;
    if (row == NoIndex)
        return {};
    const CalcComponent& component = calculation.Components[row];
    switch (variable.Property) {
    case Dissolved:
        return component.DissolvedVol;
    case FulvicBound:
        return component.OrganicPart[Fulvic] + component.Donnan[Fulvic];
    case HumicBound:
        return component.OrganicPart[Humic] + component.Donnan[Humic];
    case Organic:
        return component.OrganicTotal;
    case Adsorbed:
        return component.AdsorbedVol;
    case Precipitated:
        return component.SolidVol;
    default:
        return component.CalcTotal;
    }
}

Value AcidValue(const AcidState& acid, double value) {
    return acid.AcidAmount > 0 ? Value(value) : std::nullopt;
}

Value ValueOf(const Database& database, const Calculation& calculation, const TitrDepVar& variable) {
    const auto& [fulvic, humic] = calculation.Acids;
    switch (variable.Property) {
    case Concentration:
    case Activity:
        return SpeciesValue(calculation, variable);
    case SaturationIndex:
    case ConditionalK:
        return EquilibriumValue(database, calculation, variable);
    case IonicStrength:
        return calculation.Input.IonicStrengthFixed ? calculation.CalculatedIonicStrength : calculation.IonicStrength;
    case NegativeCharge:
        return calculation.AnionChargeSum;
    case PositiveCharge:
        return calculation.CationChargeSum;
    case FulvicDonnanVolume:
        return AcidValue(fulvic, fulvic.DonnanVolume);
    case HumicDonnanVolume:
        return AcidValue(humic, humic.DonnanVolume);
    case WaterVolume:
        return 1 - fulvic.DonnanVolume - humic.DonnanVolume;
    case FulvicCharge:
        return AcidValue(fulvic, fulvic.HumicCharge);
    case HumicCharge:
        return AcidValue(humic, humic.HumicCharge);
    default:
        return ComponentValue(calculation, variable);
    }
}

} // namespace

std::vector<RecordableSubject> RecordableSpecies(const Database& database, const Calculation& calculation) {
    std::vector<RecordableSubject> rows;
    for (const CalcSpecies& species : calculation.Species) {
        TitrSubject subject{SpeciesListName(species)};
        if (!IsOrganicSpecies(species.Type)) {
            subject.Component = species.DbComponent;
            subject.Equilibrium = species.DbEquilibrium;
        }
        rows.push_back({std::move(subject), PropertiesOf(species.Type)});
    }
    if (!calculation.Input.PrecipitationIncluded)
        for (const int solid : database.EquilibriumRange(EquilibriumType::Solid))
            if (IsEquilibriumPossible(database.Equilibria[solid], calculation))
                rows.push_back({{database.Equilibria[solid].Name, NoIndex, solid}, {SaturationIndex, ConditionalK}});
    return rows;
}

std::vector<RecordableSubject> RecordableComponents(const Database& database, const Calculation& calculation) {
    std::vector<RecordableSubject> rows;
    for (int row = 0; row < std::ssize(calculation.Components); ++row) {
        const CalcComponent& component = calculation.Components[row];
        if (component.Type != ComponentType::Cation && component.Type != ComponentType::Ligand)
            continue;
        const std::string name =
            calculation.Input.RedoxIncluded ? GetCalcComponentDisplayName(database, calculation, row) : component.Name;
        rows.push_back({{name, component.DbComponent}, FractionsOf(calculation.Input)});
    }
    return rows;
}

void RenameComponents(const Database& database, const Calculation& calculation, std::vector<TitrDepVar>& variables) {
    for (const RecordableSubject& row : RecordableComponents(database, calculation))
        for (auto& [property, subject] : variables)
            if (property >= Dissolved && subject.Component == row.Subject.Component)
                subject = row.Subject;
}

std::string SpeciesListName(const CalcSpecies& species) {
    const bool solid = species.Type == SpeciesType::Solid || species.Type == SpeciesType::RedoxSolid;
    if (solid || (species.Charge == 0 && AsHumicSpecies(species.Type)))
        return species.Name;
    return species.Name + GetChargeSuffix(species.Charge);
}

std::string GetTitrDepVarName(const TitrDepVar& variable) {
    // In the order of TitrProperty; "%" stands for the subject.
    constexpr std::array labels{"[%]",
                                "{%}",
                                "SI for %",
                                "cond. K for %",
                                "dissolved %",
                                "FA-bound %",
                                "HA-bound %",
                                "organic %",
                                "adsorbed %",
                                "precipitated %",
                                "total %",
                                "ionic strength (calc.)",
                                "negative charge",
                                "positive charge",
                                "fulvic acid's DDL-volume",
                                "humic acid's DDL-volume",
                                "volume of water (1 - DDL's)",
                                "fulvic acid's charge (eq/g)",
                                "humic acid's charge (eq/g)"};
    static_assert(labels.size() == static_cast<std::size_t>(HumicCharge) + 1);
    return ReplaceAll(labels[static_cast<std::size_t>(variable.Property)], "%", variable.Subject.Name);
}

std::optional<double> RecordedValue(const Database& database, const Calculation& calculation,
                                    const TitrDepVar& variable) {
    const Value value = ValueOf(database, calculation, variable);
    if (!value || !std::isfinite(static_cast<double>(*value)))
        return std::nullopt;
    return static_cast<double>(*value);
}

} // namespace varnel
