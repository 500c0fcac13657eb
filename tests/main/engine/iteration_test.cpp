#include "main/data/input_file.h"
#include "main/engine/iteration/convergence.h"
#include "main/engine/safeguard/safeguarded_iteration.h"
#include "tests/main/engine/audit.h"
#include "tests/main/engine/random_waters.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// Interrupts after so many iterations.
class Watcher : public CalculationObserver {
public:
    explicit Watcher(int patience = 0) : patience_(patience) {}

    void OnIteration(const IterationReport& report) override { Last = report; }
    void OnSolids(double, const std::vector<std::string>& present) override { Solids = present; }
    bool Interrupted() override { return Last.Iteration == patience_; }

    IterationReport Last;
    std::vector<std::string> Solids;

private:
    int patience_;
};

double Concentration(const Calculation& result, std::string_view species) {
    return static_cast<double>(SpeciesNamed(result, species).Conc);
}

void ExpectSameAnswer(const Calculation& found, const Calculation& wanted) {
    for (std::size_t index = 0; index < wanted.Components.size(); ++index)
        EXPECT_NEAR(found.Components[index].FreeConc / wanted.Components[index].FreeConc, 1, 0.01)
            << wanted.Components[index].Name;
}

struct Sweep {
    std::string Name;
    WaterRange Range;
    OrganicModel Model;
    unsigned FirstSeed, Count;
};

class RandomWaters : public testing::TestWithParam<Sweep> {};

TEST_P(RandomWaters, ConvergeToAnEquilibrium) {
    const Sweep& sweep = GetParam();
    for (unsigned seed = sweep.FirstSeed; seed < sweep.FirstSeed + sweep.Count; ++seed) {
        const InputDataSet input = RandomWater(seed, sweep.Range, sweep.Model);
        SCOPED_TRACE("seed " + std::to_string(seed) + '\n' + FormatInput(ShippedDatabase(), input));
        EXPECT_THAT(Audit(ShippedDatabase(), Calculate(input)), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomWaters,
                         testing::Values(Sweep{"Natural", WaterRange::Natural, OrganicModel::None, 0, 300},
                                         Sweep{"Extreme", WaterRange::Extreme, OrganicModel::None, 1000, 150},
                                         Sweep{"CabanissShuman", WaterRange::Natural, OrganicModel::CabanissShuman,
                                               2000, 60},
                                         Sweep{"Model5", WaterRange::Natural, OrganicModel::Model5, 3000, 40},
                                         Sweep{"ExtremeModel5", WaterRange::Extreme, OrganicModel::Model5, 4000, 30},
                                         Sweep{"Model6", WaterRange::Natural, OrganicModel::Model6, 5000, 15},
                                         Sweep{"Model7", WaterRange::Natural, OrganicModel::Model7, 6000, 25}),
                         [](const auto& sweep) { return sweep.param.Name; });

TEST(Iteration, FindsTheFreeConcentrationsAtAnEquivalencePoint) {
    // In each, nearly all of the totals is one species or solid, so closed balances alone say little of the rest.
    InputDataSet neutralised = Recipe({{"Fe(III)", 0.01L}, {"OH", 0.03L}});
    neutralised.PrecipitationIncluded = true;
    EXPECT_NEAR(Concentration(Calculate(neutralised), "free H"), 1e-7, 2e-9);

    InputDataSet chelated = WaterWith({{"Hg(II)", 1e-4}, {"EDTA", 1e-4}});
    chelated.IonicStrengthFixed = true;
    chelated.FixedIonicStrength = 1.2;
    const Calculation result = Calculate(chelated);
    chelated.Criterion = 1 + 1e-12;
    ExpectSameAnswer(result, Calculate(chelated));
}

TEST(Iteration, ComesDownFromAStartThatOverflows) {
    // At pH 7 and this pE, the hexammine complex starts at more than 1E700 M.
    InputDataSet input = Recipe({{"Cr(III)", 0.01}, {"NO3", 0.03}, {"e", 1e8}});
    input.RedoxIncluded = true;
    EXPECT_THAT(Audit(ShippedDatabase(), Calculate(input)), IsEmpty());
}

TEST(Iteration, BalancesAHumicAcidThatIsPositiveOrShortOfCounterIons) {
    InputDataSet loaded = WaterWith({{"H", 1e-3}, {"U(IV)", 1e-3}, {"Cl", 4e-3}});
    InputDataSet bare = Recipe({});
    for (InputDataSet* input : {&loaded, &bare}) {
        input->OrganicIncluded = true;
        input->HumicInputs[HumicModelIndex(input->OrganicModel)].DocConcentration = 20;
        EXPECT_THAT(Audit(ShippedDatabase(), Calculate(*input)), IsEmpty());
    }
    const Calculation result = Calculate(loaded);
    EXPECT_GT(result.Acids[Fulvic].HumicCharge, 0);
    EXPECT_GT(SpeciesNamed(result, "free Cl").DonnanConc[Fulvic], Concentration(result, "free Cl"));
    EXPECT_EQ(SpeciesNamed(result, "free H").DonnanConc[Fulvic], 0);
}

TEST(Iteration, SettlesTheChargeOfAHumicAcidThatSwingsAboutItsAnswer) {
    // Soft, acid waters under carbon dioxide. While the balances are far from closed, Model 6's charge moves by at most
    // a tenth a step, and here such steps leapt over the charge at which the sites' constants agree and back again,
    // until the ordinary iteration stalled.
    struct Case {
        double Carbon, FulvicFraction, Protons, Pressure;
    };
    for (const auto& [carbon, fulvicFraction, protons, pressure] :
         {Case{3, 0.4, 5e-5, 0.035}, Case{5, 0.3, 1e-4, 0.01}}) {
        InputDataSet input = Recipe({{"H", protons}, {"CO2(g)", pressure}});
        input.OrganicIncluded = true;
        input.OrganicModel = OrganicModel::Model6;
        input.HumicInputs[HumicModelIndex(OrganicModel::Model6)] = {carbon, fulvicFraction};
        SCOPED_TRACE(FormatInput(ShippedDatabase(), input));
        Calculation result;
        CalculationObserver observer;
        const CalculationReport report = CalculateSpeciation(ShippedDatabase(), input, result, observer);
        ASSERT_TRUE(report.Converged());
        EXPECT_FALSE(report.Safeguarded);
        EXPECT_THAT(Audit(ShippedDatabase(), result), IsEmpty());
    }
}

/// Σ z·c·V over the ions in an acid's Donnan layer.
long double ChargeOfLayer(const Calculation& result, Acid acid) {
    long double charge = 0;
    for (const CalcSpecies& species : result.Species)
        if (IsDissolved(species.Type))
            charge += species.Charge * species.DonnanConc[acid] * result.Acids[acid].DonnanVolume;
    return charge;
}

TEST(Iteration, TheIonsOfADonnanLayerMakeUpForTheChargeOfItsAcid) {
    struct Case {
        const char* Salt;
        OrganicModel Model;
        std::vector<std::pair<const char*, double>> Water;
    };
    // In a calcium salt, nearly all of the layer's charge is calcium's, which counts twice.
    for (const auto& [salt, model, water] : std::vector<Case>{
             {"Ca(NO3)2", OrganicModel::Model7, {{"H", 1e-7}, {"Ca", 0.01}, {"NO3", 0.02}, {"Cu(II)", 1e-6}}},
             {"Ca(NO3)2", OrganicModel::Model6, {{"H", 1e-5}, {"Ca", 0.002}, {"NO3", 0.004}, {"Al", 1e-6}}},
             {"NaCl", OrganicModel::Model5, {{"H", 1e-6}, {"Na", 0.05}, {"Cl", 0.05}, {"Pb", 1e-6}}},
             {"MgSO4 and NaCl",
              OrganicModel::Model7,
              {{"H", 1e-8}, {"Mg", 5e-4}, {"SO4", 5e-4}, {"Na", 1e-3}, {"Cl", 1e-3}, {"Cd", 1e-7}}},
         }) {
        SCOPED_TRACE(std::string(salt) + ", Model " + std::to_string(HumicModelIndex(model) + 5));
        InputDataSet input = WaterWith({});
        for (const auto& [name, value] : water)
            SetComponent(input, name, value);
        input.OrganicIncluded = true;
        input.OrganicModel = model;
        input.HumicInputs[HumicModelIndex(model)] = {.DocConcentration = 10, .FractionFulvic = 0.6};
        const Calculation result = Calculate(input);
        for (const Acid acid : Acids) {
            const AcidState& layer = result.Acids[acid];
            ASSERT_GT(layer.DonnanVolume, 0);
            const long double wanted = -layer.HumicCharge * layer.AcidAmount;
            EXPECT_NEAR(ChargeOfLayer(result, acid) / wanted, 1, input.Criterion - 1);
        }
    }
}

TEST(Iteration, AProtonBalanceOfTheWrongSignOrNoNumberDoesNotPass) {
    for (const long double found : {-1e-3L, std::nanl("")}) {
        Calculation tables = *SetUpCalculation(ShippedDatabase(), Recipe({{"H", 1e-3L}}));
        engine::Iteration state(ShippedDatabase(), tables);
        tables.Components[HIndex].CalcTotal = found;
        state.Converged = true;
        engine::TestConvergence(state);
        EXPECT_FALSE(state.Converged);
    }
}

TEST(Iteration, IteratingAgainDoesNotChangeTheAnswer) {
    for (const char* water : {"caustic-soda", "plating-waste", "brine", "nitrification", "humic-ph", "humic-solids"}) {
        SCOPED_TRACE(water);
        const Calculation fresh = Calculate(ExampleInput(water));
        Calculation again = fresh;
        Watcher watcher;
        ASSERT_TRUE(IterateSpeciation(ShippedDatabase(), again, watcher).Converged());
        ExpectSameAnswer(again, fresh);
    }
}

TEST(Iteration, FindsThePhOfAWaterWhoseRedoxChainIsFixedThroughAMember) {
    // At this pE, the chromate of an alkaline water would mean a vast amount of chromium(III) in a neutral one.
    InputDataSet input = WaterWith({{"H", 1e-12}, {"Na", 0.01}, {"e", 0.1}});
    SetComponent(input, "CrO4", 1e-5, InputType::FreeActivity);
    input.RedoxIncluded = true;
    const Calculation atGivenPh = Calculate(input);
    SetComponent(input, "H", atGivenPh.Components[HIndex].CalcTotal, InputType::Total);
    ExpectSameAnswer(Calculate(input), atGivenPh);
}

TEST(Iteration, WarnsOfAnIonicStrengthThatNoWaterHas) {
    // Hydrogen sulfide over an oxic water makes sulfate until the activity coefficients stop it.
    InputDataSet input = WaterWith({{"H2S(g)", 1e-6}, {"e", 1}});
    input.RedoxIncluded = true;
    Calculation result;
    Watcher watcher;
    const CalculationReport report = CalculateSpeciation(ShippedDatabase(), input, result, watcher);
    ASSERT_TRUE(report.Converged());
    EXPECT_THAT(report.Messages.at(0).Text, HasSubstr("ionic strength above 10 M"));
}

TEST(Iteration, TakesTotalsAndConstantsThatWereChangedAfterTheSetUp) {
    Calculation result = Calculate(WaterWith({{"Ca", 1e-6}, {"SO4", 1e-6}}));
    const double before = Concentration(result, "CaSO4");
    result.Components[result.Uses[ComponentIndex("Ca")].Component].InputValue *= 2;
    result.Species[result.SpeciesIndex[EquilibriumIndex("CaSO4", EquilibriumType::Complex)]].LogK += 1;
    Watcher watcher;
    ASSERT_TRUE(IterateSpeciation(ShippedDatabase(), result, watcher).Converged());
    EXPECT_NEAR(Concentration(result, "CaSO4") / before, 20, 0.5);
}

TEST(Iteration, ACriterionOfOneOrBelowIsTakenAsTheTightestThereIs) {
    for (const double criterion : {1.0, 0.5}) {
        for (const char* water : {"river", "nitrification", "calcite-open", "humic-ph"}) {
            InputDataSet input = ExampleInput(water);
            input.Criterion = criterion;
            Calculation result;
            Watcher watcher;
            const CalculationReport report = CalculateSpeciation(ShippedDatabase(), input, result, watcher);
            ASSERT_TRUE(report.Converged()) << water;
            EXPECT_THAT(report.Messages.at(0).Text, HasSubstr("1.000000000001"));
            EXPECT_THAT(Audit(ShippedDatabase(), result), IsEmpty()) << water;
        }
    }
}

TEST(Iteration, FailsWithOneMessageWhenTheEquilibriumOverflows) {
    // Free nitrate, at a pE where that implies 1E400 M of ammonium.
    InputDataSet input = WaterWith({{"e", 1e44}});
    SetComponent(input, "NO3", 1e-3, InputType::FreeActivity);
    input.RedoxIncluded = true;
    Calculation result;
    Watcher watcher;
    const CalculationReport report = CalculateSpeciation(ShippedDatabase(), input, result, watcher);
    EXPECT_EQ(report.End, CalculationEnd::NotConverged);
    ASSERT_EQ(report.Messages.size(), 1);
    EXPECT_THAT(report.Messages[0].Text, testing::AllOf(HasSubstr("that of NO3"), HasSubstr("overflow")));
}

TEST(Iteration, GivesUpWhenItsWorkIsSpent) {
    Calculation tables = *SetUpCalculation(ShippedDatabase(), ExampleInput("sulfidic-sediment"));
    engine::Iteration state(ShippedDatabase(), tables);
    engine::SafeguardedIteration iteration(state);
    EXPECT_EQ(iteration.Advance(1000), engine::SafeguardedIteration::Progress::Failed);
    EXPECT_LT(iteration.Work(), 100'000);
}

TEST(Iteration, ReportsItsProgressAndStopsWhenInterrupted) {
    const InputDataSet input = ExampleInput("sulfate-scale");
    Calculation result;
    Watcher patient;
    ASSERT_TRUE(CalculateSpeciation(ShippedDatabase(), input, result, patient).Converged());
    EXPECT_EQ(patient.Last.Iteration, result.IterationCount);
    EXPECT_LE(patient.Last.WorstRatio, input.Criterion);
    EXPECT_THAT(patient.Solids, testing::UnorderedElementsAre(HasSubstr("gypsum"), HasSubstr("barite")));

    Watcher impatient(2);
    EXPECT_EQ(CalculateSpeciation(ShippedDatabase(), input, result, impatient).End, CalculationEnd::Interrupted);
    EXPECT_EQ(result.IterationCount, 2);
}

} // namespace
} // namespace varnel::test
