#pragma once

#include "common/text/message.h"
#include "main/engine/calculation.h"

namespace varnel {

/// Where the iteration stands.
struct IterationReport {
    int Iteration = 0;
    double WorstRatio = 1; ///< largest mass-balance error, as a ratio of at least 1
    std::string_view WorstComponent;
    double TargetCriterion = 1;
    long double IonicStrength = 0;
};

/// Follows a calculation. As it stands it shows nothing and never interrupts.
class CalculationObserver {
public:
    virtual ~CalculationObserver() = default;

    /// After every iteration.
    virtual void OnIteration(const IterationReport& /*report*/) {}
    /// After every check of the solids: how far the worst one is from saturation, and the names of those present.
    virtual void OnSolids(double /*deviation*/, const std::vector<std::string>& /*present*/) {}
    /// Asked once in every iteration.
    virtual bool Interrupted() { return false; }
    /// A calculation that the user can cancel needs no limit of its own.
    virtual bool RunsUntilCancelled() const { return false; }
};

enum class CalculationEnd { Converged, Refused, NotConverged, Interrupted };

struct CalculationReport {
    CalculationEnd End = CalculationEnd::Converged;
    /// Why it was refused or did not converge, and what else the user should know.
    std::vector<Message> Messages;
    /// The ordinary iteration stalled, and the safeguarded one started afresh.
    bool Safeguarded = false;

    /// Only then do the tables hold a result.
    bool Converged() const { return End == CalculationEnd::Converged; }
};

// set_up/ builds the tables, iteration/ solves them, and safeguard/ takes over where that stalls. organic/ has the four
// models' share of each.

/// Builds the tables for an input, or says why it cannot be calculated.
Outcome<Calculation, Message> SetUpCalculation(const Database& database, const InputDataSet& input);

/// Iterates to equilibrium and sums the totals. Free concentrations that the tables hold serve as starting values.
/// A component's InputValue and a species' LogK may have been changed since the set-up.
CalculationReport IterateSpeciation(const Database& database, Calculation& calculation, CalculationObserver& observer);

/// Set-up and iteration in one; `calculation` is replaced.
CalculationReport CalculateSpeciation(const Database& database, const InputDataSet& input, Calculation& calculation,
                                      CalculationObserver& observer);

} // namespace varnel
