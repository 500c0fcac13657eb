#include "main/engine/iteration/ratio_step.h"

#include "main/engine/iteration/convergence.h"
#include "main/engine/organic/humic_binding.h"

#include <algorithm>

namespace varnel::engine {
namespace {

void ScaleSolidsOf(Iteration& state, int component, long double ratio) {
    const bool overdrawn = state.Sums[component][Phase::Solid] > state.Tables.Components[component].InputValue;
    for (const PresentSolid& present : state.PresentSolids) {
        CalcSpecies& solid = state.Tables.Species[present.Species];
        if (CoefficientOf(solid.Terms, component) != 0)
            solid.Conc *= overdrawn ? ratio : std::sqrt(ratio);
    }
}

/// If the donors D rose and the acceptors A fell in proportion to [H], the factor v that closes the balance would be
/// the positive root of D·v − A/v = total.
long double ProtonFactor(long double donors, long double acceptors, long double total) {
    const long double root = std::sqrt(total * total + 4 * donors * acceptors);
    return total >= 0 ? (total + root) / (2 * donors) : 2 * acceptors / (root - total);
}

/// How the donors and the acceptors together followed [H] since its last move, as the power of the change of [H]: 1
/// where they are in proportion to it and to its inverse, less where sites full of protons buffer the pH. Both times
/// the other balances had closed, so their response is part of the measure.
long double ProtonResponse(Iteration& state, long double donors, long double acceptors) {
    ProtonMove& last = state.LastProtonMove;
    const ProtonMove now{true, std::log(state.FreeConc(HIndex)), std::log(donors), std::log(acceptors)};
    const long double moved = now.LnH - last.LnH;
    long double response = 1;
    if (last.Known && std::abs(moved) > 1e-6L) {
        const long double donorPower = (now.LnDonors - last.LnDonors) / moved;
        const long double acceptorPower = (last.LnAcceptors - now.LnAcceptors) / moved;
        const long double mean = (donorPower * donors + acceptorPower * acceptors) / (donors + acceptors);
        if (std::isfinite(mean))
            response = std::clamp(mean, 0.1L, 13.0L);
    }
    last = std::isfinite(now.LnDonors + now.LnAcceptors) ? now : ProtonMove{};
    return response;
}

} // namespace

void UpdateFreeConcByRatio(Iteration& state, int component) {
    CalcComponent& row = state.Tables.Components[component];
    auto& [exponent, swing] = state.Steps[component];
    long double ratio = row.GivenTotal == row.CalcTotal ? 1 : row.GivenTotal / row.CalcTotal;
    if (exponent > 1)
        ratio = std::exp(std::log(ratio) / exponent);
    if (swing.Reverses(ratio - 1) && swing.Damping < 10)
        ++swing.Damping;
    row.FreeConc *= swing.Damped(1, ratio);
    ScaleSolidsOf(state, component, ratio);
}

void UpdateFreeH(Iteration& state) {
    if (state.WorstRatioOther > ProtonWaitsUntil) {
        state.Converged = false;
        return;
    }
    const long double donors = state.ProtonDonors().Total;
    const long double acceptors = state.ProtonAcceptors.Total;
    const bool zeroTotal = ProtonTotalIsZero(state);
    long double factor = ProtonFactor(donors, acceptors, zeroTotal ? 0 : state.TargetTotal(HIndex));
    factor = std::exp(std::log(factor) / ProtonResponse(state, donors, acceptors));
    if (zeroTotal) {
        state.Settled &= IsRelativelyEqual(donors, acceptors, state.CurrentCriterion);
    } else {
        // The smallest step keeps the pH moving, but must itself be within the criterion. A change of [H] by the
        // factor 1 + x moves the balance by about x·(donors + acceptors), which may be far more than x·total.
        const long double share = std::min(1.0L, std::abs(state.TargetTotal(HIndex)) / (donors + acceptors));
        const long double least = 1 + std::min(1e-8L, (state.TargetCriterion - 1) / 10 * share);
        if (IsRelativelyEqual(factor, 1, least))
            factor = factor > 1 ? least : 1 / least;
    }

    Oscillation& swing = state.Steps[HIndex].Swing;
    if (swing.Reverses(factor > 1 ? 1 : -1) && swing.Damping < (zeroTotal ? 5 : 10))
        swing.Damping += 0.1f;
    factor = swing.Damped(1, factor);

    const long double limited = std::clamp(factor, 0.1L, 10.0L);
    state.Converged &= limited == factor;
    state.Settled &= IsRelativelyEqual(limited, 1, state.CurrentCriterion);
    state.FreeConc(HIndex) *= limited;
    // A new pH starts the other balances afresh: how they swung around the old one says nothing about the new.
    if (!IsRelativelyEqual(limited, 1, state.CurrentCriterion))
        for (int component = HIndex + 1; component < std::ssize(state.Steps); ++component)
            state.Steps[component].Swing.Damping = 0;
}

void StepBySuccessiveApproximation(Iteration& state) {
    for (const Unknown& unknown : state.Unknowns)
        if (unknown.Component != HIndex)
            UpdateFreeConcByRatio(state, unknown.Component);
    StepHumicSites(state);
    if (state.Tables.ProtonTotalGiven)
        UpdateFreeH(state);
}

} // namespace varnel::engine
