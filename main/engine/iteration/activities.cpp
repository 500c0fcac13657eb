#include "main/engine/iteration/activities.h"

#include <algorithm>

namespace varnel::engine {
namespace {

constexpr long double DaviesA = -0.5079L; // for water at 25 °C

/// log10 of the activity coefficient of a singly charged ion.
long double DaviesTerm(long double ionicStrength) {
    const long double root = std::sqrt(ionicStrength);
    return DaviesA * (root / (1 + root) - 0.3f * ionicStrength);
}

/// A component's own free species is its free concentration, whatever the ionic strength.
bool IsComponentItself(const Calculation& calculation, const CalcSpecies& species) {
    return species.DbComponent != NoIndex && calculation.Uses[species.DbComponent].Component != NoIndex;
}

long double ActivityCoefficient(const Calculation& calculation, int charge) {
    return Pow10(charge * charge * calculation.DaviesFactor);
}

/// The free concentration of the chain's head at which the member has its given value.
long double FreeConcOfChain(const Iteration& state, int component) {
    const CalcComponent& chain = state.Tables.Components[component];
    const int species = state.Tables.Uses[chain.ChainMember].Species;
    const CalcSpecies& member = state.Tables.Species[species];
    long double head = chain.InputValue / state.Constants[species].Conditional;
    if (chain.InputType == InputType::ChainMemberActivity)
        head /= ActivityCoefficient(state.Tables, member.Charge);
    for (const Term& term : member.Terms)
        if (term.Component != component)
            head /= IntegerPower(state.FreeConc(term.Component), term.Coefficient);
    return head;
}

} // namespace

long double CalcIonicStrength(const Iteration& state) {
    long double sum = 0;
    for (const int index : state.DissolvedSpecies) {
        const CalcSpecies& species = state.Tables.Species[index];
        sum += species.Charge * species.Charge * species.Conc;
    }
    return sum / 2;
}

void SetIonicStrength(Iteration& state, long double ionicStrength) {
    Calculation& tables = state.Tables;
    tables.IonicStrength = ionicStrength;
    tables.DaviesFactor = DaviesTerm(ionicStrength);
    const long double coefficient = ActivityCoefficient(tables, 1);
    for (const int index : state.MassActionSpecies) {
        CalcSpecies& species = tables.Species[index];
        if (IsComponentItself(tables, species))
            continue;
        species.CondLogK = species.LogK + species.DaviesCoef * tables.DaviesFactor;
        SpeciesConstant& constant = state.Constants[index];
        constant.Conditional = constant.Intrinsic * IntegerPower(coefficient, species.DaviesCoef);
    }
    for (const int index : state.Solids) {
        CalcSpecies& solid = tables.Species[index];
        solid.CondLogK = solid.LogK + solid.DaviesCoef * tables.DaviesFactor;
    }
}

void UpdateIonicStrength(Iteration& state) {
    if (state.Tables.Input.IonicStrengthFixed)
        return;
    const long double old = state.Tables.IonicStrength;
    const double closeEnough = old > 1 ? state.CurrentCriterion : 1.1f;
    if (state.Tables.IterationCount == 1 || state.WorstRatio > closeEnough) {
        state.Settled = false;
        return;
    }

    const long double fresh = CalcIonicStrength(state);
    Oscillation& swing = state.IonicSwing;
    if (swing.Reverses(fresh - old))
        swing.Damping = std::min(swing.Damping + 1, 25.0L);
    if (fresh > 1)
        swing.Damping = std::max(swing.Damping, 1.0L);
    SetIonicStrength(state, swing.Damped(old, fresh));
    state.Settled &= IsRelativelyEqual(old, state.Tables.IonicStrength, state.TargetCriterion);
}

void SetFreeFromActivity(Iteration& state) {
    std::vector<CalcComponent>& components = state.Tables.Components;
    for (CalcComponent& component : components)
        if (component.InputType == InputType::FreeActivity)
            component.FreeConc = component.InputValue / ActivityCoefficient(state.Tables, component.Charge);

    for (int chain = 0; chain < std::ssize(components); ++chain) {
        if (components[chain].ChainMember == NoIndex)
            continue;
        const long double old = std::exchange(components[chain].FreeConc, FreeConcOfChain(state, chain));
        state.Settled &= IsRelativelyEqual(old, components[chain].FreeConc, state.CurrentCriterion);
    }
}

} // namespace varnel::engine
