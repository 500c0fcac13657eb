#include "main/engine/iteration/iteration.h"

#include "main/engine/iteration/activities.h"
#include "main/engine/iteration/convergence.h"
#include "main/engine/organic/humic_binding.h"
#include "main/engine/set_up/redox.h"

#include <algorithm>

namespace varnel::engine {
namespace {

Phase PhaseOf(SpeciesType type) {
    using enum SpeciesType;
    if (IsDissolved(type))
        return Phase::Dissolved;
    if (type == Electron)
        return Phase::None;
    if (type == Adsorbed)
        return Phase::Adsorbed;
    if (type == Solid || type == RedoxSolid)
        return Phase::Solid;
    if (const std::optional<HumicSpecies> humic = AsHumicSpecies(type); humic && humic->Load != SiteLoad::Empty)
        return humic->Acid == Fulvic ? Phase::OnFulvic : Phase::OnHumic;
    return Phase::Organic;
}

void ListSpecies(Iteration& state) {
    state.Constants.reserve(state.Tables.Species.size());
    for (int index = 0; index < std::ssize(state.Tables.Species); ++index) {
        CalcSpecies& species = state.Tables.Species[index];
        const bool solid = species.Type == SpeciesType::Solid;
        const long double constant = solid || species.LogK == 0 ? 1 : Pow10(species.LogK);
        state.Constants.push_back({PhaseOf(species.Type), constant, constant});
        if (solid) {
            state.Solids.push_back(index);
            species.Conc = 0;
        } else if (species.Type < SpeciesType::Solid) {
            state.MassActionSpecies.push_back(index);
        }
        if (IsDissolved(species.Type))
            state.DissolvedSpecies.push_back(index);
        if (IsRedoxSpecies(species.Type) && state.Tables.ProtonTotalGiven)
            state.RedoxWithProtonTotal = true;
    }
}

void SetStepExponents(Iteration& state) {
    constexpr int largestExponent = 13;
    for (const CalcSpecies& species : state.Tables.Species) {
        if (species.Type != SpeciesType::Complex)
            continue;
        for (const auto [component, coefficient] : species.Terms) {
            int& exponent = state.Steps[component].Exponent;
            exponent = std::clamp(std::abs(coefficient), exponent, largestExponent);
        }
    }
}

void ListUnknowns(Iteration& state) {
    int end = static_cast<int>(state.Tables.Components.size());
    for (const AcidState& acid : state.Tables.Acids)
        if (acid.Present())
            end = std::min(end, acid.FirstSiteComponent);
    for (int component = 0; component < end; ++component) {
        if (state.IsTotal(component)) {
            state.UnknownOfComponent[component] = static_cast<int>(state.Unknowns.size());
            state.Unknowns.push_back({component});
        }
    }
}

bool IsStartingValue(long double value) {
    return std::isnormal(value) && value > 0;
}

void SetInitialEstimates(Iteration& state) {
    for (CalcComponent& component : state.Tables.Components) {
        if (component.InputType == InputType::Total)
            component.GivenTotal = component.InputValue;
        else if (component.ChainMember == NoIndex)
            component.FreeConc = component.InputValue;
    }
    if (!IsStartingValue(state.FreeConc(HIndex))) // neutral water
        state.FreeConc(HIndex) = Pow10(-state.Db.Equilibria[state.Db.WaterEquilibrium].LogK / 2);
    for (const Unknown& unknown : state.Unknowns) {
        CalcComponent& component = state.Tables.Components[unknown.Component];
        if (!IsStartingValue(component.FreeConc))
            component.FreeConc = component.GivenTotal / (component.Type == ComponentType::RedoxSolid ? 1 : 10);
    }
}

long double InitialIonicStrength(const Calculation& calculation) {
    if (calculation.Input.IonicStrengthFixed)
        return calculation.Input.FixedIonicStrength;
    long double estimate = calculation.IonicStrength;
    if (!IsStartingValue(estimate)) {
        estimate = 0;
        // Ten times ½ Σ z²·c, since the free concentrations start at a tenth of the totals.
        for (const CalcComponent& component : calculation.Components)
            if (component.Type == ComponentType::Cation || component.Type == ComponentType::Ligand)
                estimate += 5 * component.Charge * component.Charge * component.FreeConc;
    }
    return estimate > 0 ? std::min(estimate, 0.5L) : 1e-7L;
}

} // namespace

Iteration::Iteration(const Database& database, Calculation& calculation)
    : Db(database), Tables(calculation), Model(calculation.Input.ModelInUse()),
      UnknownOfComponent(calculation.Components.size(), NoIndex), Sums(calculation.Components.size()),
      Steps(calculation.Components.size()) {
    ListSpecies(*this);
    ListUnknowns(*this);
    SetStepExponents(*this);
    SetTargetCriterion(*this);
    SetInitialEstimates(*this);
    SetInitialSiteEstimates(*this);
    Tables.SolutionVolume = 1;
    SetIonicStrength(*this, InitialIonicStrength(Tables));
}

void ForgetStartingValues(Calculation& calculation) {
    calculation.IonicStrength = 0;
    for (CalcComponent& component : calculation.Components)
        component.FreeConc = 0;
    for (CalcSpecies& species : calculation.Species)
        species.DonnanConc = {};
    for (AcidState& acid : calculation.Acids)
        acid.HumicCharge = acid.DonnanFactor = acid.DonnanVolume = 0;
}

} // namespace varnel::engine
