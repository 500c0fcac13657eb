#include "main/titration/stepping.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

/// The value of a variable that follows the first one, when that stands at `x`.
double FollowingValue(const TitrationDefinition& definition, const TitrIndepVar& follower, double x) {
    const TitrIndepVar& leader = definition.IndepVars.front();
    const long double change = static_cast<long double>(x) - leader.InitialValue;
    long double added = 0;
    if (definition.Type == TitrType::Replace) // z2·Δc2 = -z1·Δc1
        added = -change * leader.Coefficient / follower.Coefficient;
    else if (definition.Type == TitrType::ChemCorrect) // Δc / ν is the same for all constituents
        added = change * follower.Coefficient / leader.Coefficient;
    else // ν·Ct·(V - V0) mol in V litres
        added = change * follower.Coefficient * definition.TitrantConcentration / x;
    return static_cast<double>(SumOrZero(follower.InitialValue, added));
}

/// `steppedValue` gives the value of a stepped variable from its position in the definition.
template <typename SteppedValue>
std::vector<double> AllValues(const TitrationDefinition& definition, SteppedValue steppedValue) {
    std::vector<double> values(definition.IndepVars.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = i < definition.SteppedCount() ? steppedValue(i)
                                                  : FollowingValue(definition, definition.IndepVars[i], values[0]);
    return values;
}

/// A last step that passes the final value stops at what the quantity can be.
double WithinLimits(const TitrIndepVar& variable, double value) {
    if (variable.Kind == IndepKind::Pe || variable.Kind == IndepKind::LogK)
        return value;
    if (variable.Kind == IndepKind::FulvicFraction)
        return std::clamp(value, 0.0, 1.0);
    const bool meantToBeNegative = variable.InitialValue < 0 || variable.FinalValue < 0;
    return meantToBeNegative ? value : std::max(value, 0.0);
}

void SetOrganicParameter(InputDataSet& input, const TitrIndepVar& variable, double value) {
    input.OrganicModel = variable.Model;
    if (IsHumicModel(variable.Model)) {
        HumicInput& humic = input.HumicInputs[HumicModelIndex(variable.Model)];
        (variable.Kind == IndepKind::Doc ? humic.DocConcentration : humic.FractionFulvic) = value;
        input.OrganicIncluded = humic.DocConcentration > 0;
    } else {
        CabanissShumanInput& sites = input.CsParameters;
        (variable.Kind == IndepKind::Doc ? sites.ConcentrationOfC : sites.SitesPerMgC) = value;
        sites.ConcentrationOfSites = sites.SitesPerMgC * sites.ConcentrationOfC;
        input.OrganicIncluded = sites.ConcentrationOfSites > 0;
    }
}

void SetValue(const Database& database, InputDataSet& input, const TitrIndepVar& variable, double value) {
    switch (variable.Kind) {
    case IndepKind::Component:
        input.Components[variable.Index].Value = value;
        if (variable.Index != database.IndexOfOH)
            input.Components[variable.Index].Type = variable.InputType;
        break;
    case IndepKind::Pe:
        input.Components[database.IndexOfElectron] = {std::pow(10.0L, -value), InputType::FreeActivity};
        break;
    case IndepKind::IonicStrength:
        input.IonicStrengthFixed = true;
        input.FixedIonicStrength = value;
        break;
    case IndepKind::Doc:
    case IndepKind::FulvicFraction:
    case IndepKind::SitesPerMgC:
        SetOrganicParameter(input, variable, value);
        break;
    case IndepKind::LogK:
    case IndepKind::Volume:
        break;
    }
}

/// Amounts spread over the larger volume. Free values and gas pressures are conditions, and stay.
void Dilute(const Database& database, InputDataSet& input, long double factor) {
    for (int component = 0; component < std::ssize(input.Components); ++component)
        if (IsGivenAsTotal(database, input, component) && component != database.IndexOfElectron)
            input.Components[component].Value *= factor;

    const OrganicModel model = input.ModelInUse();
    if (IsHumicModel(model)) {
        input.HumicInputs[HumicModelIndex(model)].DocConcentration *= static_cast<double>(factor);
    } else if (model == OrganicModel::CabanissShuman) {
        input.CsParameters.ConcentrationOfC *= static_cast<double>(factor);
        input.CsParameters.ConcentrationOfSites *= static_cast<double>(factor);
    }
}

bool HasAdsorptionSites(const Database& database, const InputDataSet& input,
                        const std::vector<TitrIndepVar>& variables) {
    return std::ranges::any_of(database.ComponentRange(ComponentType::AdsorptionSite), [&](int site) {
        const auto variesSite = [=](const TitrIndepVar& variable) {
            return variable.Kind == IndepKind::Component && variable.Index == site;
        };
        return input.Components[site].Value > 0 || std::ranges::any_of(variables, variesSite);
    });
}

int InnerRuns(const TitrationDefinition& definition) {
    return definition.SteppedCount() > 1 ? static_cast<int>(CountRuns(definition.IndepVars[1])) : 1;
}

/// Switches the model on, with both of its acids.
void PrimeOrganicModel(InputDataSet& input, OrganicModel model) {
    input.OrganicIncluded = true;
    if (IsHumicModel(model))
        input.HumicInputs[HumicModelIndex(model)] = {.DocConcentration = 1, .FractionFulvic = 0.5};
    else
        input.CsParameters.ConcentrationOfSites = 1;
}

} // namespace

double CountRuns(const TitrationDefinition& definition) {
    double runs = 1;
    for (std::size_t i = 0; i < definition.SteppedCount(); ++i)
        runs *= CountRuns(definition.IndepVars[i]);
    return runs;
}

std::vector<double> ValuesOfRun(const Database& database, const TitrationDefinition& definition, int run) {
    const std::vector<TitrIndepVar>& variables = definition.IndepVars;
    const int innerRuns = InnerRuns(definition);
    std::vector<double> values = AllValues(definition, [&](std::size_t i) {
        return WithinLimits(variables[i], SeriesValue(variables[i], i == 0 ? run / innerRuns : run % innerRuns));
    });
    for (std::size_t i = definition.SteppedCount(); i < values.size(); ++i)
        if (definition.Type != TitrType::VolumeChange && !MayBeNegative(database, variables[i]))
            values[i] = std::max(values[i], 0.0);
    return values;
}

std::vector<double> ValuesAfterInterruption(const Database& database, const TitrationDefinition& definition, int run) {
    std::vector<double> values = ValuesOfRun(database, definition, run);
    if (definition.Type == TitrType::VolumeChange)
        return values;
    const int runs = static_cast<int>(CountRuns(definition));
    const int innerRuns = InnerRuns(definition);
    const int nextOuter = (run / innerRuns + 1) * innerRuns;
    const int next = nextOuter < runs ? nextOuter : std::min(run + 1, runs - 1);
    std::copy_n(ValuesOfRun(database, definition, next).begin(), definition.SteppedCount(), values.begin());
    return values;
}

std::vector<double> FinalValues(const TitrationDefinition& definition) {
    return AllValues(definition, [&](std::size_t i) { return definition.IndepVars[i].FinalValue; });
}

InputDataSet InputOfRun(const Database& database, const TitrationDefinition& definition, const InputDataSet& start,
                        const std::vector<double>& values) {
    const std::vector<TitrIndepVar>& variables = definition.IndepVars;
    InputDataSet input = start;
    if (definition.Type == TitrType::VolumeChange) {
        Dilute(database, input, static_cast<long double>(variables[0].InitialValue) / values[0]);
        for (std::size_t i = 1; i < variables.size(); ++i) {
            long double& total = input.Components[variables[i].Index].Value;
            total = SumOrZero(total, values[i]);
        }
        return input;
    }
    for (std::size_t i = 0; i < variables.size(); ++i)
        SetValue(database, input, variables[i], values[i]);
    if (definition.Type == TitrType::Single || definition.Type == TitrType::Double)
        input.AdsorptionIncluded = HasAdsorptionSites(database, input, variables);
    return input;
}

InputDataSet PrimeTitrIndepVarInput(const Database& database, const TitrationDefinition& definition,
                                    const InputDataSet& start) {
    constexpr double placeholder = 0.001;
    std::vector<double> values(definition.IndepVars.size(), placeholder);
    if (definition.Type == TitrType::VolumeChange)
        values.front() = definition.IndepVars.front().InitialValue;
    InputDataSet input = InputOfRun(database, definition, start, values);
    for (const TitrIndepVar& variable : definition.IndepVars)
        if (variable.Model != OrganicModel::None)
            PrimeOrganicModel(input, variable.Model);
    return input;
}

} // namespace varnel
