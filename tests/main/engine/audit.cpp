#include "tests/main/engine/audit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace varnel::test {
namespace {

constexpr double LogTolerance = 0.001;

long double LogActivity(const Calculation& calculation, int species) {
    const CalcSpecies& form = calculation.Species[species];
    return std::log10(form.Conc) + form.Charge * form.Charge * calculation.DaviesFactor;
}

/// What a species adds to a litre of the whole water.
long double Amount(const Calculation& calculation, const CalcSpecies& species) {
    using enum SpeciesType;
    if (species.Type > Solid || species.Type == CsSite || species.Type == CsComplex || species.Type == CsExtrapolated)
        return species.Conc;
    long double amount = calculation.SolutionVolume * species.Conc;
    for (const Acid acid : Acids)
        amount += calculation.Acids[acid].DonnanVolume * species.DonnanConc[acid];
    return amount;
}

class Auditor {
public:
    Auditor(const Database& database, const Calculation& calculation)
        : database_(database), result_(calculation), tolerance_(std::max(calculation.Input.Criterion - 1, 2e-12)) {}

    std::vector<std::string> Run() {
        for (const CalcSpecies& species : result_.Species)
            if (species.Conc < 0 || !std::isfinite(species.Conc))
                breaches_.push_back("no amount: " + species.Name);
        CheckTotals();
        CheckFreeValues();
        CheckIonicStrength();
        for (int equilibrium = 0; equilibrium < std::ssize(database_.Equilibria); ++equilibrium)
            CheckEquilibrium(equilibrium);
        for (const Acid acid : Acids)
            if (result_.Acids[acid].AcidAmount > 0)
                CheckAcid(acid);
        return breaches_;
    }

private:
    void Expect(long double found, long double wanted, long double tolerance, const std::string& what) {
        if (std::abs(found - wanted) <= tolerance)
            return;
        std::ostringstream line;
        line.precision(14);
        line << what << ": " << found << " instead of " << wanted;
        breaches_.push_back(line.str());
    }

    void CheckTotals() {
        std::vector<long double> net(result_.Components.size()), gross(net);
        for (const CalcSpecies& species : result_.Species) {
            for (const auto [component, coefficient] : species.Terms) {
                net[component] += coefficient * Amount(result_, species);
                gross[component] += std::abs(coefficient) * Amount(result_, species);
            }
        }
        for (std::size_t index = 0; index < net.size(); ++index) {
            const CalcComponent& component = result_.Components[index];
            if (component.Type != ComponentType::Electron)
                Expect(component.CalcTotal, net[index], 1e-13 * gross[index], "reported total of " + component.Name);
            if (component.InputType == InputType::Total)
                Expect(net[index], component.InputValue - (index == HIndex ? result_.RedoxProtonExcess : 0),
                       tolerance_ * 1.001 * gross[index], "balance of " + component.Name);
        }
    }

    void CheckFreeValues() {
        for (const CalcComponent& component : result_.Components) {
            if (component.InputType == InputType::Total || component.Type == ComponentType::Gas)
                continue;
            const int given = component.ChainMember != NoIndex ? component.ChainMember : component.DbComponent;
            const int species = result_.Uses[given].Species;
            const bool activity = result_.Input.Components[given].Type == InputType::FreeActivity;
            Expect(activity ? LogActivity(result_, species) : std::log10(result_.Species[species].Conc),
                   std::log10(result_.Input.Components[given].Value), LogTolerance, "free value of " + component.Name);
        }
    }

    void CheckIonicStrength() {
        long double sum = 0;
        for (const CalcSpecies& species : result_.Species)
            if (IsDissolved(species.Type))
                sum += species.Charge * species.Charge * species.Conc / 2;
        Expect(result_.CalculatedIonicStrength, sum, 1e-12 * sum, "reported ionic strength");
        const long double used = result_.Input.IonicStrengthFixed ? result_.Input.FixedIonicStrength : sum;
        const long double root = std::sqrt(used);
        Expect(result_.DaviesFactor, -0.5079 * (root / (1 + root) - 0.3 * used), LogTolerance / 4, "Davies factor");
    }

    void CheckEquilibrium(int index) {
        const Equilibrium& equilibrium = database_.Equilibria[index];
        if (!std::ranges::all_of(equilibrium.Composition,
                                 [&](const Term& term) { return result_.Uses[term.Component].Included; }))
            return;
        const int species = result_.SpeciesIndex[index];
        const auto expectProduct = [&](long double logActivity) {
            Expect(LogProduct(result_, equilibrium), logActivity, LogTolerance, "mass action of " + equilibrium.Name);
        };
        switch (equilibrium.Type) {
        case EquilibriumType::Water:
            return expectProduct(0);
        case EquilibriumType::Complex:
            return expectProduct(LogActivity(result_, species));
        case EquilibriumType::Adsorption: // a surface complex has no activity coefficient
            return result_.Input.AdsorptionIncluded ? expectProduct(std::log10(result_.Species[species].Conc)) : void();
        case EquilibriumType::RedoxCouple:
            return expectProduct(LogActivity(result_, result_.Uses[equilibrium.PartnerComponent].Species));
        case EquilibriumType::GasSolution:
            if (const long double pressure = result_.Input.Components[equilibrium.PartnerComponent].Value; pressure > 0)
                expectProduct(std::log10(pressure));
            return;
        case EquilibriumType::Solid:
            if (result_.Input.PrecipitationIncluded &&
                (result_.Species[species].Conc > 0 || LogProduct(result_, equilibrium) > 0))
                expectProduct(0);
            return;
        case EquilibriumType::Organic:
            return;
        }
    }

    void CheckAcid(Acid acid) {
        const AcidState& state = result_.Acids[acid];
        long double charge = 0, allCharges = 0, layerCharge = 0;
        for (const CalcSpecies& species : result_.Species) {
            if (const auto humic = AsHumicSpecies(species.Type); humic && humic->Acid == acid) {
                charge += species.Charge * species.Conc;
                allCharges += std::abs(species.Charge) * species.Conc;
            }
            if (IsDissolved(species.Type))
                layerCharge += species.Charge * state.DonnanVolume * species.DonnanConc[acid];
        }
        Expect(state.HumicCharge * state.AcidAmount, charge, 1e-3 * allCharges, "humic charge");
        // The layer is electroneutral: its ions make up for the acid's charge.
        if (state.DonnanVolume > 0)
            Expect(layerCharge, -state.HumicCharge * state.AcidAmount, tolerance_ * std::abs(layerCharge),
                   "charge of the Donnan layer");
    }

    const Database& database_;
    const Calculation& result_;
    double tolerance_;
    std::vector<std::string> breaches_;
};

} // namespace

InputDataSet WaterWith(Values values) {
    InputDataSet input = ProgramDefaults(ShippedDatabase());
    for (const auto& [name, value] : values)
        SetComponent(input, name, value);
    return input;
}

InputDataSet Recipe(Values totals) {
    InputDataSet input = WaterWith(totals);
    const bool protonsGiven = std::ranges::count(totals, "H", &Values::value_type::first) > 0;
    SetComponent(input, "H", protonsGiven ? input.Components[ComponentIndex("H")].Value : 0, InputType::Total);
    return input;
}

Calculation Calculate(const InputDataSet& input, const Database& database) {
    Calculation calculation;
    CalculationObserver observer;
    if (const CalculationReport report = CalculateSpeciation(database, input, calculation, observer);
        !report.Converged())
        throw std::runtime_error(report.Messages.at(0).Text);
    return calculation;
}

const CalcSpecies& SpeciesNamed(const Calculation& calculation, std::string_view name) {
    const auto species = std::ranges::find(calculation.Species, name, &CalcSpecies::Name);
    if (species == calculation.Species.end())
        throw std::runtime_error("no species " + std::string(name));
    return *species;
}

double LogProduct(const Calculation& calculation, const Equilibrium& equilibrium) {
    long double sum = equilibrium.LogK;
    for (const auto [component, coefficient] : equilibrium.Composition)
        sum += coefficient * LogActivity(calculation, calculation.Uses[component].Species);
    return static_cast<double>(sum);
}

std::vector<std::string> Audit(const Database& database, const Calculation& calculation) {
    return Auditor(database, calculation).Run();
}

} // namespace varnel::test
