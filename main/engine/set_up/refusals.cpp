#include "main/engine/set_up/refusals.h"

#include "common/database/record_rules.h"
#include "main/data/input_consistency.h"
#include "main/engine/set_up/tables.h"
#include "main/engine/value_range.h"

#include <algorithm>
#include <cmath>

namespace varnel::engine {
namespace {

Message Refusal(std::string text) {
    return {MessageIcon::Error, "Error", std::move(text)};
}

std::optional<Message> CheckAmount(long double value, std::string_view subject, bool mayBeNegative = false) {
    if (std::isnan(value))
        return Refusal("The value for " + std::string(subject) + " is not a number.");
    if (std::fabs(value) > LargestValue)
        return Refusal("The value for " + std::string(subject) + " is too large.");
    if (value < 0 && !mayBeNegative)
        return Refusal("The value for " + std::string(subject) + " can not be negative.");
    return std::nullopt;
}

std::optional<Message> CheckOrganicInput(const Database& database, const InputDataSet& input) {
    if (auto problem = UnknownModelProblem(input))
        return Refusal(std::move(*problem));
    const OrganicModel model = input.ModelInUse();
    if (model == OrganicModel::None)
        return std::nullopt;
    if (database.ComponentRange(model).empty())
        return Refusal("The chosen model of organic complexation is not in the database.");
    if (const auto fault = FindModelFault(database, model))
        return Refusal("The chosen model of organic complexation is incomplete in the database: " + *fault + ".");
    if (model == OrganicModel::CabanissShuman) {
        if (auto refusal = CheckAmount(input.CsParameters.ConcentrationOfC, "the concentration of DOC"))
            return refusal;
        if (auto refusal = CheckAmount(input.CsParameters.SitesPerMgC, "the sites per mg C"))
            return refusal;
        return CheckAmount(input.CsParameters.ConcentrationOfSites, "the concentration of organic sites");
    }
    const HumicInput& humic = input.HumicInputs[HumicModelIndex(model)];
    if (std::isnan(humic.FractionFulvic) || humic.FractionFulvic < 0 || humic.FractionFulvic > 1)
        return Refusal("The fraction of fulvic acids must be between 0 and 1.");
    if (input.IonicStrengthFixed && input.FixedIonicStrength == 0)
        return Refusal("When using Model 5 or 6 or 7, you can not fix ionic strength to zero.");
    return CheckAmount(humic.DocConcentration, "the concentration of DOC");
}

std::optional<Message> CheckGases(const Database& database, const InputDataSet& input) {
    std::vector<int> fixedLigands;
    for (const int gas : database.ComponentRange(ComponentType::Gas)) {
        const int ligand = database.Links[gas].LigandOfGas;
        if (input.Components[gas].Value == 0 || ligand == NoIndex)
            continue;
        if (std::ranges::count(fixedLigands, ligand) > 0)
            return Refusal("Only one gas pressure can fix " + database.Components[ligand].Name + ".");
        fixedLigands.push_back(ligand);
    }
    return std::nullopt;
}

std::optional<Message> CheckComponent(const CalcComponent& component, bool isHydrogen) {
    const bool total = component.InputType == InputType::Total;
    if (component.InputType == InputType::NotSpecified)
        return Refusal("The type of the value for " + component.Name + " is not specified.");
    if (total && component.Type == ComponentType::Electron)
        return Refusal("Redox equilibria need a free activity for " + component.Name + " (the pE).");
    // Hydrogen's total is a surplus over pure water, and a humic model may leave a kind of site empty.
    const bool protonTotal = isHydrogen && total;
    if (component.InputValue == 0 && !protonTotal && component.Type != ComponentType::OrganicSite)
        return Refusal("The value for " + component.Name + " can not be zero.");
    return CheckAmount(component.InputValue, component.Name, protonTotal);
}

/// The set-up expresses one side of a couple through the other, hydrogen and the electron, and can do no more.
bool IsPlainCouple(const Database& database, const Equilibrium& couple) {
    Stoichiometry rest = couple.Composition;
    std::erase_if(rest, [&](const Term& term) {
        return term.Component == database.IndexOfH || term.Component == database.IndexOfElectron;
    });
    return rest.size() == 1 && rest[0].Coefficient == 1 && rest[0].Component != database.IndexOfOH &&
           database.Components[rest[0].Component].Type < ComponentType::Gas;
}

std::vector<std::string> ListSolidsThatCannotForm(const Calculation& calculation) {
    std::vector<std::string> names;
    for (const CalcSpecies& species : calculation.Species)
        if (species.Type == SpeciesType::Solid && SolidWeight(calculation, species) == 0)
            names.push_back(species.Name);
    return names;
}

} // namespace

std::optional<Message> CheckInputValues(const Database& database, const InputDataSet& input) {
    // Also in the fields that this calculation leaves aside: such an input is faulty as a whole.
    if (const std::vector<std::string> problems = ListValuesBeyondRange(database, input); !problems.empty())
        return Refusal(problems.front());
    for (int component = 0; component < std::ssize(input.Components); ++component) {
        const ComponentInput& given = input.Components[component];
        const bool protonTotal = component == database.IndexOfH && given.Type == InputType::Total;
        if (auto refusal = CheckAmount(given.Value, database.Components[component].Name, protonTotal))
            return refusal;
    }
    if (input.RedoxIncluded && database.IndexOfElectron == NoIndex)
        return Refusal("Redox equilibria need the electron, which is not in the database.");
    if (input.IonicStrengthFixed)
        if (auto refusal = CheckAmount(input.FixedIonicStrength, "the ionic strength"))
            return refusal;
    if (auto refusal = CheckAmount(input.Criterion, "the convergence criterion", true))
        return refusal;
    if (auto refusal = CheckGases(database, input))
        return refusal;
    return CheckOrganicInput(database, input);
}

std::optional<Message> CheckRedoxCouples(const Database& database, const Calculation& calculation) {
    if (!calculation.Input.RedoxIncluded)
        return std::nullopt;
    for (const int index : database.EquilibriumRange(EquilibriumType::RedoxCouple)) {
        const Equilibrium& couple = database.Equilibria[index];
        if (calculation.Uses[couple.PartnerComponent].Included && !IsPlainCouple(database, couple))
            return Refusal("The redox couple " + couple.Name +
                           " of the database can not be calculated. Besides H and the electron, it must hold exactly "
                           "one component, with coefficient 1, which is not OH, a gas or an organic site.");
    }
    return std::nullopt;
}

std::optional<Message> CheckTables(const Calculation& calculation) {
    for (int component = 0; component < std::ssize(calculation.Components); ++component)
        if (auto refusal = CheckComponent(calculation.Components[component], component == HIndex))
            return refusal;
    if (const std::vector<std::string> solids = ListSolidsThatCannotForm(calculation); !solids.empty())
        return FixedBySolidsError(solids);
    if (calculation.Input.AdsorptionIncluded && calculation.Input.AdsorptionLinked)
        return Refusal("Adsorption is included in this version, but not linking adsorption to solids yet.");
    return std::nullopt;
}

} // namespace varnel::engine
