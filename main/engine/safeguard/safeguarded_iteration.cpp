#include "main/engine/safeguard/safeguarded_iteration.h"

#include "main/engine/iteration/activities.h"
#include "main/engine/iteration/convergence.h"
#include "main/engine/iteration/mass_balances.h"
#include "main/engine/iteration/solids.h"
#include "main/engine/organic/donnan_layer.h"
#include "main/engine/organic/electrostatics.h"

#include <algorithm>

namespace varnel::engine {
namespace {

constexpr long double MilliequivalentsPerEquivalent = 1000;
/// For the derivatives by finite differences.
constexpr long double Nudge = 1e-7L;

} // namespace

bool ChainFollowsCalculatedPh(const Calculation& tables) {
    return tables.ProtonTotalGiven && std::ranges::any_of(tables.Components, [&](const CalcComponent& chain) {
               return chain.ChainMember != NoIndex &&
                      CoefficientOf(tables.Species[tables.Uses[chain.ChainMember].Species].Terms, HIndex) != 0;
           });
}

SafeguardedIteration::SafeguardedIteration(Iteration& state) : state_(state), balances_(state) {
    if (!state.Tables.Input.IonicStrengthFixed)
        variables_.push_back({Quantity::LnIonicStrength});
    if (ChainFollowsCalculatedPh(state.Tables))
        variables_.push_back({Quantity::LnChainHydrogen});
    for (const Acid acid : Acids)
        if (state.Tables.Acids[acid].Present())
            variables_.insert(variables_.end(), {{Quantity::Charge, acid}, {Quantity::LnDonnanFactor, acid}});
    for (const Variable& variable : variables_)
        medium_.push_back(StartingValue(variable));
    lastStep_.resize(medium_.size());
    state.CurrentCriterion = std::min(state.CurrentCriterion, state.TargetCriterion);
}

long double SafeguardedIteration::StartingValue(const Variable& variable) const {
    const AcidState& acid = state_.Tables.Acids[variable.Acid];
    switch (variable.Kind) {
    case Quantity::LnIonicStrength:
        return std::log(state_.Tables.IonicStrength);
    case Quantity::LnChainHydrogen:
        return std::log(state_.FreeConc(HIndex));
    case Quantity::Charge:
        return acid.HumicCharge != 0 ? acid.HumicCharge * MilliequivalentsPerEquivalent : -1;
    default:
        return acid.DonnanFactor > 0 ? std::log(acid.DonnanFactor) : 0;
    }
}

/// What the species say that it is.
long double SafeguardedIteration::ImpliedValue(const Variable& variable) const {
    switch (variable.Kind) {
    case Quantity::LnIonicStrength:
        return std::log(CalcIonicStrength(state_));
    case Quantity::LnChainHydrogen:
        return std::log(state_.FreeConc(HIndex));
    case Quantity::Charge:
        return CalcHumicCharge(state_, variable.Acid) * MilliequivalentsPerEquivalent;
    default:
        return std::log(BalancedDonnanFactor(state_, variable.Acid).value_or(1));
    }
}

void SafeguardedIteration::Impose(const Vector& medium) {
    const long double hydrogen = state_.FreeConc(HIndex);
    for (std::size_t place = 0; place < medium.size(); ++place) {
        AcidState& acid = state_.Tables.Acids[variables_[place].Acid];
        switch (variables_[place].Kind) {
        case Quantity::LnIonicStrength:
            SetIonicStrength(state_, std::exp(medium[place]));
            break;
        case Quantity::LnChainHydrogen:
            state_.FreeConc(HIndex) = std::exp(medium[place]);
            break;
        case Quantity::Charge:
            acid.HumicCharge = static_cast<double>(medium[place] / MilliequivalentsPerEquivalent);
            break;
        case Quantity::LnDonnanFactor:
            acid.DonnanFactor = static_cast<double>(std::exp(medium[place]));
        }
    }
    SetFreeFromActivity(state_);
    if (state_.Tables.ProtonTotalGiven)
        state_.FreeConc(HIndex) = hydrogen;
    if (IsHumicModel(state_.Model)) {
        SetHumicConstants(state_);
        CalcDonnanVolumes(state_);
    }
}

/// Solves the balances in a medium, and tells how far the medium of that solution is from it.
std::optional<Vector> SafeguardedIteration::Mismatch(const Vector& medium) {
    Impose(medium);
    if (!balances_.Solve())
        return std::nullopt;
    Vector mismatch;
    for (std::size_t place = 0; place < medium.size(); ++place)
        mismatch.push_back(ImpliedValue(variables_[place]) - medium[place]);
    if (!std::isfinite(LargestMagnitude(mismatch)))
        return std::nullopt;
    return mismatch;
}

/// Far from the solution, the raised diagonal turns the step into a damped move towards the implied values; near it,
/// the step is Newton's (pseudo-transient continuation: Kelley & Keyes, 1998, SIAM J. Numer. Anal. 35, 508).
std::optional<Vector> SafeguardedIteration::NewtonStep(const Vector& mismatch) {
    const int size = static_cast<int>(medium_.size());
    Matrix response(size, size);
    for (int column = 0; column < size; ++column) {
        Vector nudged = medium_;
        nudged[column] += Nudge;
        const std::optional<Vector> changed = Mismatch(nudged);
        if (!changed)
            return std::nullopt;
        for (int row = 0; row < size; ++row)
            response(row, column) = (mismatch[row] - (*changed)[row]) / Nudge;
        response(column, column) += LargestMagnitude(mismatch) / stepLimit_ / 2;
    }
    return SolveLinear(std::move(response), mismatch).value_or(mismatch);
}

/// A step that turns back has overshot, so the limit shrinks; it recovers while the steps go on in one direction.
void SafeguardedIteration::TakeStep(Vector step) {
    const bool turnsBack = Dot(step, lastStep_) < -0.5L * Dot(lastStep_, lastStep_);
    stepLimit_ = turnsBack ? stepLimit_ / 2 : std::min(1.0L, stepLimit_ * 1.2L);
    const long double share = std::min(1.0L, stepLimit_ / LargestMagnitude(step));
    for (std::size_t place = 0; place < step.size(); ++place)
        medium_[place] += step[place] *= share;
    lastStep_ = std::move(step);
}

/// The test of the ordinary iteration has the last word.
bool SafeguardedIteration::BalancesHold() {
    CalcMassBalances(state_);
    state_.Converged = true;
    TestConvergence(state_);
    return state_.Converged && SurveySolids(state_).Consistent();
}

SafeguardedIteration::Progress SafeguardedIteration::Advance(long long allowance) {
    balances_.SetWorkLimit(balances_.Work() + allowance);
    const std::optional<Vector> mismatch = Mismatch(medium_);
    const bool balanced = BalancesHold();
    if (!mismatch)
        return Progress::Failed;
    // Well within the criterion, since a weakly buffered water magnifies what is left.
    const long double tolerance = std::max((state_.CurrentCriterion - 1) / 1000, TightestCriterion - 1);
    if (LargestMagnitude(*mismatch) <= tolerance)
        return balanced ? Progress::Complete : Progress::Failed;

    std::optional<Vector> step = NewtonStep(*mismatch);
    if (!step)
        return Progress::Failed;
    TakeStep(std::move(*step));
    return Progress::Going;
}

} // namespace varnel::engine
