#include "main/engine/iteration/newton_step.h"

#include "main/engine/iteration/mass_balances.h"
#include "main/engine/iteration/ratio_step.h"
#include "main/engine/iteration/solids.h"

#include <algorithm>

namespace varnel::engine {
namespace {

constexpr int IterationsBeforeStagnationTest = 24;
constexpr float StagnationLimit = 50;
/// A solid is given up when so many steps in a row would have made its amount negative.
constexpr int NegativeStepsToDissolve = 5;

void CountStagnation(Iteration& state) {
    const bool unchanged = IsRelativelyEqual(state.WorstRatio, state.PreviousWorstRatio, state.TargetCriterion);
    if (state.CurrentCriterion > state.WorstRatio)
        state.StagnationCount += unchanged ? 0.1f : 0;
    else if (unchanged || state.WorstRatio > state.PreviousWorstRatio)
        state.StagnationCount += 1;
}

bool DecideNewtonStep(Iteration& state) {
    if (IsHumicModel(state.Model) || state.Unknowns.empty() || state.WorstRatio > 1e25f ||
        state.Tables.IonicStrength > 1)
        return false;
    const bool grace = state.NewtonGrace > 0;
    if (grace)
        --state.NewtonGrace;
    if (state.Tables.IterationCount <= IterationsBeforeStagnationTest)
        return true;
    if (!grace && state.StagnationCount > StagnationLimit)
        return false;
    CountStagnation(state);
    return true;
}

/// In strong acid or base UpdateFreeH is surer than Newton's step. A redox chain with a calculated pH is left to
/// Newton's step all the same: it moves [H] and the chain's head together, where taking turns would crawl.
bool HydrogenHasOwnUpdate(const Iteration& state) {
    if (!state.Tables.ProtonTotalGiven)
        return false;
    const long double hydrogen = state.FreeConc(HIndex);
    const bool extreme = hydrogen >= 1e-4f || hydrogen <= 1e-10f;
    return extreme && !state.Unknowns[HIndex].MovedBySolid;
}

/// The relative changes of the free concentrations, and then the changes of the solids' amounts, that would close the
/// balances and saturate the present solids if all were linear.
std::optional<Vector> SolveNewtonStep(const Iteration& state, bool holdHydrogen) {
    const int unknowns = static_cast<int>(state.Unknowns.size());
    const int size = unknowns + static_cast<int>(state.PresentSolids.size());
    Matrix jacobian = BalanceDerivatives(state, size);
    Vector shortfall;
    shortfall.reserve(size);
    for (const Unknown& unknown : state.Unknowns)
        shortfall.push_back(state.TargetTotal(unknown.Component) -
                            state.Tables.Components[unknown.Component].CalcTotal);
    for (const PresentSolid& solid : state.PresentSolids) {
        const int row = static_cast<int>(shortfall.size());
        shortfall.push_back(-Ln10 * SaturationIndex(state, solid.Species));
        for (const Term& term : state.Tables.Species[solid.Species].Terms)
            if (const int unknown = state.UnknownOfComponent[term.Component]; unknown != NoIndex)
                jacobian(row, unknown) = jacobian(unknown, row) = term.Coefficient;
    }
    // The other steps must not count on a change of the pH that will not be made.
    if (holdHydrogen) {
        jacobian.ScaleRow(HIndex, 0);
        jacobian(HIndex, HIndex) = 1;
        shortfall[HIndex] = 0;
    }
    return SolveLinear(std::move(jacobian), std::move(shortfall));
}

/// Changes a value by at most the factor `limit`; false when that cut the change short.
bool MoveWithin(long double& value, long double wanted, long double limit) {
    value = std::clamp(wanted, value / limit, value * limit);
    return value == wanted;
}

void UpdateComponent(Iteration& state, const Unknown& unknown, long double relativeChange) {
    CalcComponent& component = state.Tables.Components[unknown.Component];
    const long double wanted = component.FreeConc * (1 + relativeChange);
    if (unknown.MovedBySolid) {
        state.Settled &= MoveWithin(component.FreeConc, wanted, 2);
    } else if (unknown.Component == HIndex) {
        state.Converged &= MoveWithin(component.FreeConc, wanted, 1.25L);
    } else if (wanted <= 0) {
        state.Settled = false;
        component.FreeConc /= 100;
    } else if (wanted > component.GivenTotal * state.CurrentCriterion) {
        state.Settled = false;
        UpdateFreeConcByRatio(state, unknown.Component);
    } else {
        component.FreeConc = wanted;
    }
}

void UpdateUnknowns(Iteration& state, const Vector& changes, bool holdHydrogen) {
    // The solids follow their own Newton step, whatever a ratio step for one of their components does to them.
    Vector amounts;
    for (const PresentSolid& solid : state.PresentSolids)
        amounts.push_back(state.Tables.Species[solid.Species].Conc);

    for (std::size_t unknown = holdHydrogen ? 1 : 0; unknown < state.Unknowns.size(); ++unknown)
        UpdateComponent(state, state.Unknowns[unknown], changes[unknown]);

    for (std::size_t place = 0; place < amounts.size(); ++place) {
        PresentSolid& solid = state.PresentSolids[place];
        const long double wanted = amounts[place] + changes[state.Unknowns.size() + place];
        state.Settled &= MoveWithin(amounts[place], wanted, 1.2L);
        solid.NegativeSteps = wanted <= 0 ? solid.NegativeSteps + 1 : 0;
        const bool dissolves = solid.NegativeSteps >= NegativeStepsToDissolve;
        state.Tables.Species[solid.Species].Conc = dissolves ? 0 : amounts[place];
    }
    DropDissolvedSolids(state);
    if (holdHydrogen)
        UpdateFreeH(state);
}

} // namespace

void TakeIterationStep(Iteration& state) {
    if (DecideNewtonStep(state)) {
        const bool holdHydrogen = HydrogenHasOwnUpdate(state);
        if (const std::optional<Vector> changes = SolveNewtonStep(state, holdHydrogen))
            return UpdateUnknowns(state, *changes, holdHydrogen);
    }
    StepBySuccessiveApproximation(state);
}

bool FreeConcentrationsAreDetermined(const Iteration& state) {
    constexpr long double largestChange = 0.003L; // a little more than the tolerance of the solids allows
    std::optional<Vector> changes = SolveNewtonStep(state, false);
    if (!changes)
        return false;
    changes->resize(state.Unknowns.size());
    return LargestMagnitude(*changes) < largestChange;
}

} // namespace varnel::engine
