#include "main/engine/iteration/convergence.h"

#include <algorithm>

namespace varnel::engine {
namespace {

constexpr double WorstPossibleRatio = 1e300;

/// The larger over the smaller of two numbers of one sign. When the signs differ it is at least 3.
double ErrorRatio(long double wanted, long double found) {
    if (wanted == found)
        return 1;
    const long double ratio = 1 + std::abs(found - wanted) / std::min(std::abs(wanted), std::abs(found));
    return ratio < WorstPossibleRatio ? static_cast<double>(ratio) : WorstPossibleRatio;
}

long double ProtonNoise(const Iteration& state) {
    return 100 * RoundingNoise * (state.ProtonDonors().Total + state.ProtonAcceptors.Total);
}

double ProtonRatio(const Iteration& state) {
    if (ProtonTotalIsZero(state))
        return ErrorRatio(state.ProtonDonors().Total, state.ProtonAcceptors.Total);
    const long double wanted = state.TargetTotal(HIndex);
    const long double found = state.Tables.Components[HIndex].CalcTotal;
    return std::abs(found - wanted) < ProtonNoise(state) ? 1 : ErrorRatio(wanted, found);
}

} // namespace

void SetTargetCriterion(Iteration& state) {
    // A redox chain's head may be many protons away from the member that is there, which inflates hydrogen's total.
    const double criterion = state.Tables.Input.Criterion;
    state.TargetCriterion =
        std::max(TightestCriterion, state.RedoxWithProtonTotal ? 1 + (criterion - 1) / 10000 : criterion);
}

void TestConvergence(Iteration& state) {
    state.PreviousWorstRatio = std::exchange(state.WorstRatio, 1);
    state.WorstComponent = HIndex;
    const auto keepWorst = [&state](int component, double ratio) {
        if (ratio > state.WorstRatio) {
            state.WorstRatio = ratio;
            state.WorstComponent = component;
        }
    };

    state.Overflowed = false;
    for (int index = 0; index < std::ssize(state.Tables.Components); ++index) {
        const CalcComponent& component = state.Tables.Components[index];
        // Results hold some of these as doubles.
        if (!std::isfinite(static_cast<double>(component.CalcTotal + component.FreeConc))) {
            state.Overflowed = true;
            state.WorstRatio = WorstPossibleRatio;
            // Hydrogen is in nearly every species; the likely cause is a component that no total limits.
            if (state.WorstComponent == HIndex || !state.IsTotal(index))
                state.WorstComponent = index;
        } else if (index != HIndex && state.IsTotal(index)) {
            keepWorst(index, ErrorRatio(component.GivenTotal, component.CalcTotal));
        }
    }
    state.WorstRatioOther = state.WorstRatio;
    if (state.Tables.ProtonTotalGiven)
        keepWorst(HIndex, ProtonRatio(state));
    state.Converged &= state.WorstRatio <= state.CurrentCriterion;
}

bool TightenCriterion(Iteration& state) {
    double& criterion = state.CurrentCriterion;
    if (state.TargetCriterion >= criterion)
        return false;
    do
        criterion = 1 + (criterion - 1) / 10;
    while (state.WorstRatio < criterion && criterion > state.TargetCriterion);
    criterion = std::max(criterion, state.TargetCriterion);
    return true;
}

bool ProtonTotalIsZero(const Iteration& state) {
    return std::abs(state.TargetTotal(HIndex)) <= ProtonNoise(state);
}

} // namespace varnel::engine
