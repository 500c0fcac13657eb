#include "main/titration/definition_check.h"
#include "main/titration/runner.h"
#include "main/titration/stepping.h"
#include "tests/support/chemistry/chemistry.h"

#include <gmock/gmock.h>

#include <cmath>

namespace varnel {
namespace {

using namespace test;
using enum TitrProperty;
using testing::HasSubstr;

TitrIndepVar Varied(const char* component, Series series, InputType type = InputType::Total) {
    return {series, IndepKind::Component, ComponentIndex(component), type};
}

TitrIndepVar Constituent(const char* component, int coefficient, Series series = {}) {
    return {series, IndepKind::Component, ComponentIndex(component), InputType::Total, OrganicModel::None, coefficient};
}

TitrIndepVar OrganicVar(IndepKind kind, OrganicModel model, Series series) {
    return {series, kind, NoIndex, InputType::Total, model};
}

TitrDepVar FreeIon(const char* component, TitrProperty property = Concentration) {
    return {property, {component, ComponentIndex(component)}};
}

TitrDepVar Complex(const char* name) {
    return {Concentration, {name, NoIndex, EquilibriumIndex(name, EquilibriumType::Complex)}};
}

int Calcite() {
    return EquilibriumIndex("CaCO3 (calcite) (s)", EquilibriumType::Solid);
}

struct Titrated : TitrResults, TitrationReport {};

Titrated Titrate(const TitrationDefinition& definition, const InputDataSet& start,
                 CalculationObserver&& observer = {}) {
    EXPECT_EQ(CheckDefinition(ShippedDatabase(), definition, start).Reason(), "");
    TitrResults results = EmptyResults(ShippedDatabase(), definition);
    TitrationReport report = RunSeries(ShippedDatabase(), definition, start, results, observer);
    return {std::move(results), std::move(report)};
}

Calculation Calculate(const Database& database, const InputDataSet& input) {
    Calculation calculation;
    CalculationObserver observer;
    EXPECT_TRUE(CalculateSpeciation(database, input, calculation, observer).Converged());
    return calculation;
}

/// Every property of the first species and of all components that the wizard would offer.
std::vector<TitrDepVar> ManyVariables(const TitrationDefinition& definition, const InputDataSet& start) {
    const Database& database = ShippedDatabase();
    const Calculation preview = *SetUpCalculation(database, PrimeTitrIndepVarInput(database, definition, start));
    std::vector<TitrDepVar> variables{{IonicStrength}, {NegativeCharge}, {FulvicCharge}, {HumicDonnanVolume}};
    for (const auto& rows : {RecordableSpecies(database, preview), RecordableComponents(database, preview)})
        for (const RecordableSubject& row : rows | std::views::take(300))
            for (const TitrProperty property : row.Properties)
                variables.push_back({property, row.Subject});
    return variables;
}

/// The water of one point, as a user would enter it for a single calculation.
struct Point {
    InputDataSet Input;
    Database Constants;
    int Run = 0;

    void Set(const char* component, long double value) { SetComponent(Input, component, value); }
};

struct SeriesCase {
    const char* Name;
    const char* Water;
    std::function<TitrationDefinition()> Definition;
    std::size_t Runs;
    std::function<void(Point&)> Enter;
};

std::function<TitrationDefinition()> Single(const std::function<TitrIndepVar()>& variable) {
    return [=] { return TitrationDefinition{TitrType::Single, {variable()}}; };
}

const SeriesCase SeriesCases[]{
    {"TotalFromZero", "river", Single([] {
         return Varied("EDTA", {0, 2e-6, true, 1e-6});
     }),
     3, [](Point& p) { p.Set("EDTA", p.Run * 1e-6); }},
    {"TotalClampedAtZero", "river", Single([] {
         return Varied("Ca", {1e-3, 0, true, -7.5e-4});
     }),
     3,
     [](Point& p) {
         p.Set("Ca", std::array{1e-3, 2.5e-4, 0.0}[p.Run]);
     }},
    {"Activity", "river", Single([] {
         return Varied("H", {1e-5, 1e-9, false, 0.01}, InputType::FreeActivity);
     }),
     3, [](Point& p) { p.Set("H", std::pow(10.0, -5 - 2 * p.Run)); }},
    {"ProtonTotalThroughZero", "acetic-acid", Single([] {
         return Varied("H", {0.005, -0.005, true, -0.005});
     }),
     3, [](Point& p) { p.Set("H", 0.005 * (1 - p.Run)); }},
    {"ChainMember", "iron-redox", Single([] {
         return Varied("Fe(III)", {1e-5, 3e-5, true, 1e-5});
     }),
     3, [](Point& p) { p.Set("Fe(III)", (p.Run + 1) * 1e-5); }},
    {"GasOverSolid", "calcite-open", Single([] {
         return Varied("CO2(g)", {1e-3, 10, false, 100}, InputType::PartialPressure);
     }),
     3, [](Point& p) { p.Set("CO2(g)", std::pow(10.0, 2 * p.Run - 3)); }},
    {"Site", "river", Single([] {
         return Varied("HFO-wOH", {0, 2e-4, true, 1e-4});
     }),
     3,
     [](Point& p) {
         p.Set("HFO-wOH", p.Run * 1e-4);
         p.Input.AdsorptionIncluded = true;
     }},
    {"Pe", "iron-redox", Single([] {
         return TitrIndepVar{{-2, 10, true, 6}, IndepKind::Pe};
     }),
     3, [](Point& p) { p.Set("e", std::pow(10.0, 2 - 6 * p.Run)); }},
    {"IonicStrength", "river", Single([] {
         return TitrIndepVar{{0, 0.2, true, 0.1}, IndepKind::IonicStrength};
     }),
     3,
     [](Point& p) {
         p.Input.IonicStrengthFixed = true;
         p.Input.FixedIonicStrength = 0.1 * p.Run;
     }},
    {"LogKOfSolid", "calcite-open", Single([] {
         return TitrIndepVar{{8, 9, true, 0.5}, IndepKind::LogK, Calcite()};
     }),
     3, [](Point& p) { p.Constants.Equilibria[Calcite()].LogK = 8 + 0.5 * p.Run; }},
    {"DocFromZero", "cabaniss-copper", Single([] {
         return OrganicVar(IndepKind::Doc, OrganicModel::Model5, {0, 5, true, 5});
     }),
     2,
     [](Point& p) {
         p.Input.OrganicIncluded = p.Run > 0;
         p.Input.OrganicModel = OrganicModel::Model5;
         p.Input.HumicInputs[0].DocConcentration = 5 * p.Run;
     }},
    {"FulvicFraction", "river-model-7", Single([] {
         return OrganicVar(IndepKind::FulvicFraction, OrganicModel::Model7, {0, 1, true, 0.6});
     }),
     3, [](Point& p) { p.Input.HumicInputs[2].FractionFulvic = std::min(0.6 * p.Run, 1.0); }},
    {"SitesPerMgC", "cabaniss-copper", Single([] {
         return OrganicVar(IndepKind::SitesPerMgC, OrganicModel::CabanissShuman, {1e-6, 4e-6, false, 2});
     }),
     3,
     [](Point& p) {
         p.Input.CsParameters = {10, 1e-6 * (1 << p.Run), 1e-5 * (1 << p.Run)};
     }},
    {"Double", "river",
     [] {
         const int complex = EquilibriumIndex("CaCO3", EquilibriumType::Complex);
         return TitrationDefinition{TitrType::Double,
                                    {{{3, 4, true, 1}, IndepKind::LogK, complex}, Varied("Mg", {0, 2e-3, true, 1e-3})}};
     },
     6,
     [](Point& p) {
         p.Constants.Equilibria[EquilibriumIndex("CaCO3", EquilibriumType::Complex)].LogK = p.Run < 3 ? 3 : 4;
         p.Set("Mg", p.Run % 3 * 1e-3);
     }},
    {"Replace", "river",
     [] {
         return TitrationDefinition{TitrType::Replace,
                                    {Constituent("Ca", 2, {2e-3, 0, true, -1e-3}), Constituent("Na", 1, {5e-4})}};
     },
     3,
     [](Point& p) {
         p.Set("Ca", (2 - p.Run) * 1e-3);
         p.Set("Na", 5e-4 + p.Run * 2e-3);
     }},
    {"Compound", "river",
     [] {
         return TitrationDefinition{TitrType::ChemCorrect,
                                    {Constituent("Na", 2, {1e-3, 4e-3, false, 2}), Constituent("SO4", 1, {2e-4})}};
     },
     3,
     [](Point& p) {
         p.Set("Na", 1e-3 * (1 << p.Run));
         p.Set("SO4", std::array{2e-4, 7e-4, 1.7e-3}[p.Run]);
     }},
    {"TitrantKeepsThePhAndDilutesTheRest", "cabaniss-copper",
     [] {
         return TitrationDefinition{
             TitrType::VolumeChange,
             {{{0.1, 0.3, true, 0.1}, IndepKind::Volume}, Constituent("Ba", 1), Constituent("Cl", 2)},
             {},
             0.01};
     },
     3,
     [](Point& p) {
         const double kept = 1.0 / (1 + p.Run);
         for (const char* name : {"Na", "Mg", "K", "Ca", "Cu(II)", "CO3", "NO3", "SO4"})
             p.Input.Components[ComponentIndex(name)].Value *= kept;
         p.Set("Ba", 0.01 * (1 - kept));
         p.Set("Cl", 5e-4 * kept + 0.02 * (1 - kept));
         p.Input.CsParameters = {10 * kept, 8e-6, 8e-5 * kept};
     }},
    {"TitrantKeepsTheGasPressure", "calcite-open",
     [] {
         return TitrationDefinition{TitrType::VolumeChange,
                                    {{{1, 2, true, 1}, IndepKind::Volume}, Constituent("H", 1), Constituent("Cl", 1)},
                                    {},
                                    0.01};
     },
     2,
     [](Point& p) {
         p.Set("Ca", 0.01 / (1 + p.Run));
         p.Set("OH", 0.02 / (1 + p.Run));
         p.Set("H", 0.005 * p.Run);
         p.Set("Cl", 0.005 * p.Run);
     }},
    {"TitrantDilutesHumicAcids", "river-model-6",
     [] {
         return TitrationDefinition{
             TitrType::VolumeChange,
             {{{1, 1.5, true, 0.25}, IndepKind::Volume}, Constituent("Ca", 1), Constituent("Cl", 2)},
             {},
             0.01};
     },
     3,
     [](Point& p) {
         const double kept = 1 / (1 + 0.25 * p.Run);
         for (const char* name : {"Na", "Mg", "K", "Ni", "Cu(II)", "Zn", "Cd", "Pb", "CO3", "NO3", "SO4"})
             p.Input.Components[ComponentIndex(name)].Value *= kept;
         p.Set("Ca", 1e-3 * kept + 0.01 * (1 - kept));
         p.Set("Cl", 5e-4 * kept + 0.02 * (1 - kept));
         p.Input.HumicInputs[1].DocConcentration = 8 * kept;
     }},
};

class EveryPoint : public testing::TestWithParam<SeriesCase> {};

TEST_P(EveryPoint, EqualsTheSingleCalculationOfItsWater) {
    const InputDataSet start = ExampleInput(GetParam().Water);
    TitrationDefinition definition = GetParam().Definition();
    definition.DepVars = ManyVariables(definition, start);
    const Titrated titration = Titrate(definition, start);
    ASSERT_EQ(titration.Runs.size(), GetParam().Runs);

    for (Point point{start, ShippedDatabase(), 0}; const TitrRun& run : titration.Runs) {
        point.Input = start;
        GetParam().Enter(point);
        const Calculation single = Calculate(point.Constants, point.Input);
        for (std::size_t i = 0; i < definition.DepVars.size(); ++i) {
            const std::optional<double> expected = RecordedValue(point.Constants, single, definition.DepVars[i]);
            const std::string where = titration.DepNames[i] + " in run " + std::to_string(point.Run);
            ASSERT_EQ(run.DepValues[i].has_value(), expected.has_value()) << where;
            // Logarithms, and sums in which terms cancel, can be at zero.
            const TitrProperty property = definition.DepVars[i].Property;
            const double floor = property == SaturationIndex ? 1e-9 : property >= Dissolved ? 1e-15 : 0;
            ASSERT_NEAR(run.DepValues[i].value_or(0), expected.value_or(0),
                        1e-9 * std::abs(expected.value_or(0)) + floor)
                << where;
        }
        ++point.Run;
    }
}

INSTANTIATE_TEST_SUITE_P(Titration, EveryPoint, testing::ValuesIn(SeriesCases),
                         [](const auto& instance) { return instance.param.Name; });

TEST(Titration, CarbonateSpeciesCrossAtTheirPkValues) {
    InputDataSet water = ProgramDefaults(ShippedDatabase());
    SetComponent(water, "CO3", 1e-5);
    water.IonicStrengthFixed = true;
    water.FixedIonicStrength = 1e-7;
    const Titrated titration =
        Titrate({TitrType::Single,
                 {Varied("H", {1e-4, 1e-12, false, std::pow(10, -0.01)}, InputType::FreeActivity)},
                 {Complex("H2CO3"), Complex("HCO3"), FreeIon("CO3")}},
                water);

    ASSERT_EQ(titration.Runs.size(), 801U);
    for (const auto& [acid, pK] : {std::pair(0, 6.35), {1, 10.33}}) {
        const auto past = std::ranges::find_if(
            titration.Runs, [&](const TitrRun& run) { return run.DepValues[acid + 1] > run.DepValues[acid]; });
        EXPECT_NEAR(-std::log10(past->IndepValues[0]) - 0.005, pK, 0.01);
    }
}

TEST(Titration, AceticAcidWithCausticSodaFollowsTheTextbookCurve) {
    const Titrated titration =
        Titrate({TitrType::VolumeChange,
                 {{{0.1, 0.12, true, 0.0005}, IndepKind::Volume}, Constituent("Na", 1), Constituent("OH", 1)},
                 {FreeIon("H", Activity)},
                 0.1},
                ExampleInput("acetic-acid"));

    ASSERT_EQ(titration.Runs.size(), 41U);
    EXPECT_THAT(titration.IndepNames, testing::ElementsAre("Total volume (in litres)"));
    for (const auto& [run, pH] : {std::pair(0, 3.39), {10, 4.73}, {20, 8.32}, {40, 11.87}})
        EXPECT_NEAR(-std::log10(titration.Runs[run].DepValues[0].value()), pH, 0.02);
}

TEST(Titration, RecordsThePhasesOfAComponentPerLitreOfTheWholeWater) {
    const Database& database = ShippedDatabase();
    const Calculation water = Calculate(database, ExampleInput("humic-solids"));
    ASSERT_LT(water.SolutionVolume, 1 - 1e-4);
    const auto value = [&](TitrProperty property) {
        return RecordedValue(database, water, FreeIon("Ca", property)).value();
    };
    EXPECT_NEAR(value(Dissolved) + value(Adsorbed) + value(Precipitated) + value(Organic), value(Total),
                1e-12 * value(Total));
    EXPECT_NEAR(value(FulvicBound) + value(HumicBound), value(Organic), 1e-12 * value(Total));
    EXPECT_NEAR(value(Total) / static_cast<double>(water.Input.Components[ComponentIndex("Ca")].Value), 1, 1e-4);
}

TEST(Titration, FindsEverySpeciesThatItOffersAgain) {
    const Database& database = ShippedDatabase();
    for (const char* name : {"bog-redox", "cabaniss-extrapolated", "river-model-5", "river-model-6", "zinc-metal",
                             "ferric-oxide-surface", "calcite-open"}) {
        const Calculation water = Calculate(database, ExampleInput(name));
        const std::vector<RecordableSubject> rows = RecordableSpecies(database, water);
        for (std::size_t i = 0; i < water.Species.size(); ++i)
            ASSERT_EQ(RecordedValue(database, water, {Concentration, rows[i].Subject}),
                      static_cast<double>(water.Species[i].Conc))
                << rows[i].Subject.Name << " in " << name;
    }
}

TEST(Titration, RecordsTheConcentrationOfABoundSpeciesAsItsActivity) {
    const Database& database = ShippedDatabase();
    for (const auto& [water, name] :
         {std::pair("ferric-oxide-surface", "HFO-sOCu"), {"river-model-6", "Ca-FA6-mono-1"}}) {
        const Calculation calculation = Calculate(database, ExampleInput(water));
        const auto species = std::ranges::find(calculation.Species, std::string(name), &CalcSpecies::Name);
        ASSERT_NE(species, calculation.Species.end()) << name;
        const TitrSubject subject =
            RecordableSpecies(database, calculation)[species - calculation.Species.begin()].Subject;
        EXPECT_EQ(RecordedValue(database, calculation, {Activity, subject}), static_cast<double>(species->Conc))
            << name;
    }
    const Calculation river = Calculate(database, ExampleInput("river"));
    EXPECT_NEAR(*RecordedValue(database, river, FreeIon("Ca", Activity)) /
                    *RecordedValue(database, river, FreeIon("Ca")),
                std::pow(10, 4 * river.DaviesFactor), 1e-12);
}

TEST(Titration, NamesAWholeRedoxChainOnlyWhileRedoxIsIncluded) {
    InputDataSet water = ExampleInput("iron-redox");
    std::vector<TitrDepVar> recorded{FreeIon("Fe(II)", Total), FreeIon("Fe(II)", Activity)};
    for (const char* label : {"total Fe(II) / Fe(III)", "total Fe(II)"}) {
        RenameComponents(ShippedDatabase(), *SetUpCalculation(ShippedDatabase(), water), recorded);
        EXPECT_EQ(GetTitrDepVarName(recorded[0]), label);
        EXPECT_EQ(GetTitrDepVarName(recorded[1]), "{Fe(II)}");
        water.RedoxIncluded = false;
    }
}

TEST(Titration, RecordsASolidThatMayNotPrecipitateOnlyWhileItsComponentsAreThere) {
    const TitrSubject calcite{"calcite", NoIndex, Calcite()};
    const Titrated titration = Titrate({TitrType::Single,
                                        {Varied("Ca", {1e-3, 0, true, -1e-3})},
                                        {{SaturationIndex, calcite},
                                         FreeIon("Ca", Activity),
                                         FreeIon("CO3", Activity),
                                         FreeIon("Ca", Total),
                                         {HumicCharge},
                                         {ConditionalK, calcite}}},
                                       ExampleInput("river"));

    const auto& with = titration.Runs[0].DepValues;
    EXPECT_NEAR(with[0].value_or(NAN), std::log10(with[1].value_or(NAN) * with[2].value_or(NAN)) + 8.48, 1e-6);
    EXPECT_NEAR(with[5].value_or(NAN), 8.2, 0.1);
    EXPECT_THAT(titration.Runs[1].DepValues, testing::ElementsAre(std::nullopt, std::nullopt, testing::Ne(std::nullopt),
                                                                  std::nullopt, std::nullopt, testing::_));
    EXPECT_EQ(titration.LastInput.Components[ComponentIndex("Ca")].Value, 1e-100L);
}

TEST(Titration, ARefusedRunHasNoValuesAndEndsTheSeries) {
    const Titrated titration =
        Titrate({TitrType::Double,
                 {Varied("Na", {1e-3, 2e-3, true, 1e-3}), Varied("H", {1e-7, 0, true, -1e-7}, InputType::FreeActivity)},
                 {{IonicStrength}}},
                ExampleInput("river"));
    ASSERT_EQ(titration.Runs.size(), 2U);
    EXPECT_TRUE(titration.Runs[0].DepValues[0]);
    EXPECT_FALSE(titration.Runs[1].DepValues[0]);
    ASSERT_EQ(titration.Messages.size(), 1U);
    EXPECT_THAT(titration.Messages[0].Text, HasSubstr("stopped at [total Na] = 0.001, {free H +} = 0:"));
}

TEST(Titration, RunsThatDoNotConvergeHaveNoValuesAndAreReportedOnce) {
    // At the first two ionic strengths the activity coefficients are beyond every floating-point type.
    const Titrated titration =
        Titrate({TitrType::Single, {{{2e6, 0, true, -1e6}, IndepKind::IonicStrength}}, {FreeIon("H")}},
                ExampleInput("acetic-acid"));
    ASSERT_EQ(titration.Runs.size(), 3U);
    EXPECT_FALSE(titration.Runs[1].DepValues[0]);
    EXPECT_NEAR(titration.Runs[2].DepValues[0].value_or(NAN), 4.1e-4, 1e-5);
    ASSERT_EQ(titration.Messages.size(), 1U);
    EXPECT_THAT(titration.Messages[0].Text, HasSubstr("2 of 3 runs did not converge"));
}

TEST(Titration, CanBeInterruptedInTheMiddleOfARun) {
    struct Impatient : CalculationObserver {
        void OnIteration(const IterationReport& /*report*/) override { Started = true; }
        bool Interrupted() override { return Started; }
        bool Started = false;
    };
    const Titrated titration = Titrate({TitrType::Single, {Varied("Ca", {1e-3, 2e-3, true, 1e-4})}, {{IonicStrength}}},
                                       ExampleInput("river"), Impatient{});
    EXPECT_TRUE(titration.Interrupted);
    EXPECT_TRUE(titration.Runs.empty());
}

TEST(Titration, AnInterruptionLeavesTheFirstVariableAtItsNextStep) {
    struct StopAfter : CalculationObserver {
        StopAfter(const TitrResults& results, std::size_t runs) : Results(results), Runs(runs) {}
        bool Interrupted() override { return Results.Runs.size() == Runs; }
        const TitrResults& Results;
        std::size_t Runs;
    };
    const TitrIndepVar calcium = Constituent("Ca", 1, {1e-3, 3e-3, true, 1e-3});
    const TitrIndepVar chloride = Constituent("Cl", 2, {1e-3, 3e-3, true, 1e-3});
    const TitrIndepVar volume{{1, 4, true, 1}, IndepKind::Volume};
    const std::vector<std::tuple<TitrationDefinition, std::size_t, double, double>> cases{
        {{TitrType::Single, {calcium}}, 1, 2e-3, 5e-4},
        {{TitrType::Single, {calcium}}, 3, 3e-3, 5e-4},
        {{TitrType::Double, {calcium, chloride}}, 2, 2e-3, 1e-3},
        {{TitrType::Double, {calcium, chloride}}, 7, 3e-3, 2e-3},
        {{TitrType::ChemCorrect, {calcium, chloride}}, 2, 3e-3, 3e-3},
        {{TitrType::VolumeChange, {volume, Constituent("Na", 1)}}, 2, 5e-4, 2.5e-4},
    };
    for (const auto& [definition, runs, ca, cl] : cases) {
        TitrResults results = EmptyResults(ShippedDatabase(), definition);
        StopAfter observer(results, runs);
        const InputDataSet left =
            RunSeries(ShippedDatabase(), definition, ExampleInput("river"), results, observer).LastInput;
        EXPECT_NEAR(static_cast<double>(left.Components[ComponentIndex("Ca")].Value), ca, 1e-12) << runs;
        EXPECT_NEAR(static_cast<double>(left.Components[ComponentIndex("Cl")].Value), cl, 1e-12) << runs;
    }
}

TEST(Titration, UnsoundDefinitionsAreRefusedWithTheirReason) {
    using enum TitrType;
    const Series up{0, 1e-3, true, 1e-4};
    const auto volume = [](double first, double last, double step) {
        return TitrIndepVar{{first, last, true, step}, IndepKind::Volume};
    };
    const std::vector<std::pair<TitrationDefinition, const char*>> cases{
        {{TitrType::Single, {Varied("Ca", {1, 0, true, 0.1})}}, "leads away"},
        {{TitrType::Single, {Varied("Ca", {1, -1, true, -0.1})}}, "[total Ca] can not go below zero"},
        {{TitrType::Single, {Varied("OH", up, InputType::FreeActivity)}}, "only apply total"},
        {{TitrType::Single, {OrganicVar(IndepKind::FulvicFraction, OrganicModel::Model6, {0, 2, true, 1})}}, "above 1"},
        {{TitrType::Single, {Varied("Ca", {0, 1, true, 1e-300})}}, "memory"},
        {{TitrType::Single, {Varied("Ca", {0, 1, true, 1e-5})}, std::vector<TitrDepVar>(100)}, "fewer variables"},
        {{Double, {Varied("Ca", {0, 1, true, 1e-4}), Varied("Mg", {0, 1, true, 1e-4})}}, "memory"},
        {{Double, {Varied("Ca", up), Varied("Ca", up, InputType::FreeActivity)}}, "same as the first"},
        {{Double,
          {OrganicVar(IndepKind::Doc, OrganicModel::Model5, up),
           OrganicVar(IndepKind::FulvicFraction, OrganicModel::Model6, up)}},
         "different organic models"},
        {{Replace, {Constituent("Ca", 2, up), Constituent("Ca", 2)}}, "itself"},
        {{Replace, {Constituent("Ca", 2, up), Constituent("Cl", 1)}}, "only be replaced with a cation"},
        {{Replace, {Constituent("Cl", 1, up), Constituent("NH3", 0)}}, "NH3 has no charge"},
        {{Replace, {Constituent("Ca", 2, up), Constituent("Na", 1, {1e-3})}}, "[total Na] can not go below zero"},
        {{ChemCorrect, Constituents({{ComponentIndex("Na"), 1}, {ComponentIndex("Na"), -1}})}, "coefficient"},
        {{ChemCorrect, {Constituent("Na", 40000, up)}}, "coefficient"},
        {{VolumeChange, {volume(0, 1, 0.1), Constituent("Na", 1)}}, "above zero"},
        {{VolumeChange, {volume(2, 1, -0.1), Constituent("Na", 1)}}, "above zero"},
        {{VolumeChange, {volume(2, 1, 0.1), Constituent("Na", 1)}}, "smaller"},
        {{VolumeChange, {volume(1, 2, 0.1), Constituent("Na", 1)}, {}, -1}, "titrant"},
        {{VolumeChange, {volume(1, 2, 0.1), Constituent("Na", -1)}, {}, 1}, "[total Na] can not go below zero"},
    };
    const InputDataSet river = ExampleInput("river");
    for (const auto& [definition, reason] : cases)
        EXPECT_THAT(CheckDefinition(ShippedDatabase(), definition, river).Reason(), HasSubstr(reason));
}

} // namespace
} // namespace varnel
