#include "main/engine/iteration/solids.h"

#include "main/engine/iteration/solid_basis.h"
#include "main/engine/set_up/tables.h"

#include <algorithm>

namespace varnel::engine {
namespace {

/// Estimates what forming (x > 0) or dissolving (x < 0) x mol/L of a solid does to the solution, on the assumption that
/// the free share of each dissolved component stays as it is.
class SolidChange {
public:
    SolidChange(Iteration& state, int solid) : state_(state), solid_(solid) {
        for (const Term& term : state.Tables.Species[solid].Terms) {
            // A solid that lacks protons draws on the acceptors, as a hydroxide does.
            const bool acceptor = term.Component == HIndex && term.Coefficient < 0;
            const long double dissolved =
                (acceptor ? state.ProtonAcceptors : state.Sums[term.Component])[Phase::Dissolved];
            if (state.IsTotal(term.Component) && dissolved > 0 && (term.Coefficient > 0 || acceptor))
                supplies_.push_back({std::abs(term.Coefficient), dissolved});
        }
    }

    /// The change that saturates the solution, but no more dissolution than there is solid.
    long double ToSaturation() const;
    /// Moves the free concentrations by `share` of what the change would do to them.
    void Apply(long double change, long double share) const;

private:
    struct Supply {
        int Coefficient;
        long double Dissolved;
    };

    /// How the saturation index responds.
    long double Effect(long double change) const {
        long double factor = 1;
        for (const auto [coefficient, dissolved] : supplies_)
            factor *= IntegerPower(1 - change * coefficient / dissolved, coefficient);
        return std::log10(factor);
    }

    Iteration& state_;
    int solid_;
    std::vector<Supply> supplies_;
};

long double SolidChange::ToSaturation() const {
    const long double index = SaturationIndex(state_, solid_);
    long double tooLittle = index > 0 ? 0 : -state_.Tables.Species[solid_].Conc;
    if (supplies_.empty() || index + Effect(tooLittle) < 0)
        return tooLittle;

    const auto exhaustion = [](const Supply& supply) { return supply.Dissolved / supply.Coefficient; };
    long double tooMuch = index > 0 ? exhaustion(std::ranges::min(supplies_, {}, exhaustion)) : 0;
    // More halvings would leave less in solution than can be told from nothing.
    for (int halving = 0; halving < 60; ++halving) {
        const long double change = (tooLittle + tooMuch) / 2;
        const long double remaining = index + Effect(change);
        if (std::abs(remaining) < SolidsTolerance)
            return change;
        (remaining > 0 ? tooLittle : tooMuch) = change;
    }
    return tooLittle;
}

void SolidChange::Apply(long double change, long double share) const {
    for (const auto [component, coefficient] : state_.Tables.Species[solid_].Terms) {
        const long double dissolved = state_.Sums[component][Phase::Dissolved];
        const int unknown = state_.UnknownOfComponent[component];
        if (unknown == NoIndex || dissolved == 0)
            continue;
        if (const long double factor = 1 - share * change * coefficient / dissolved; factor > 0)
            state_.FreeConc(component) *= factor;
        state_.Unknowns[unknown].MovedBySolid = true;
    }
}

/// Half steps, since the estimate ignores all other solids. The newest solid shrinks by its deviation and does not
/// vanish, or it would be the next to be added again.
void AdjustSolidAmount(Iteration& state, const SolidFault& fault) {
    const SolidChange estimate(state, fault.Species);
    long double& amount = state.Tables.Species[fault.Species].Conc;
    long double change = estimate.ToSaturation();
    const bool allDissolves = amount + change == 0;
    if (change < 0 && fault.Species == state.LastAddedSolid) {
        const long double old = std::exchange(amount, amount / fault.Deviation);
        if (allDissolves)
            change = 2 * (amount - old);
    } else {
        amount = allDissolves ? 0 : amount + change / 2;
    }
    estimate.Apply(change, 0.5L);
    DropDissolvedSolids(state);
}

/// A polymorph of a present solid, or any combination of present ones, cannot be saturated together with them all, and
/// would make the Jacobian singular. It takes the place of one. False when the solid is independent.
bool ReplaceDependentSolid(Iteration& state, int solid) {
    std::vector<int> present;
    Vector amounts;
    for (const PresentSolid& other : state.PresentSolids) {
        present.push_back(other.Species);
        amounts.push_back(state.Tables.Species[other.Species].Conc);
    }
    const std::optional<Vector> combination = SolidBasis(state, present).AsCombination(state, solid);
    if (!combination)
        return false;
    if (const int replaced = ExchangeSolids(amounts, *combination); replaced != NoIndex)
        state.Tables.Species[std::exchange(present[replaced], solid)].Conc = 0;
    for (std::size_t place = 0; place < present.size(); ++place)
        state.Tables.Species[present[place]].Conc = amounts[place];
    return true;
}

void AddSolidPhase(Iteration& state, int solid) {
    if (!ReplaceDependentSolid(state, solid)) {
        const SolidChange estimate(state, solid);
        const long double amount = estimate.ToSaturation();
        estimate.Apply(amount, 1);
        state.Tables.Species[solid].Conc = amount;
    }
    state.PresentSolids.push_back({solid});
    DropDissolvedSolids(state);
    state.LastAddedSolid = solid;
    state.NewtonGrace = state.Tables.ProtonTotalGiven ? 10 : 4;
}

bool ShareAComponent(const CalcSpecies& a, const CalcSpecies& b) {
    return std::ranges::any_of(a.Terms, [&](const Term& term) { return CoefficientOf(b.Terms, term.Component) != 0; });
}

} // namespace

long double SaturationIndex(const Iteration& state, int solid) {
    const CalcSpecies& species = state.Tables.Species[solid];
    long double index = species.CondLogK;
    for (const Term& term : species.Terms)
        index += term.Coefficient * std::log10(state.FreeConc(term.Component));
    return index;
}

SolidsSurvey SurveySolids(const Iteration& state, long double tolerance) {
    SolidsSurvey survey;
    for (const int solid : state.Solids) {
        const CalcSpecies& species = state.Tables.Species[solid];
        const bool present = species.Conc > 0;
        const long double index = SaturationIndex(state, solid);
        if ((present ? std::abs(index) : index) < tolerance)
            continue;
        const long double deviation = Pow10(std::abs(index) / SolidWeight(state.Tables, species));
        SolidFault& worst = present ? survey.WorstPresent : survey.WorstAbsent;
        if (worst.Species == NoIndex || deviation > worst.Deviation)
            worst = {solid, deviation};
    }
    return survey;
}

void CorrectSolids(Iteration& state, const SolidsSurvey& survey) {
    const int present = survey.WorstPresent.Species;
    const int absent = survey.WorstAbsent.Species;
    if (present != NoIndex)
        AdjustSolidAmount(state, survey.WorstPresent);
    if (absent == NoIndex)
        return;
    if (present == NoIndex || !ShareAComponent(state.Tables.Species[present], state.Tables.Species[absent]))
        AddSolidPhase(state, absent);
}

void DropDissolvedSolids(Iteration& state) {
    std::erase_if(state.PresentSolids,
                  [&](const PresentSolid& solid) { return state.Tables.Species[solid.Species].Conc == 0; });
}

} // namespace varnel::engine
