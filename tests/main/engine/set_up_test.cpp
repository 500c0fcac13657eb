#include "main/data/input_consistency.h"
#include "tests/main/engine/audit.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

Calculation Tables(const InputDataSet& input, const Database& database = ShippedDatabase()) {
    Outcome<Calculation, Message> tables = SetUpCalculation(database, input);
    if (!tables)
        throw std::runtime_error(tables.Error().Text);
    return *std::move(tables);
}

/// "-2 H, 1 CO2(g)"
std::string Formula(const Calculation& tables, std::string_view species) {
    std::string text;
    for (const auto [component, coefficient] : SpeciesNamed(tables, species).Terms)
        text += (text.empty() ? "" : ", ") + std::to_string(coefficient) + ' ' + tables.Components[component].Name;
    return text;
}

double LogK(const Calculation& tables, std::string_view species) {
    return static_cast<double>(SpeciesNamed(tables, species).LogK);
}

std::vector<std::string> Names(auto&& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.Name);
    return names;
}

InputDataSet WithRedox(InputDataSet input) {
    input.RedoxIncluded = true;
    return input;
}

InputDataSet WithHumics(InputDataSet input, OrganicModel model, double fractionFulvic = 0.5) {
    input.OrganicIncluded = true;
    input.OrganicModel = model;
    input.HumicInputs[HumicModelIndex(model)] = {10, fractionFulvic};
    return input;
}

Database Variant(const std::function<void(std::vector<Equilibrium>&)>& change) {
    RecordTables records = ShippedDatabase();
    change(records.Equilibria);
    return IndexDatabase(std::move(records), ShippedDatabase().ModelParameters);
}

TEST(SetUp, ListsComponentsInDatabaseOrderAndFreeSpeciesByKind) {
    const Calculation tables =
        Tables(WithRedox(WaterWith({{"Cl", 1e-3}, {"Fe(III)", 1e-6}, {"CO2(g)", 4e-4}, {"HFO-sOH", 1e-6}})));
    EXPECT_THAT(Names(tables.Components), ElementsAre("H", "Fe(II)", "e", "Cl", "HFO-sOH", "CO2(g)"));
    EXPECT_THAT(Names(tables.Species | std::views::take(8)),
                ElementsAre("free H", "free Fe(II)", "free Cl", "free e", "free OH", "free CO3", "free Fe(III)",
                            "free HFO-sOH"));
    EXPECT_EQ(tables.Species[tables.Uses[ComponentIndex("Fe(III)")].Species].Name, "free Fe(III)");
    EXPECT_EQ(GetCalcComponentDisplayName(ShippedDatabase(), tables, 1), "Fe(II) / Fe(III)");
    EXPECT_EQ(GetCalcComponentDisplayName(ShippedDatabase(), tables, 3), "Cl");

    EXPECT_THAT(Names(Tables(WaterWith({})).Species), ElementsAre("free H", "free OH"));
}

TEST(SetUp, AGasReplacesItsLigandAndWithRedoxTheWholeChain) {
    const Calculation tables = Tables(WithRedox(WaterWith({{"Ca", 1e-3}, {"HS", 1}, {"H2S(g)", 1e-6}})));
    EXPECT_THAT(Names(tables.Components), ElementsAre("H", "Ca", "e", "H2S(g)"));
    EXPECT_EQ(Formula(tables, "free HS"), "-1 H, 1 H2S(g)");
    EXPECT_EQ(Formula(tables, "CaSO4"), "-10 H, 1 Ca, -8 e, 1 H2S(g)");
    EXPECT_NEAR(LogK(tables, "free SO4"), -8.01 - 33.66, 1e-9);
}

TEST(SetUp, AChainAddsItsTotalsAndBooksTheProtonsOfEachMember) {
    const Calculation tables =
        Tables(WithRedox(Recipe({{"H", 1e-3}, {"OH", 2e-4}, {"NO3", 1e-4}, {"NH3", 1e-5}, {"CrO4", 1e-6}})));
    EXPECT_NEAR(tables.Components[tables.Uses[ComponentIndex("NO3")].Component].InputValue, 1.1e-4, 1e-18);
    EXPECT_NEAR(tables.Components[HIndex].InputValue, 1e-3 + 9 * 1e-5, 1e-18);
    EXPECT_NEAR(tables.RedoxProtonExcess, 2e-4 + 8 * 1e-6, 1e-18);
}

TEST(SetUp, RefusesWhatCannotBeCalculated) {
    constexpr long double infinite = std::numeric_limits<long double>::infinity();
    const auto changed = [](InputDataSet input, const std::function<void(InputDataSet&)>& change) {
        change(input);
        return input;
    };
    const InputDataSet humic = WithHumics(WaterWith({}), OrganicModel::Model6);
    const std::vector<std::pair<InputDataSet, std::string>> cases{
        {WaterWith({{"Ca", -1e-3}}), "Ca can not be negative"},
        {WaterWith({{"Zn", infinite}}), "Zn is too large"},
        {Recipe({{"H", std::nan("")}}), "H is not a number"},
        {WaterWith({{"H", 0}}), "H can not be zero"},
        {WithRedox(WaterWith({{"e", 0}})), "e can not be zero"},
        {changed(WithRedox(WaterWith({})), [](auto& in) { SetComponent(in, "e", 1, InputType::Total); }), "the pE"},
        {changed(WaterWith({}), [](auto& in) { SetComponent(in, "K", 1, InputType::NotSpecified); }), "for K is not"},
        {changed(humic, [](auto& in) { in.Criterion = std::nan(""); }), "criterion is not a number"},
        {changed(humic, [](auto& in) { in.HumicInputs[0].FractionFulvic = static_cast<double>(infinite); }),
         "acids of Model 5 is too"},
        {changed(humic, [](auto& in) { in.OrganicModel = OrganicModel{5}; }), "Model to use 5 is not a model"},
        {changed(humic, [](auto& in) { in.HumicInputs[1].DocConcentration = -1; }), "DOC can not be negative"},
        {changed(humic, [](auto& in) { in.HumicInputs[1].FractionFulvic = 1.01; }), "between 0 and 1"},
        {changed(humic, [](auto& in) { in.IonicStrengthFixed = true; }), "can not fix ionic strength to zero"},
        {changed(humic, [](auto& in) { in.AdsorptionIncluded = in.AdsorptionLinked = true; }), "linking adsorption"},
        {changed(WaterWith({}),
                 [](auto& in) {
                     SetComponent(in, "Ni", 1e-9, InputType::FreeActivity);
                     in.PrecipitationIncluded = true;
                 }),
         "2 solids (namely Ni(OH)2 (s); NiO (bunsenite) (s))"},
    };
    for (const auto& [input, reason] : cases) {
        const Outcome<Calculation, Message> tables = SetUpCalculation(ShippedDatabase(), input);
        ASSERT_FALSE(tables) << reason;
        EXPECT_THAT(tables.Error().Text, HasSubstr(reason));
    }
    EXPECT_TRUE(SetUpCalculation(ShippedDatabase(), Recipe({{"H", -1e-3}})));
}

TEST(CabanissShuman, ExtrapolatesAlongTheLineThroughAMetalsComplexes) {
    // Two ligands remain: nickel gets the points (2, 3) and (4, 7), zinc two at the same x, and cadmium only one.
    // Lead's line crosses the axis just above 0, where the number takes the exponent form.
    const Database database = Variant([](std::vector<Equilibrium>& equilibria) {
        const auto complex = [](const char* metal, const char* ligand, double logK) {
            return Equilibrium{.Name = std::string(metal) + ligand,
                               .Composition = {{ComponentIndex(metal), 1}, {ComponentIndex(ligand), 1}},
                               .LogK = logK};
        };
        std::erase_if(equilibria, [](const Equilibrium& row) { return row.Type == EquilibriumType::Complex; });
        equilibria.insert(equilibria.begin() + 1,
                          {complex("Cu(II)", "F", 2), complex("Cu(II)", "Cl", 4), complex("Cu(II)", "Br", 4),
                           complex("Ni", "F", 3), complex("Ni", "Cl", 7), complex("Zn", "Cl", 1),
                           complex("Zn", "Br", 2), complex("Cd", "F", 1), complex("Ag", "F", 1), complex("Ag", "Cl", 2),
                           complex("Pb", "F", 1), complex("Pb", "Cl", 2 - 0.01 / 3)});
    });
    InputDataSet input = WaterWith({{"Ni", 1e-6}, {"Zn", 1e-6}, {"Ag", 1e-6}, {"Cd", 1e-6}, {"Pb", 1e-6}});
    input.OrganicIncluded = input.Extrapolate = true;
    input.OrganicModel = OrganicModel::CabanissShuman;
    input.CsParameters = {10, 8e-6, 8e-5};

    const Calculation tables = Tables(input, database);
    EXPECT_THAT(
        tables.ExtrapolationInfo,
        testing::MatchesRegex("Information about the extrapolation:\r\n"
                              "Ni: 2 complexes; slope= 2; intercept=-1; r-squared= 1\r\n"
                              "Pb: 2 complexes; slope=0\\.49833[0-9]*; intercept= 3\\.33[0-9]*E-3; r-squared= 1"));
    EXPECT_THAT(Names(tables.Species | std::views::filter([](const CalcSpecies& species) {
                          return species.Type == SpeciesType::CsExtrapolated || species.Type == SpeciesType::CsComplex;
                      })),
                ElementsAre("Ni-L1", "Ni-L2", "Ni-L3", "Ni-L4", "Ni-L5", "Pb-L1", "Pb-L2", "Pb-L3", "Pb-L4", "Pb-L5"));
    EXPECT_NEAR(LogK(tables, "Ni-L1"), 2 * 3.9 - 1, 1e-9);
    EXPECT_NEAR(LogK(tables, "Ni-L2"), 2 * (1.494 + 13.997) - 1 - 13.997, 1e-9);

    input.CsParameters.ConcentrationOfSites = 0;
    EXPECT_THAT(Names(Calculate(input, database).Components), Not(testing::Contains("L1")));
}

TEST(CabanissShuman, TakesNoSitesWithoutDocOrSitesPerMgCAsTheCheckWarns) {
    const InputDataSet example = ExampleInput("cabaniss-copper");
    InputDataSet plain = example;
    plain.OrganicIncluded = false;
    const Calculation without = Calculate(plain);
    const auto concentrations = [](const Calculation& result) {
        std::vector<std::pair<std::string, long double>> rows;
        for (const CalcSpecies& species : result.Species)
            rows.emplace_back(species.Name, species.Conc);
        return rows;
    };
    ASSERT_LT(SpeciesNamed(Calculate(example), "free Cu(II)").Conc, SpeciesNamed(without, "free Cu(II)").Conc / 10);

    // The stored concentration of sites stays as a file may hold it.
    for (const CabanissShumanInput& parameters :
         std::vector<CabanissShumanInput>{{0, 8e-6, 8e-5}, {10, 0, 8e-5}, {0, 0, 8e-5}, {1e-200, 1e-200, 8e-5}}) {
        InputDataSet input = example;
        input.CsParameters = parameters;
        SCOPED_TRACE(testing::Message() << parameters.ConcentrationOfC << " mg/L C, " << parameters.SitesPerMgC
                                        << " M");
        ASSERT_THAT(CheckInputConsistency(ShippedDatabase(), input).Warnings,
                    HasSubstr("Organic complexation will NOT be included."));
        const Calculation result = Calculate(input);
        EXPECT_EQ(Names(result.Components), Names(without.Components));
        EXPECT_EQ(concentrations(result), concentrations(without));
        EXPECT_EQ(result.Input.CsParameters.ConcentrationOfSites, 0);
    }
}

TEST(HumicSetUp, NamesAndCountsTheSitesOfEachModel) {
    struct Case {
        OrganicModel Model;
        std::size_t Members, Sites;
        std::string Complex, Formula;
    };
    for (const Case& model :
         std::vector<Case>{{OrganicModel::Model5, 32, 20, "NiOH-HA5-bi- 12", "-1 H, 1 Ni, 1 HA5-bi-12a, 1 HA5-bi-12b"},
                           {OrganicModel::Model6, 200, 80, "Ni-HA6-tri-16-C",
                            "1 Ni, 1 HA6-tri-16-C-a, 1 HA6-tri-16-C-b, 1 HA6-tri-16-C-c"},
                           {OrganicModel::Model7, 116, 50, "Ni-HA7-mono-8", "1 Ni, 1 HA7-8"}}) {
        const Calculation plain = Tables(WaterWith({{"Ni", 1e-6}}));
        const Calculation tables = Tables(WithHumics(plain.Input, model.Model, 0));
        EXPECT_FALSE(tables.Acids[Fulvic].Present());
        EXPECT_EQ(tables.Components.size() - plain.Components.size(), model.Members);
        EXPECT_EQ(tables.Species.size() - plain.Species.size(), 2 * model.Members + 2 * model.Sites);
        EXPECT_EQ(Formula(tables, model.Complex), model.Formula);
    }
}

TEST(HumicSetUp, AMetalThatIsARedoxSpeciesCountsOnceInItsChain) {
    const Calculation tables = Tables(WithHumics(WithRedox(WaterWith({{"U(VI)O2", 1e-8}})), OrganicModel::Model7));
    EXPECT_EQ(Formula(tables, "U(IV)-FA7-mono-1"), "4 H, 1 U(VI)O2, 2 e, 1 FA7-1");
    const CalcSpecies& hydroxide = SpeciesNamed(tables, "U(IV)OH-HA7-bi-1-A");
    EXPECT_EQ(tables.Species.at(hydroxide.OrgLink1).Name, "U(IV)OH");
    EXPECT_EQ(tables.Species.at(hydroxide.OrgLink2).Name, "free U(IV)");
}

TEST(HumicSetUp, BindingDoesNotDependOnWhichEquilibriaAreSwitchedOff) {
    const Database database = Variant([](std::vector<Equilibrium>& equilibria) {
        std::erase_if(equilibria, [](const Equilibrium& row) { return row.Name == "ZnOH" || row.Name == "Zn-FA7"; });
    });
    const InputDataSet input =
        WithHumics(WaterWith({{"Na", 1e-3}, {"Cu(II)", 1e-7}, {"Zn", 1e-12}}), OrganicModel::Model7);
    const auto boundPerFree = [](const Calculation& result) {
        return SpeciesNamed(result, "Zn-HA7-mono-1").Conc / SpeciesNamed(result, "free Zn").Conc;
    };
    const Calculation result = Calculate(input, database);
    EXPECT_NEAR(boundPerFree(result) / boundPerFree(Calculate(input)), 1, 0.01);
    EXPECT_THAT(Names(result.Species), Not(testing::Contains("ZnOH-HA7-mono-1")));
}

} // namespace
} // namespace varnel::test
