#include "main/data/input_consistency.h"

#include "common/text/strings.h"

#include <cmath>

namespace varnel {
namespace {

void AddLines(std::string& text, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines)
        text += line + Crlf;
}

bool IsFreeValue(InputType type) {
    return type == InputType::FreeConcentration || type == InputType::FreeActivity;
}

void CheckProtons(const Database& database, const InputDataSet& input, InputProblems& problems) {
    const ComponentInput& proton = input.Components[database.IndexOfH];
    if (proton.Value == 0 && proton.Type == InputType::FreeConcentration)
        AddLines(problems.Errors, {"Free concentration for H can not be zero."});
    if (proton.Value == 0 && proton.Type == InputType::FreeActivity)
        AddLines(problems.Errors, {"Free activity for H can not be zero."});
    if (IsFreeValue(proton.Type) && IsFreeValue(input.Components[database.IndexOfOH].Type))
        AddLines(problems.Errors, {"Not allowed to specify a free concentration or activity for BOTH H AND OH."});
}

/// Returns for each component whether a gas pressure fixes it.
std::vector<bool> CheckGases(const Database& database, const InputDataSet& input, InputProblems& problems) {
    std::vector<bool> fixedByGas(database.Components.size());
    for (const int index : database.EquilibriumRange(EquilibriumType::GasSolution)) {
        const Equilibrium& equilibrium = database.Equilibria[index];
        if (input.Components[equilibrium.PartnerComponent].Value <= 0)
            continue;
        for (const Term& term : equilibrium.Composition) {
            const Component& ligand = database.Components[term.Component];
            if (ligand.Type != ComponentType::Ligand)
                continue;
            fixedByGas[term.Component] = true;
            if (input.Components[term.Component].Value != 0)
                AddLines(problems.Warnings,
                         {"A gas pressure was specified for " + database.Components[equilibrium.PartnerComponent].Name,
                          "while a non-zero concentration was specified for " + ligand.Name + ".",
                          "Value for " + ligand.Name + " will be ignored.", ""});
        }
    }
    return fixedByGas;
}

void CheckRedoxSolidsWithoutRedox(const Database& database, const InputDataSet& input, InputProblems& problems) {
    for (const int index : database.ComponentRange(ComponentType::RedoxSolid)) {
        const std::string& name = database.Components[index].Name;
        if (input.Components[index].Value > 0)
            AddLines(problems.Warnings,
                     {"Redox equilibria are NOT included,",
                      "but a non-zero value for the concentration of " + name + " has been specified.",
                      "Value for " + name + " will be ignored."});
    }
}

void CheckCabanissShuman(const CabanissShumanInput& parameters, InputProblems& problems) {
    if (parameters.SitesGiven())
        return;
    AddLines(problems.Warnings, {"You set organic complexation to included, but did not enter a concentration."});
    if (parameters.ConcentrationOfC == 0)
        AddLines(problems.Warnings, {"(Concentration of DOC is set to zero.)"});
    if (parameters.SitesPerMgC == 0)
        AddLines(problems.Warnings, {"(Sites per mg C is set to zero.)"});
    AddLines(problems.Warnings, {"Organic complexation will NOT be included."});
}

void CheckHumicModel(const InputDataSet& input, InputProblems& problems) {
    const std::string number = std::to_string(HumicModelNumber(input.OrganicModel));
    if (input.HumicInputs[HumicModelIndex(input.OrganicModel)].DocConcentration == 0)
        AddLines(problems.Errors, {"When using Model " + number + ", [C] can not equal zero."});
    if (input.IonicStrengthFixed && input.FixedIonicStrength == 0)
        AddLines(problems.Errors, {"When using Model 5 or 6 or 7, you can not fix ionic strength to zero."});
}

/// At a given pE and pH, one fixed member fixes the whole chain.
void CheckRedoxChain(const Database& database, const InputDataSet& input, int head, const std::vector<bool>& fixedByGas,
                     InputProblems& problems) {
    std::vector<std::string> byGas;
    std::vector<std::string> direct;
    for (int member = head; member != NoIndex; member = database.Links[member].RedoxNext) {
        if (fixedByGas[member])
            byGas.push_back(database.Components[member].Name);
        if (input.Components[member].Value != 0 && IsFreeValue(input.Components[member].Type))
            direct.push_back(database.Components[member].Name);
    }
    const std::string byGasNames = Join(byGas, " and ");
    const std::string directNames = Join(direct, " and ");
    if (byGas.size() > 1)
        AddLines(problems.Errors,
                 {"It is not allowed to fix more than one component", " in a redox chain by entering gas pressures.",
                  "(You fixed both " + byGasNames + ".)"});
    else if (byGas.size() == 1 && !direct.empty())
        AddLines(problems.Warnings, {"Two or more components in one redox chain were fixed;",
                                     byGasNames + " by specifying (a) gas pressure(s),",
                                     directNames + " by directly specifying a free concentration or activity.",
                                     "Value(s) for " + directNames + " will be ignored."});
    else if (direct.size() > 1)
        AddLines(problems.Errors, {"It is not allowed to enter values for free concentration",
                                   " or activity for more than one component in a redox chain.",
                                   "(You entered values for both " + directNames + ".)"});
}

void CheckFiniteValues(const Database& database, const InputDataSet& input, InputProblems& problems) {
    for (const std::string& problem : ListValuesBeyondRange(database, input))
        AddLines(problems.Errors, {problem});
}

void CheckModelCode(const InputDataSet& input, InputProblems& problems) {
    if (const auto problem = UnknownModelProblem(input))
        AddLines(problems.Errors, {*problem});
}

} // namespace

InputProblems CheckInputConsistency(const Database& database, const InputDataSet& input) {
    InputProblems problems;
    CheckProtons(database, input, problems);
    const std::vector<bool> fixedByGas = CheckGases(database, input, problems);
    if (!input.RedoxIncluded)
        CheckRedoxSolidsWithoutRedox(database, input, problems);
    if (input.ModelInUse() == OrganicModel::CabanissShuman)
        CheckCabanissShuman(input.CsParameters, problems);
    if (IsHumicModel(input.ModelInUse()))
        CheckHumicModel(input, problems);
    if (input.RedoxIncluded)
        for (int index = 0; index < std::ssize(database.Links); ++index)
            if (database.Links[index].RedoxPrev == NoIndex && database.Links[index].RedoxNext != NoIndex)
                CheckRedoxChain(database, input, index, fixedByGas, problems);
    CheckModelCode(input, problems);
    CheckFiniteValues(database, input, problems);
    return problems;
}

std::vector<std::string> ListValuesBeyondRange(const Database& database, const InputDataSet& input) {
    std::vector<std::string> problems;
    const auto check = [&](long double value, const std::string& what) {
        if (std::isnan(value))
            problems.push_back("The value for " + what + " is not a number.");
        else if (std::isinf(value))
            problems.push_back("The value for " + what + " is too large.");
    };
    for (std::size_t index = 0; index < input.Components.size() && index < database.Components.size(); ++index)
        check(input.Components[index].Value, database.Components[index].Name);
    check(input.FixedIonicStrength, "the ionic strength");
    check(input.Criterion, "the convergence criterion");
    check(input.AdsorptionRatio, "the adsorption ratio");
    check(input.CsParameters.ConcentrationOfC, "the concentration of DOC");
    check(input.CsParameters.SitesPerMgC, "the sites per mg C");
    check(input.CsParameters.ConcentrationOfSites, "the concentration of organic sites");
    for (const OrganicModel model : {OrganicModel::Model7, OrganicModel::Model6, OrganicModel::Model5}) {
        const HumicInput& humic = input.HumicInputs[HumicModelIndex(model)];
        const std::string ofModel = " of Model " + std::to_string(HumicModelNumber(model));
        check(humic.DocConcentration, "the concentration of DOC" + ofModel);
        check(humic.FractionFulvic, "the fraction of fulvic acids" + ofModel);
    }
    return problems;
}

std::optional<std::string> UnknownModelProblem(const InputDataSet& input) {
    if (!input.OrganicIncluded || input.ModelInUse() != OrganicModel::None)
        return std::nullopt;
    return "Model to use " + std::to_string(static_cast<int>(input.OrganicModel)) +
           " is not a model of organic complexation. The models are 1 (Cabaniss & Shuman), 2 (Model 5), 3 (Model 6) "
           "and 4 (Model 7).";
}

std::vector<Message> InputProblemMessages(std::string_view place, const InputProblems& problems) {
    const std::string where = std::string(place) + Crlf;
    std::vector<Message> messages;
    if (!problems.Errors.empty())
        messages.push_back({MessageIcon::Error, "Error reading input",
                            "There was an error " + where + "Error description: " + problems.Errors});
    if (!problems.Warnings.empty())
        messages.push_back(
            {MessageIcon::Warning, "Warning about input",
             "There is a warning about the consistency " + where + "Warning description: " + problems.Warnings});
    return messages;
}

Message FixedBySolidsError(const std::vector<std::string>& solidNames) {
    const std::string count = std::to_string(solidNames.size()) + (solidNames.size() == 1 ? " solid" : " solids");
    return {MessageIcon::Error, "Error",
            Join({"There was an error when initialising the data.",
                  "Reason: you entirely fixed the system with respect to " + count + " (namely " +
                      Join(solidNames, "; ") + ").",
                  "Modify your input and retry."},
                 Crlf)};
}

} // namespace varnel
