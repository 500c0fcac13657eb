#include "main/titration/runner.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/titration/stepping.h"

#include <algorithm>

namespace varnel {
namespace {

/// The user's database or, where the titration varies a log K, a copy that holds the value of the current run.
class RunDatabase {
public:
    RunDatabase(const Database& database, const TitrationDefinition& definition)
        : original_(database), variables_(definition.IndepVars) {}

    const Database& With(const std::vector<double>& values) {
        for (std::size_t i = 0; i < variables_.size(); ++i) {
            if (variables_[i].Kind != IndepKind::LogK)
                continue;
            if (!copy_)
                copy_ = original_;
            copy_->Equilibria[variables_[i].Index].LogK = values[i];
        }
        return copy_ ? *copy_ : original_;
    }

private:
    const Database& original_;
    const std::vector<TitrIndepVar>& variables_;
    std::optional<Database> copy_;
};

/// Gathers what the runs have to say, so that the user hears each thing once.
class RunLog {
public:
    void Add(const TitrResults& results, const CalculationReport& report) {
        if (report.End == CalculationEnd::Refused)
            refusal_ = "The titration stopped at " + Describe(results, report);
        else if (report.End == CalculationEnd::NotConverged && ++unconverged_ == 1)
            firstUnconverged_ = Describe(results, report);
        else if (report.Converged())
            for (const Message& remark : report.Messages)
                if (std::ranges::find(remarks_, remark.Caption, &Message::Caption) == remarks_.end())
                    remarks_.push_back(remark);
    }

    std::vector<Message> Messages(std::size_t runs) const {
        std::vector<std::string> problems;
        if (unconverged_ > 0)
            problems.push_back(std::to_string(unconverged_) + " of " + std::to_string(runs) +
                               " runs did not converge and have no values. The first was at " + firstUnconverged_);
        if (!refusal_.empty())
            problems.push_back(refusal_);
        std::vector<Message> messages = remarks_;
        if (!problems.empty())
            messages.push_back({MessageIcon::Warning, "Titration incomplete", Join(problems, "\r\n\r\n")});
        return messages;
    }

private:
    /// Where the last run stands, and the engine's words about it.
    static std::string Describe(const TitrResults& results, const CalculationReport& report) {
        std::vector<std::string> values;
        for (std::size_t i = 0; i < results.IndepNames.size(); ++i)
            values.push_back(results.IndepNames[i] + " = " +
                             NumberWithLeadingZero(results.Runs.back().IndepValues[i], 6));
        std::string text = Join(values, ", ") + ":";
        for (const Message& message : report.Messages)
            text += Crlf + message.Text;
        return text;
    }

    int unconverged_ = 0;
    std::string firstUnconverged_;
    std::string refusal_;
    std::vector<Message> remarks_;
};

void RecordTitrDepVars(const Database& database, const TitrationDefinition& definition, const Calculation& calculation,
                       TitrRun& run) {
    for (std::size_t i = 0; i < definition.DepVars.size(); ++i)
        run.DepValues[i] = RecordedValue(database, calculation, definition.DepVars[i]);
}

/// A value of 0 means "not given". A trace instead keeps a component that was titrated away in the user's input.
void KeepVariedComponents(const Database& database, const TitrationDefinition& definition, InputDataSet& input) {
    for (const TitrIndepVar& variable : definition.IndepVars)
        if (variable.Kind == IndepKind::Component && IsGivenAsTotal(database, input, variable.Index) &&
            input.Components[variable.Index].Value == 0)
            input.Components[variable.Index].Value = 1e-100L;
}

} // namespace

TitrResults EmptyResults(const Database& database, const TitrationDefinition& definition) {
    TitrResults results{definition.Type};
    const std::size_t columns = definition.Type == TitrType::VolumeChange ? 1 : definition.IndepVars.size();
    for (std::size_t i = 0; i < columns; ++i)
        results.IndepNames.push_back(GetTitrIndepVarName(database, definition.IndepVars[i]));
    for (const TitrDepVar& variable : definition.DepVars)
        results.DepNames.push_back(GetTitrDepVarName(variable));
    return results;
}

TitrationReport RunSeries(const Database& database, const TitrationDefinition& definition, const InputDataSet& start,
                          TitrResults& results, CalculationObserver& observer) {
    TitrationReport report{.LastInput = start};
    RunDatabase runDatabase(database, definition);
    RunLog log;
    const int runs = static_cast<int>(CountRuns(definition));
    for (int run = 0; run < runs && !observer.Interrupted(); ++run) {
        std::vector<double> values = ValuesOfRun(database, definition, run);
        const Database& constants = runDatabase.With(values);
        report.LastInput = InputOfRun(database, definition, start, values);
        // Starting from the run before would save little, and would let a point differ from the single calculation of
        // its input: by percents where a solid sets in.
        Calculation calculation;
        const CalculationReport outcome = CalculateSpeciation(constants, report.LastInput, calculation, observer);
        if (outcome.End == CalculationEnd::Interrupted)
            break;

        values.resize(results.IndepNames.size());
        results.Runs.push_back({std::move(values), std::vector<std::optional<double>>(definition.DepVars.size())});
        if (outcome.Converged())
            RecordTitrDepVars(constants, definition, calculation, results.Runs.back());
        log.Add(results, outcome);
        if (outcome.End == CalculationEnd::Refused)
            break;
    }
    report.Interrupted = observer.Interrupted();
    if (report.Interrupted && !results.Runs.empty()) {
        const int lastRun = static_cast<int>(results.Runs.size()) - 1;
        report.LastInput =
            InputOfRun(database, definition, start, ValuesAfterInterruption(database, definition, lastRun));
    }
    report.Messages = log.Messages(results.Runs.size());
    KeepVariedComponents(database, definition, report.LastInput);
    return report;
}

} // namespace varnel
