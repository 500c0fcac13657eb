#include "tests/main/engine/random_waters.h"

#include "tests/support/chemistry/chemistry.h"

#include <cmath>
#include <random>

namespace varnel::test {
namespace {

using Names = std::vector<std::string_view>;

class WaterMaker {
public:
    WaterMaker(unsigned seed, WaterRange range) : random_(seed), extreme_(range == WaterRange::Extreme) {}

    InputDataSet Make(OrganicModel model) {
        AddMajorIons();
        AddTraces();
        AddAcidity();
        input_.PrecipitationIncluded = Chance(0.5);
        if (Chance(0.3))
            AddSurface();
        if (model != OrganicModel::None)
            AddOrganicMatter(model);
        if (extreme_)
            AddOddities();
        return input_;
    }

private:
    double Between(double low, double high) { return low + (high - low) * (static_cast<double>(random_()) / 0x1p32); }
    bool Chance(double probability) { return Between(0, 1) < probability; }
    int Count(int low, int high) { return static_cast<int>(Between(low, high + 1)); }
    double Amount(double low, double high) { return low * std::pow(high / low, Between(0, 1)); }
    std::string_view OneOf(const Names& names) { return names[random_() % names.size()]; }
    std::string_view AnyOf(ComponentType type) {
        const IndexRange range = database_.ComponentRange(type) | std::views::drop(1); // neither H nor OH
        return database_.Components[range[Count(0, static_cast<int>(range.size()) - 1)]].Name;
    }
    long double Value(std::string_view name) const { return input_.Components[ComponentIndex(name)].Value; }

    void AddMajorIons() {
        for (const std::string_view ion : {"Na", "K", "Mg", "Ca", "CO3", "NO3", "SO4", "Cl"})
            if (Chance(extreme_ ? 0.6 : 0.9))
                SetComponent(input_, ion, extreme_ ? Amount(1e-6, 0.1) : Amount(5e-5, 1e-2));
        if (extreme_ && Chance(0.2)) {
            const double salt = Amount(0.3, 5);
            SetComponent(input_, "Na", salt);
            SetComponent(input_, "Cl", salt);
        }
    }

    void AddTraces() {
        const Names metals{"Al", "Cr(III)", "Mn(II)", "Fe(II)", "Fe(III)", "Co(II)", "Ni", "Cu(II)",
                           "Zn", "Sr",      "Ag",     "Cd",     "Ba",      "Hg(II)", "Pb", "U(VI)O2"};
        const Names ligands{"F",    "PO4", "NH3",     "H4SiO4",  "H3BO3",     "HS", "AsO4",
                            "EDTA", "NTA", "citrate", "acetate", "glycinate", "CN", "SeO4"};
        for (int count = Count(2, extreme_ ? 12 : 6); count > 0; --count) {
            const std::string_view metal = extreme_ && Chance(0.5) ? AnyOf(ComponentType::Cation) : OneOf(metals);
            SetComponent(input_, metal, extreme_ ? Amount(1e-13, 1e-2) : Amount(1e-9, 1e-4));
        }
        for (int count = Count(0, extreme_ ? 8 : 4); count > 0; --count) {
            const std::string_view ligand = extreme_ && Chance(0.5) ? AnyOf(ComponentType::Ligand) : OneOf(ligands);
            SetComponent(input_, ligand, extreme_ ? Amount(1e-10, 1e-2) : Amount(1e-8, 1e-3));
        }
    }

    void AddAcidity() {
        const double pH = extreme_ ? Between(1, 13) : Between(4, 9.5);
        SetComponent(input_, "H", std::pow(10, -pH));
        const bool calculated = Chance(0.4);
        // At a fixed high pH, a gas would dissolve to tens of moles.
        if ((calculated || pH < 9.5) && Chance(0.3)) {
            SetComponent(input_, "CO3", 0);
            SetComponent(input_, "CO2(g)", Amount(1e-4, pH < 8 ? 0.1 : 1e-3));
        }
        if (calculated) {
            SetComponent(input_, "H", Chance(0.2) ? 0 : Between(0, 2) * (Value("CO3") + 1e-4), InputType::Total);
            SetComponent(input_, "OH", Chance(0.5) ? 0 : Amount(1e-5, extreme_ ? 0.1 : 3e-3));
        }
        input_.RedoxIncluded = Chance(0.4);
        if (input_.RedoxIncluded) // between the reduction and the oxidation of water
            SetComponent(input_, "e", std::pow(10, pH - Between(0, 20.75)));
    }

    void AddSurface() {
        input_.AdsorptionIncluded = true;
        const double weakSites = Amount(1e-6, 1e-2);
        SetComponent(input_, "HFO-wOH", weakSites);
        SetComponent(input_, "HFO-sOH", weakSites / 40);
    }

    void AddOrganicMatter(OrganicModel model) {
        input_.OrganicIncluded = true;
        input_.OrganicModel = model;
        const double carbon = extreme_ ? Amount(0.01, 1000) : Amount(1, 50);
        if (IsHumicModel(model)) {
            input_.HumicInputs[HumicModelIndex(model)] = {carbon, Chance(0.5) ? Between(0, 1) : Count(0, 1)};
        } else {
            input_.CsParameters = {carbon, 8e-6, carbon * 8e-6};
            input_.Extrapolate = Chance(0.5);
        }
    }

    void AddOddities() {
        if (Chance(0.2))
            input_.Criterion = 1 + Amount(1e-11, 1e-5);
        input_.IonicStrengthFixed = Chance(0.15);
        input_.FixedIonicStrength = Amount(1e-5, 2);
        if (Chance(0.15)) { // an equivalence point
            const double both = Amount(1e-6, 1e-2);
            SetComponent(input_, OneOf({"Hg(II)", "Cu(II)", "Pb", "Fe(III)"}), both);
            SetComponent(input_, OneOf({"EDTA", "HS", "PO4"}), both);
        }
        // Beside a free value, some solid nearly always has no total to limit it.
        if (!input_.PrecipitationIncluded && Chance(0.3)) {
            const std::string_view ion = OneOf({"Ca", "Ni", "F", "Cl"});
            const InputType type = Chance(0.5) ? InputType::FreeActivity : InputType::FreeConcentration;
            SetComponent(input_, ion, Amount(1e-12, 1e-8), type);
        }
    }

    std::mt19937 random_;
    bool extreme_;
    const Database& database_ = ShippedDatabase();
    InputDataSet input_ = ProgramDefaults(database_);
};

} // namespace

InputDataSet RandomWater(unsigned seed, WaterRange range, OrganicModel model) {
    return WaterMaker(seed, range).Make(model);
}

} // namespace varnel::test
