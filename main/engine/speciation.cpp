#include "main/engine/speciation.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/engine/iteration/activities.h"
#include "main/engine/iteration/convergence.h"
#include "main/engine/iteration/mass_balances.h"
#include "main/engine/iteration/newton_step.h"
#include "main/engine/iteration/solids.h"
#include "main/engine/organic/electrostatics.h"
#include "main/engine/safeguard/ph_search.h"
#include "main/engine/safeguard/safeguarded_iteration.h"
#include "main/engine/set_up/refusals.h"
#include "main/engine/value_range.h"

#include <algorithm>

namespace varnel {
namespace {

using namespace engine;

// The limits of a calculation that nobody can cancel. The work is that of a few seconds.
constexpr int MostSafeguardedIterations = 500;
constexpr long long MostWork = 100'000'000;

/// Tells an iteration that is getting somewhere from one that stalls, crawls or cycles.
class StallWatch {
public:
    /// After every iteration.
    bool Stalled(const Iteration& state) {
        const int iteration = state.Tables.IterationCount;
        // A new solid throws the balances out again, and is progress all the same.
        const bool newSolid = std::exchange(lastAddedSolid_, state.LastAddedSolid) != state.LastAddedSolid;
        if (newSolid)
            bestError_ = HUGE_VAL;
        // The pH waits until the other balances have closed, and its every move opens them again. So the other
        // balances are watched from each such move on, and the pH's own balance whenever it may move.
        const bool othersClosed = state.WorstRatioOther <= ProtonWaitsUntil;
        if (!othersClosed && std::exchange(othersWereClosed_, false))
            bestOtherError_ = HUGE_VAL;
        othersWereClosed_ = othersClosed;
        const bool better = othersClosed ? Improves(bestError_, state.WorstRatio - 1)
                                         : Improves(bestOtherError_, state.WorstRatioOther - 1);
        if (better || newSolid)
            lastProgress_ = iteration;
        overflows_ = state.Overflowed ? overflows_ + 1 : 0;
        return overflows_ > OverflowPatience || iteration - lastProgress_ > Patience || iteration >= MostIterations;
    }

private:
    static constexpr int Patience = 100;
    /// Free concentrations that start far too high can take a few iterations to come down.
    static constexpr int OverflowPatience = 20;
    static constexpr int MostIterations = 1000;

    /// Whether the error has halved since the best so far, which it then replaces.
    static bool Improves(double& best, double error) {
        if (!(error < best / 2))
            return false;
        best = error;
        return true;
    }

    double bestError_ = HUGE_VAL;
    double bestOtherError_ = HUGE_VAL;
    bool othersWereClosed_ = false;
    int lastProgress_ = 0;
    int lastAddedSolid_ = NoIndex;
    int overflows_ = 0;
};

/// False when the observer interrupts.
bool Report(const Iteration& state, CalculationObserver& observer) {
    observer.OnIteration({.Iteration = state.Tables.IterationCount,
                          .WorstRatio = state.WorstRatio,
                          .WorstComponent = state.Tables.Components[state.WorstComponent].Name,
                          .TargetCriterion = state.TargetCriterion,
                          .IonicStrength = state.Tables.IonicStrength});
    return !observer.Interrupted();
}

void ReportSolids(const Iteration& state, const SolidsSurvey& survey, CalculationObserver& observer) {
    if (!state.Tables.Input.PrecipitationIncluded)
        return;
    std::vector<std::string> present;
    for (const int solid : state.Solids)
        if (state.Tables.Species[solid].Conc > 0)
            present.push_back(state.Tables.Species[solid].Name);
    const long double worst = std::max(survey.WorstPresent.Deviation, survey.WorstAbsent.Deviation);
    observer.OnSolids(static_cast<double>(survey.Consistent() ? Pow10(SolidsTolerance) - 1 : std::min(worst, 1e300L)),
                      present);
}

void UpdateMedium(Iteration& state) {
    UpdateIonicStrength(state);
    UpdateHumicElectrostatics(state);
    SetFreeFromActivity(state);
}

void TestBalances(Iteration& state) {
    CalcSpeciesConcentrations(state);
    CalcMassBalances(state);
    TestConvergence(state);
}

/// Whether the solids were consistent; if not, they are corrected.
bool CheckSolids(Iteration& state, CalculationObserver& observer) {
    const SolidsSurvey survey = SurveySolids(state);
    CorrectSolids(state, survey);
    ReportSolids(state, survey, observer);
    return survey.Consistent();
}

/// The balances close first, then the solids are put right, then the rest must settle; all that at ever tighter
/// criteria. NotConverged means that it has stalled.
CalculationEnd IterateOrdinarily(Iteration& state, CalculationObserver& observer) {
    StallWatch watch;
    do {
        ++state.Tables.IterationCount;
        state.Converged = state.Settled = true;
        UpdateMedium(state);
        TestBalances(state);
        TakeIterationStep(state);
        if (!Report(state, observer))
            return CalculationEnd::Interrupted;
        if (state.Converged)
            UpdateMedium(state);
        if (!state.Converged || !CheckSolids(state, observer) || !state.Settled || TightenCriterion(state))
            continue;
        // The result is the state after the last step, so that is what must pass the test.
        TestBalances(state);
        if (state.Converged && FreeConcentrationsAreDetermined(state))
            return CalculationEnd::Converged;
    } while (!watch.Stalled(state));
    return CalculationEnd::NotConverged;
}

CalculationEnd IterateSafeguarded(Iteration& state, CalculationObserver& observer) {
    using enum SafeguardedIteration::Progress;
    SafeguardedIteration iteration(state);
    const bool unlimited = observer.RunsUntilCancelled();
    for (int count = 0; unlimited || count < MostSafeguardedIterations; ++count) {
        ++state.Tables.IterationCount;
        const auto progress = iteration.Advance(unlimited ? MostWork : MostWork - iteration.Work());
        ReportSolids(state, {}, observer);
        if (!Report(state, observer))
            return CalculationEnd::Interrupted;
        if (progress != Going)
            return progress == Complete ? CalculationEnd::Converged : CalculationEnd::NotConverged;
    }
    return CalculationEnd::NotConverged;
}

std::string Advice() {
    return Crlf + std::string("Check that the pH, pE, free values and gas pressures can hold together.");
}

/// What went wrong, followed by the likely causes.
Message FailureMessage(const Iteration& state, std::string text) {
    if (IsBeyondAnyBrine(state.Tables.IonicStrength))
        text += Crlf + std::string("The ionic strength rose above 10 M.");
    text += Advice();
    return {MessageIcon::Error, "Error", std::move(text)};
}

Message NotConvergedMessage(const Iteration& state) {
    std::string text = "The calculation did not converge in " + std::to_string(state.Tables.IterationCount) +
                       " iterations. The worst mass balance is that of " +
                       state.Tables.Components[state.WorstComponent].Name + ".";
    if (state.Overflowed)
        text += Crlf + std::string("A concentration became too large to calculate (overflow).");
    return FailureMessage(state, std::move(text));
}

CalculationReport Conclude(Iteration& state, CalculationEnd end) {
    CalculationReport report{end};
    if (end == CalculationEnd::NotConverged)
        report.Messages.push_back(NotConvergedMessage(state));
    if (end != CalculationEnd::Converged)
        return report;
    CalcEndTotals(state);
    if (const auto quantity = FindValueOutOfRange(state.Tables))
        return {CalculationEnd::NotConverged,
                {FailureMessage(state, "There is no result: " + *quantity + " is too large to calculate (overflow).")}};
    if (IsBeyondAnyBrine(state.Tables.CalculatedIonicStrength))
        report.Messages.push_back(
            {MessageIcon::Warning, "Warning about input",
             "The species give an ionic strength above 10 M, where results have no meaning." + Advice()});
    if (state.Tables.Input.Criterion < TightestCriterion)
        report.Messages.push_back({MessageIcon::Warning, "Warning about input",
                                   "The convergence criterion is too tight to be met. The calculation used " +
                                       NumberWithLeadingZero(TightestCriterion) + " instead."});
    return report;
}

} // namespace

CalculationReport IterateSpeciation(const Database& database, Calculation& calculation, CalculationObserver& observer) {
    // A caller may have changed values since the set-up.
    if (auto refusal = CheckTables(calculation))
        return {CalculationEnd::Refused, {*refusal}};

    calculation.IterationCount = 0;
    Iteration state(database, calculation);
    if (const CalculationEnd end = IterateOrdinarily(state, observer); end != CalculationEnd::NotConverged)
        return Conclude(state, end);

    // What a stalled iteration leaves may be anywhere.
    ForgetStartingValues(calculation);
    if (ChainFollowsCalculatedPh(calculation))
        StartAtBalancedPh(database, calculation, MostWork,
                          [&](const Iteration& trial) { return Report(trial, observer); });
    Iteration restart(database, calculation);
    CalculationReport report = Conclude(restart, IterateSafeguarded(restart, observer));
    report.Safeguarded = true;
    return report;
}

CalculationReport CalculateSpeciation(const Database& database, const InputDataSet& input, Calculation& calculation,
                                      CalculationObserver& observer) {
    Outcome<Calculation, Message> tables = SetUpCalculation(database, input);
    if (!tables) {
        calculation = {};
        return {CalculationEnd::Refused, {tables.Error()}};
    }
    calculation = *std::move(tables);
    return IterateSpeciation(database, calculation, observer);
}

} // namespace varnel
