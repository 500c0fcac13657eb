#include "main/engine/organic/electrostatics.h"

#include "main/engine/organic/humic_binding.h"
#include "main/engine/organic/humic_sites.h"

#include <algorithm>

namespace varnel::engine {
namespace {

constexpr long double SmallStep = 1.1f;

/// A correction of a constant, as a logarithm and as a factor.
struct Correction {
    explicit Correction(long double logarithm) : Logarithm(logarithm), Factor(Pow10(logarithm)) {}

    long double Logarithm;
    long double Factor;
};

void Correct(Iteration& state, int species, const Correction& correction) {
    CalcSpecies& row = state.Tables.Species[species];
    row.CondLogK = row.LogK + correction.Logarithm;
    state.Constants[species].Conditional = state.Constants[species].Intrinsic * correction.Factor;
}

/// `attraction` is log10 of the factor for a singly charged cation. The metal's own activity coefficient is already in
/// its activity, and a bound metal has none of its own, so only the attraction of the acid's charge is left.
Correction MetalCorrection(const Iteration& state, int complexCharge, int dentates, long double attraction) {
    if (state.Model == OrganicModel::Model5) // the metal replaces protons
        return Correction(complexCharge * attraction);
    return Correction((complexCharge + dentates) * attraction);
}

void SetConstantsOfAcid(Iteration& state, Acid acid) {
    const AcidState& sites = state.Tables.Acids[acid];
    const long double interaction = state.Db.ModelParameters[HumicModelIndex(state.Model)][acid].ElectrostaticP *
                                    std::log10(state.Tables.IonicStrength);
    const long double attraction = -2 * interaction * sites.HumicCharge / Ln10;

    const Correction proton(attraction + state.Tables.DaviesFactor);
    for (int member = 0, count = SiteMemberCount(state, acid); member < count; ++member)
        Correct(state, sites.FirstProtonSpecies + member, proton);

    for (int species : sites.MetalBlocks) {
        int dentates = 0;
        Correction metal = proton;
        for (const HumicSite& site : SitesOf(state.Model)) {
            if (site.Dentates() != std::exchange(dentates, site.Dentates()))
                metal = MetalCorrection(state, state.Tables.Species[species].Charge, dentates, attraction);
            Correct(state, species++, metal);
        }
    }
}

/// At most a tenth away from the old value.
long double SmallStepTowards(long double old, long double fresh) {
    const auto [low, high] = std::minmax({old / SmallStep, old * SmallStep});
    return std::clamp(fresh, low, high);
}

/// The charge enters the constants through an exponential, so an undamped update swings ever more widely.
long double DampChargeStep(Iteration& state, Acid acid, long double old, long double fresh) {
    bool& started = state.Charges[acid].Started;
    auto& swing = state.Charges[acid].Swing;
    state.Settled &= started && IsRelativelyEqual(old, fresh, state.TargetCriterion);
    const auto dampMore = [&swing](long double step) { swing.Damping += swing.Damping < 5 ? step : 0; };
    if (!std::exchange(started, true)) {
        swing.Reverses(fresh - old);
        return SmallStepTowards(old, fresh);
    }
    if (state.WorstRatio > 10) {
        // Far from the answer the charge moves by a tenth at most. Where its constants respond more steeply than
        // that, such steps leap over the answer and back again, and only damping finds it.
        if (swing.Reverses(fresh - old))
            dampMore(0.5L);
        return swing.Damped(old, SmallStepTowards(old, fresh));
    }

    if (old * fresh <= 0) {
        dampMore(0.5L);
        return (10 * old + fresh) / 11;
    }
    if (!IsRelativelyEqual(old, fresh, 2)) {
        dampMore(0.5L);
        const long double weight = std::min(swing.Damping, 3.0L);
        return (weight * old + fresh) / (1 + weight);
    }
    if (swing.Reverses(fresh - old))
        dampMore(IsRelativelyEqual(old, fresh, SmallStep) ? 0.05L : 0.5L);
    return swing.Damped(old, fresh);
}

/// Before there are any species: a guess from the most acidic site.
long double InitialCharge(const Iteration& state, Acid acid) {
    return std::max<long double>(-1000 * state.FreeConc(state.Tables.Acids[acid].FirstSiteComponent), -0.01f);
}

} // namespace

long double CalcHumicCharge(const Iteration& state, Acid acid) {
    const AcidState& sites = state.Tables.Acids[acid];
    const std::span<const CalcSpecies> species = state.Tables.Species;
    long double charge = 0;
    const auto add = [&](int first, std::size_t count) {
        for (const CalcSpecies& form : species.subspan(first, count))
            charge += form.Charge * form.Conc;
    };
    add(sites.FirstSiteSpecies, SiteMemberCount(state, acid));
    for (const int block : sites.MetalBlocks)
        add(block, SitesOf(state.Model).size());
    return charge / sites.AcidAmount;
}

void SetHumicConstants(Iteration& state) {
    for (const Acid acid : Acids)
        if (state.Tables.Acids[acid].Present())
            SetConstantsOfAcid(state, acid);
}

void UpdateHumicElectrostatics(Iteration& state) {
    for (const Acid acid : Acids) {
        AcidState& sites = state.Tables.Acids[acid];
        if (!sites.Present())
            continue;
        const bool first = state.Tables.IterationCount == 1;
        state.Settled &= !first;
        sites.HumicCharge =
            static_cast<double>(first ? InitialCharge(state, acid)
                                      : DampChargeStep(state, acid, sites.HumicCharge, CalcHumicCharge(state, acid)));
    }
    SetHumicConstants(state);
}

} // namespace varnel::engine
