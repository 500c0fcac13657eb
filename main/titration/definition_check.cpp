#include "main/titration/definition_check.h"

#include "common/text/number_text.h"
#include "main/titration/stepping.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace varnel {
namespace {

// What a spreadsheet can open, and what the tables and their export can be given on a modest computer.
constexpr double MostRuns = 1e6;
constexpr double MostValues = 5e6;

Failure BelowZero(const Database& database, const TitrIndepVar& variable) {
    return {"The value of " + GetTitrIndepVarName(database, variable) + " can not go below zero."};
}

Status CheckVolumes(const TitrIndepVar& volume) {
    if (volume.InitialValue <= 0 || volume.FinalValue <= 0 || volume.StepOrFactor <= 0)
        return Failure{"The initial volume, the final volume and the stepsize must all be above zero."};
    if (volume.FinalValue < volume.InitialValue)
        return Failure{"The final volume can not be smaller than the initial volume."};
    return {};
}

Status CheckStepped(const Database& database, const TitrIndepVar& variable) {
    if (variable.Kind == IndepKind::Volume)
        if (Status volumes = CheckVolumes(variable); !volumes)
            return volumes;
    if (std::min(variable.InitialValue, variable.FinalValue) < 0 && !MayBeNegative(database, variable))
        return BelowZero(database, variable);
    if (variable.Kind == IndepKind::FulvicFraction && std::max(variable.InitialValue, variable.FinalValue) > 1)
        return Failure{"The fraction of fulvic acids can not go above 1."};
    const bool hydroxide = variable.Kind == IndepKind::Component && variable.Index == database.IndexOfOH;
    if (hydroxide && variable.InputType != InputType::Total)
        return Failure{"For " + database.Components[variable.Index].Name +
                       ", you can only apply total concentration, for pH-calculations. To change the pH itself, "
                       "select the free activity of " +
                       database.Components[database.IndexOfH].Name + "."};
    return CheckSeries(variable);
}

Status CheckPair(const TitrIndepVar& first, const TitrIndepVar& second) {
    if (first.Model != OrganicModel::None && second.Model != OrganicModel::None && first.Model != second.Model)
        return Failure{"The two variables belong to different organic models; a calculation uses only one."};
    if (first.Kind == second.Kind && first.Index == second.Index)
        return Failure{"The second variable can not be the same as the first."};
    return {};
}

/// What the variables of each type of titration must be to one another.
Status CheckCombination(const Database& database, const TitrationDefinition& definition) {
    const std::vector<TitrIndepVar>& variables = definition.IndepVars;
    if (definition.Type == TitrType::Double && variables.size() > 1)
        return CheckPair(variables[0], variables[1]);
    if (definition.Type == TitrType::Replace)
        return CheckReplacement(database, variables);
    for (const TitrIndepVar& variable : variables)
        if (Status coefficient = CheckCoefficient(variable.Coefficient); !coefficient)
            return coefficient;
    if (definition.TitrantConcentration < 0)
        return Failure{"The concentration of the titrant can not be below zero."};
    return {};
}

Status CheckFollowers(const Database& database, const TitrationDefinition& definition, const InputDataSet& start) {
    const InputDataSet last = InputOfRun(database, definition, start, FinalValues(definition));
    for (std::size_t i = definition.SteppedCount(); i < definition.IndepVars.size(); ++i) {
        const TitrIndepVar& follower = definition.IndepVars[i];
        const long double lastValue = last.Components[follower.Index].Value;
        if (!std::isfinite(lastValue))
            return Failure{"The value of " + GetTitrIndepVarName(database, follower) + " is too large."};
        if ((follower.InitialValue < 0 || lastValue < 0) && !MayBeNegative(database, follower))
            return BelowZero(database, follower);
    }
    return {};
}

Status CheckSize(const TitrationDefinition& definition) {
    const double runs = CountRuns(definition);
    const auto columns = static_cast<double>(definition.IndepVars.size() + definition.DepVars.size());
    if (runs > MostRuns)
        return Failure{"The results would not fit in memory: a titration can have up to " + CompactNumber(MostRuns) +
                       " runs. Please take larger steps."};
    if (runs * columns > MostValues)
        return Failure{"The results would not fit in memory: a titration can record up to " +
                       CompactNumber(MostValues) + " values. Please take larger steps or record fewer variables."};
    return {};
}

} // namespace

Status CheckCoefficient(int coefficient) {
    if (coefficient == 0 || !std::in_range<std::int16_t>(coefficient))
        return Failure{
            "A stoichiometric coefficient must be a whole number from -32768 to 32767, and can not be zero."};
    return {};
}

Status CheckReplacement(const Database& database, const std::vector<TitrIndepVar>& variables) {
    if (variables[0].Index == variables[1].Index)
        return Failure{"A component can not be replaced with itself."};
    if (database.Components[variables[0].Index].Type != database.Components[variables[1].Index].Type)
        return Failure{"A cation can only be replaced with a cation, and a ligand with a ligand."};
    for (const TitrIndepVar& variable : variables)
        if (variable.Coefficient == 0)
            return Failure{database.Components[variable.Index].Name +
                           " has no charge, so it can not take part in a charge-equivalent replacement."};
    return {};
}

Status CheckDefinition(const Database& database, const TitrationDefinition& definition, const InputDataSet& start) {
    if (Status combination = CheckCombination(database, definition); !combination)
        return combination;
    for (std::size_t i = 0; i < definition.SteppedCount(); ++i)
        if (Status stepped = CheckStepped(database, definition.IndepVars[i]); !stepped)
            return stepped;
    if (Status followers = CheckFollowers(database, definition, start); !followers)
        return followers;
    return CheckSize(definition);
}

} // namespace varnel
