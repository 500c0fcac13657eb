#include "main/engine/iteration/mass_balances.h"

#include "main/engine/iteration/activities.h"
#include "main/engine/organic/donnan_layer.h"
#include "main/engine/organic/humic_binding.h"

#include <algorithm>

namespace varnel::engine {
namespace {

PhaseSums& SumsFor(Iteration& state, const Term& term) {
    return term.Component == HIndex && term.Coefficient < 0 ? state.ProtonAcceptors : state.Sums[term.Component];
}

int Multiplicity(const Term& term) {
    return term.Component == HIndex ? std::abs(term.Coefficient) : term.Coefficient;
}

void SumSpecies(Iteration& state) {
    for (std::size_t index = 0; index < state.Constants.size(); ++index) {
        const CalcSpecies& species = state.Tables.Species[index];
        if (species.Conc == 0)
            continue;
        const Phase phase = state.Constants[index].CountsIn;
        for (const Term& term : species.Terms)
            SumsFor(state, term)[phase] += Multiplicity(term) * species.Conc;
    }
}

void SumDonnanLayer(Iteration& state, Acid acid) {
    for (const int index : state.DissolvedSpecies) {
        const CalcSpecies& species = state.Tables.Species[index];
        const long double amount = state.Tables.Acids[acid].DonnanVolume * species.DonnanConc[acid];
        for (const Term& term : species.Terms)
            SumsFor(state, term).Donnan[acid] += Multiplicity(term) * amount;
    }
}

long double OrganicSum(const PhaseSums& sums) {
    return sums[Phase::Organic] + sums[Phase::OnFulvic] + sums[Phase::OnHumic] + sums.Donnan[Fulvic] +
           sums.Donnan[Humic];
}

/// Inorganic concentrations are per litre of the solution outside the Donnan layers.
void SetTotal(PhaseSums& sums, long double solutionVolume) {
    sums.Total =
        solutionVolume * (sums[Phase::Dissolved] + sums[Phase::Adsorbed] + sums[Phase::Solid]) + OrganicSum(sums);
}

void StoreParts(CalcComponent& component, const PhaseSums& sums, long double solutionVolume) {
    component.DissolvedVol = solutionVolume * sums[Phase::Dissolved];
    component.AdsorbedVol = solutionVolume * sums[Phase::Adsorbed];
    component.SolidVol = solutionVolume * sums[Phase::Solid];
    component.Donnan = sums.Donnan;
    component.OrganicPart = {sums[Phase::OnFulvic], sums[Phase::OnHumic]};
    component.OrganicTotal = OrganicSum(sums);
    component.CalcTotal = sums.Total;
}

PhaseSums ProtonSurplus(const Iteration& state) {
    PhaseSums surplus = state.ProtonDonors();
    for (std::size_t phase = 0; phase < surplus.InPhase.size(); ++phase)
        surplus.InPhase[phase] -= state.ProtonAcceptors.InPhase[phase];
    for (const Acid acid : Acids)
        surplus.Donnan[acid] -= state.ProtonAcceptors.Donnan[acid];
    surplus.Total -= state.ProtonAcceptors.Total;
    return surplus;
}

/// What the species adds to a balance for each unit of its coefficient.
long double AmountInWater(const Iteration& state, int index) {
    const CalcSpecies& species = state.Tables.Species[index];
    if (state.Constants[index].CountsIn >= Phase::Organic)
        return species.Conc;
    long double amount = state.Tables.SolutionVolume * species.Conc;
    for (const Acid acid : Acids)
        if (state.Tables.Acids[acid].Present())
            amount += state.Tables.Acids[acid].DonnanVolume * species.DonnanConc[acid];
    return amount;
}

} // namespace

void CalcMassActionSpecies(Iteration& state) {
    for (const int index : state.MassActionSpecies) {
        CalcSpecies& species = state.Tables.Species[index];
        long double concentration = state.Constants[index].Conditional;
        for (const Term& term : species.Terms)
            concentration *= IntegerPower(state.FreeConc(term.Component), term.Coefficient);
        species.Conc = concentration;
    }
}

void CalcSpeciesConcentrations(Iteration& state) {
    CalcMassActionSpecies(state);
    if (!IsHumicModel(state.Model))
        return;
    CalcHumicSpecies(state);
    CalcDonnanVolumes(state);
    BalanceDonnanLayers(state);
    FillDonnanLayers(state);
}

void CalcMassBalances(Iteration& state) {
    Calculation& tables = state.Tables;
    std::ranges::fill(state.Sums, PhaseSums{});
    state.ProtonAcceptors = {};
    SumSpecies(state);
    for (const Acid acid : Acids)
        if (tables.Acids[acid].Present())
            SumDonnanLayer(state, acid);

    SetTotal(state.ProtonAcceptors, tables.SolutionVolume);
    for (PhaseSums& sums : state.Sums)
        SetTotal(sums, tables.SolutionVolume);
    StoreParts(tables.Components[HIndex], ProtonSurplus(state), tables.SolutionVolume);
    for (std::size_t component = HIndex + 1; component < state.Sums.size(); ++component)
        if (tables.Components[component].Type != ComponentType::Electron)
            StoreParts(tables.Components[component], state.Sums[component], tables.SolutionVolume);
}

void AddSpeciesDerivatives(const Iteration& state, const Stoichiometry& terms, long double amount,
                           Matrix& derivatives) {
    for (const Term& a : terms) {
        const int row = state.UnknownOfComponent[a.Component];
        if (row == NoIndex)
            continue;
        for (const Term& b : terms)
            if (const int column = state.UnknownOfComponent[b.Component]; column != NoIndex)
                derivatives(row, column) += a.Coefficient * b.Coefficient * amount;
    }
}

Matrix BalanceDerivatives(const Iteration& state, int size) {
    Matrix derivatives(size, size);
    for (const int index : state.MassActionSpecies)
        AddSpeciesDerivatives(state, state.Tables.Species[index].Terms, AmountInWater(state, index), derivatives);
    AddSiteDerivatives(state, derivatives);
    return derivatives;
}

void CalcEndTotals(Iteration& state) {
    Calculation& tables = state.Tables;
    tables.CalculatedIonicStrength = CalcIonicStrength(state);
    long double cations = 0, anions = 0;
    for (const int index : state.DissolvedSpecies) {
        const CalcSpecies& species = tables.Species[index];
        (species.Charge > 0 ? cations : anions) += std::abs(species.Charge) * species.Conc;
    }
    tables.CationChargeSum = static_cast<double>(cations);
    tables.AnionChargeSum = static_cast<double>(anions);

    // For a site, only what metals occupy is reported as its acid's part; the protonated rest is just organic.
    for (const Acid acid : Acids)
        for (int member = 0; member < SiteMemberCount(state, acid); ++member)
            tables.Components[tables.Acids[acid].FirstSiteComponent + member].OrganicPart[acid] =
                BoundToMetals(state, acid, member);
}

} // namespace varnel::engine
