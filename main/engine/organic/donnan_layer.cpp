#include "main/engine/organic/donnan_layer.h"

namespace varnel::engine {
namespace {

constexpr long double Avogadro = 6.0221415e23L;
/// The Debye length at an ionic strength of 1 mol/L, in m.
constexpr long double UnitDebyeLength = 3.03934514937934e-10L;

/// L/L: a shell of one Debye length around each molecule, which shrinks away as the molecule loses its charge.
long double UnlimitedVolume(const AcidState& acid, const AcidParameters& parameters, long double ionicStrength) {
    if (!acid.Present())
        return 0;
    const long double outerRadius = parameters.Radius + UnitDebyeLength / std::sqrt(ionicStrength);
    const long double shell =
        4 * std::numbers::pi_v<long double> / 3 * (IntegerPower(outerRadius, 3) - IntegerPower(parameters.Radius, 3));
    const long double litresPerGram = 1000 * shell * Avogadro / parameters.MolWeight;
    const long double weightedCharge = parameters.DonnanChargeWeight * std::abs(acid.HumicCharge);
    return acid.AcidAmount * litresPerGram * weightedCharge / (1 + weightedCharge);
}

/// The concentration of the acid's counter-ions in solution, by the size of their charge.
Vector CounterIonsByCharge(const Iteration& state, const AcidState& acid) {
    Vector sums;
    for (const int index : state.DissolvedSpecies) {
        const CalcSpecies& species = state.Tables.Species[index];
        if (species.Charge * acid.HumicCharge >= 0)
            continue;
        const std::size_t size = std::abs(species.Charge);
        if (size >= sums.size())
            sums.resize(size + 1);
        sums[size] += species.Conc;
    }
    return sums;
}

} // namespace

void CalcDonnanVolumes(Iteration& state) {
    Calculation& tables = state.Tables;
    const PerAcid<AcidParameters>& parameters = state.Db.ModelParameters[HumicModelIndex(state.Model)];
    PerAcid<long double> volumes{};
    for (const Acid acid : Acids)
        volumes[acid] = UnlimitedVolume(tables.Acids[acid], parameters[acid], tables.IonicStrength);
    // In dilute water the layers would overlap, so together they approach a largest volume.
    const long double overlap = 1 + (volumes[Fulvic] + volumes[Humic]) / parameters[Fulvic].MaxDonnanVolume;
    for (const Acid acid : Acids)
        tables.Acids[acid].DonnanVolume = static_cast<double>(volumes[acid] / overlap);
    tables.SolutionVolume = 1 - tables.Acids[Fulvic].DonnanVolume - tables.Acids[Humic].DonnanVolume;
}

std::optional<long double> BalancedDonnanFactor(const Iteration& state, Acid acid) {
    const AcidState& layer = state.Tables.Acids[acid];
    if (!(layer.DonnanVolume > 0))
        return std::nullopt;
    const Vector counterIons = CounterIonsByCharge(state, layer);
    const long double wanted = layer.AcidAmount * std::abs(layer.HumicCharge) / layer.DonnanVolume;

    // Newton's method on ln Σ against ln R, a convex curve with a slope of at least 1: it converges from any start.
    long double factor = std::isnormal(layer.DonnanFactor) ? layer.DonnanFactor : 10;
    for (int step = 0; step < 50; ++step) {
        long double heldCharge = 0, slope = 0; // Σ |z|·R^|z|·c and its derivative against ln R
        for (int size = 1; size < std::ssize(counterIons); ++size) {
            const long double charge = size * IntegerPower(factor, size) * counterIons[size];
            heldCharge += charge;
            slope += size * charge;
        }
        if (!std::isnormal(heldCharge))
            return std::nullopt;
        const long double change = std::log(wanted / heldCharge) * heldCharge / slope;
        factor *= std::exp(change);
        if (std::abs(change) < 1e-9L) // what is left is its square
            break;
    }
    return factor;
}

void BalanceDonnanLayers(Iteration& state) {
    for (const Acid acid : Acids) {
        AcidState& layer = state.Tables.Acids[acid];
        if (const std::optional<long double> factor = BalancedDonnanFactor(state, acid))
            layer.DonnanFactor = static_cast<double>(*factor);
        else
            state.Tables.SolutionVolume += std::exchange(layer.DonnanVolume, 0);
    }
}

void FillDonnanLayers(Iteration& state) {
    for (const Acid acid : Acids) {
        const AcidState& layer = state.Tables.Acids[acid];
        for (const int index : state.DissolvedSpecies) {
            CalcSpecies& species = state.Tables.Species[index];
            const bool admitted = layer.DonnanVolume > 0 && species.Charge * layer.HumicCharge <= 0;
            species.DonnanConc[acid] =
                admitted ? IntegerPower(layer.DonnanFactor, std::abs(species.Charge)) * species.Conc : 0;
        }
    }
}

} // namespace varnel::engine
