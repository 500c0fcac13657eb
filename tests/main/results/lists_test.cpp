#include "common/platform/setting_keys.h"
#include "main/results/result_rows.h"
#include "tests/main/results/fixtures.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

constexpr int Copper = 1;
constexpr int Chloride = 2;

TEST(OutputOptions, FollowTheSettingsOnlyWhileTheyAreRemembered) {
    SettingValues settings(IniFile("[Output]\nOutpDest=Printer;Xml\nOutpUnits=1\nOutpOrder=2\nOutpNumDec=5\n"
                                   "OutpShowAll=-1\nOutpCutOff=.05\nOutpFreeAlways=0"));
    EXPECT_EQ(ReadOutputOptions(settings),
              (OutputOptions{OutputUnit::GramsPerLitre, OutputOrder::Micro, 5, true, 0.05, false}));
    EXPECT_EQ(ReadOutputDestinations(settings),
              (OutputDestinations{.DestScreen = false, .DestPrinter = true, .DestXml = true}));

    settings.SetNumber(keys::RememberOutput, 0);
    EXPECT_EQ(ReadOutputOptions(settings), OutputOptions());
    EXPECT_EQ(ReadOutputDestinations(settings), OutputDestinations());
}

TEST(Lists, DivideAComponentOverItsPhasesAndSpecies) {
    const ResultSet result = SmallResult();
    EXPECT_THAT(SummaryTexts(result, Copper),
                ElementsAre("Dissolved Cu|5.000E-007| M|50.00%", "Adsorbed Cu|2.000E-007| M|20.00%",
                            "Organic bound Cu|3.000E-007| M|30.00%", "Total Cu|1.000E-006| M|100.00%"));
    EXPECT_THAT(DetailTexts(result, Copper),
                ElementsAre("free Cu 2+|4.500E-007| M|45.00%|6.000E-007| M",
                            "CuCl +|5.000E-008| M|5.00%|9.000E-008| M|2.000|1.800|Smith, 1990",
                            "SOCu +|2.000E-007| M|20.00%|||3.000|2.900",
                            "FA-monodentates|2.000E-007| M|20.00%|||||Tipping",
                            "FA-bidentates|5.000E-008| M|5.00%|||||Tipping", "FA-DDL|5.000E-008| M|5.00%|||||Tipping",
                            "Total Cu|1.000E-006| M|100.00%"));
    // Without a given total, the shares are of the calculated one.
    EXPECT_THAT(DetailTexts(result, Chloride), Contains("free Cl -|1.000E-003| M|100.00%|1.800E-003| M"));

    const auto rows = BuildDetailRows(result, Copper, {});
    EXPECT_EQ(rows[0].Species, NoIndex);
    EXPECT_EQ(result.Species[rows[2].Species].Name, "SOCu");
    EXPECT_EQ(rows[2].Colour, RowColour::Adsorbed);
}

TEST(Lists, ShowConstantsAsTheDatabaseWritesTheReaction) {
    EXPECT_THAT(DetailTexts(SmallResult(), HIndex, {.OutpShowAll = true}),
                IsSupersetOf({"free OH -|6.000E-008| M||1.100E-007| M|14.000|13.900|Smith, 1990",
                              "CuOH +|7.500E-021| M||1.000E-020| M|6.000|5.800|Smith, 1990"}));
}

TEST(Lists, FollowTheUnitAndTheDecimals) {
    const std::pair<OutputOptions, const char*> cases[]{
        {{OutputUnit::GramsPerLitre, OutputOrder::Micro, 1}, "free Cu 2+|2.2E+001| µg/L|44.20%|6.0E-001| µM"},
        {{OutputUnit::MolPerLitre, OutputOrder::Nano, 0}, "free Cu 2+|4E+002| nM|44.20%|6E+002| nM"},
        {{.OutpNumDec = 11}, "free Cu 2+|4.42000000000E-007| M|44.20%|6.00000000000E-007| M"},
        {{OutputUnit{7}, OutputOrder{5}}, "free Cu 2+|4.420E-007| M|44.20%|6.000E-007| M"}};
    ResultSet result = SmallResult();
    result.Species[1].Conc = 8.84e-7L;
    for (const auto& [options, expected] : cases)
        EXPECT_EQ(DetailTexts(result, Copper, options).front(), expected);
}

TEST(Lists, LeaveOutWhatIsBelowTheCutOff) {
    ResultSet result = SmallResult();
    EXPECT_THAT(DetailTexts(result, Copper, {.OutpCutOff = 0.6}), ElementsAre(StartsWith("free"), StartsWith("Total")));
    EXPECT_THAT(DetailTexts(result, Copper, {.OutpCutOff = 0.6, .OutpFreeAlways = false}),
                ElementsAre(StartsWith("Total")));

    result.Species.push_back({.Type = SpeciesType::Solid, .Name = "absent", .Terms = {{Copper, 1}}});
    const auto all = DetailTexts(result, Copper, {.OutpShowAll = true});
    EXPECT_THAT(all, IsSupersetOf({StartsWith("CuOH"), StartsWith("HA-bidentates|0.000E+000")}));
    EXPECT_THAT(all, Not(Contains(StartsWith("absent"))));
}

TEST(Lists, GiveHydrogenSharesOnlyOfATotalOtherThanZero) {
    ResultSet result = SmallResult();
    const auto dissolved = [&] { return SummaryTexts(result, HIndex).front(); };
    EXPECT_EQ(dissolved(), "Dissolved H|-2.000E-005| M");

    result.Input.ProtonTotalGiven = true;
    EXPECT_EQ(dissolved(), "Dissolved H|-2.000E-005| M");
    result.InputValues.push_back({.Name = "OH", .Value = 2e-5, .InputType = InputType::NotSpecified});
    EXPECT_EQ(dissolved(), "Dissolved H|-2.000E-005| M|100.00%");
    result.Components[HIndex].GivenTotal = 2e-5L; // as much acid as base
    EXPECT_EQ(dissolved(), "Dissolved H|-2.000E-005| M");
}

TEST(OtherInfo, HoldsTheSixBlocks) {
    const OtherInfoTable table = BuildOtherInfoTable(SmallResult(), {.OutpOrder = OutputOrder::Milli, .OutpNumDec = 1});
    EXPECT_THAT(
        TextsOf(table[GeneralBlock]),
        ElementsAre("Number of iterations:|37", "Ionic strength:|2.5E-003|M", "Charge of positive ions:|2.0E-003|eq",
                    "Charge of negative ions:|1.0E-003|eq", "Charge difference:|1.0E-003|eq", "Charge ratio:|2.0E+000",
                    "", "Charge on fulvic acids:|-3.0E-003|eq/g", "Ratio DDL/solution:|1.0E+001",
                    "Charge on humic acids:|0.0E+000|eq/g", "Ratio DDL/solution:|0.0E+000", "", "Volumes",
                    "FA-DDL-volume|5.0E-001|L/L", "HA-DDL-volume|0.0E+000|L/L", "Solution volume|5.0E-001|L/L"));
    EXPECT_THAT(TextsOf(table[OrganicBlock]),
                ElementsAre("Fulvic acids:", "  FA-monodentates", "    Unbound:|8.0E-007|M|80.00%|Tipping",
                            "    Bound:|2.0E-007|M|20.00%|Tipping", "      Cu|2.0E-007|M|20.00%|Tipping",
                            "  FA-bidentates", "    Unbound:|1.5E-007|M|75.00%|Tipping",
                            "    Bound:|5.0E-008|M|25.00%|Tipping", "      Cu|5.0E-008|M|25.00%|Tipping", "  FA-DDL",
                            "    Cu|5.0E-008|M|100.00%|Tipping"));
    EXPECT_THAT(TextsOf(table[SolidsBlock]), ElementsAre("CuCl2 (s)|-0.250|undersaturated|1.500|1.200|Smith, 1990"));
    EXPECT_EQ(table[SolidsBlock].Rows[0].SaturationSolid, 0);

    EXPECT_EQ(table[GasesBlock].Heading,
              "User provided a gas pressure for CO2(g). See table below for details.\r\n"
              "For 1 ligand (Cl -), a corresponding gas pressure (HCl(g)) could be calculated.");
    EXPECT_THAT(TextsOf(table[GasesBlock]),
                ElementsAre("CO2(g) / CO3 2-|1.0E+000| m-atm|5.0E-003| mM|18.000|17.700|Smith, 1990", "",
                            "HCl(g) / Cl -|1.0E-002| m-atm|1.0E+000| mM|-6.000|-6.100|Smith, 1990"));
    EXPECT_EQ(table[GasesBlock].Rows[0].Species, 4);
    EXPECT_EQ(table[GasesBlock].Rows[2].Species, NoIndex);

    EXPECT_THAT(TextsOf(table[AdsorptionBlock]),
                ElementsAre("Unbound:|1.6E-006|M|80.00%", "Bound:|4.0E-007|M|20.00%", "  Cu|4.0E-007|M|20.00%"));
    EXPECT_THAT(TextsOf(table[InputBlock]),
                ElementsAre("Description:|A small water", "pH:|fixed", "Ionic strength:|fixed at|1.0E-001|M",
                            "Included:|adsorption equilibria;", "|organic complexation",
                            "|(Model 5; Tipping-Hurley, 1992; 1994)", "", "Cu|1.0E-003| mM|total concentration",
                            "Cl|2.0E+000| mM|free concentration", "CO2(g)|1.0E+000| m-atm|partial pressure",
                            "DOC|1.0E+001|mg/L|total concentration", "Fraction of fulvic acids:|1.0000"));
    for (const OtherInfoBlock& block : table)
        for (const OtherInfoRow& row : block.Rows)
            EXPECT_EQ(row.Cells.size(), block.Columns);
}

TEST(OtherInfo, JudgesSaturationAtThreeDecimals) {
    ResultSet result = SmallResult();
    for (const auto& [index, status] : {std::pair{-0.0006, Undersaturated}, std::pair{-0.0004, InEquilibrium},
                                        std::pair{0.0004, InEquilibrium}, std::pair{0.0006, Oversaturated}}) {
        result.SaturationSolids[0].SaturationIndex = index;
        EXPECT_EQ(BuildOtherInfoTable(result, {})[SolidsBlock].Rows[0].Cells[2].Text, status) << index;
    }
}

TEST(OtherInfo, CopesWithAResultThatHoldsNextToNothing) {
    ResultSet result;
    result.Components = {{.Name = "H"}, {.Type = ComponentType::Electron, .InputValue = 1e-4L}};
    OtherInfoTable table = BuildOtherInfoTable(result, {});
    for (const InfoBlock block : {OrganicBlock, SolidsBlock, GasesBlock, AdsorptionBlock})
        EXPECT_FALSE(table[block].Applies()) << block;
    EXPECT_EQ(TextsOf(table[GeneralBlock]).back(), "Charge ratio:");

    result.Input.PrecipitationIncluded = result.Input.AdsorptionIncluded = result.Input.RedoxIncluded = true;
    table = BuildOtherInfoTable(result, {});
    EXPECT_EQ(table[SolidsBlock].Heading,
              "Information about saturation solids were set to 'included' but none were found for this input set.");
    EXPECT_THAT(table[SolidsBlock].ColumnHeaders, IsEmpty());
    EXPECT_THAT(TextsOf(table[AdsorptionBlock]), ElementsAre("Unbound:|0.000E+000|M", "Bound:|0.000E+000|M"));
    EXPECT_THAT(TextsOf(table[InputBlock]),
                ElementsAre("Description:|(not specified)", "pH:|fixed", "Ionic strength:|calculated",
                            "Included:|precipitation equilibria;", "|adsorption equilibria;", "|redox equilibria", "",
                            "Redox (as pE)|4.000", "Redox (in mV)|236.636|mV"));
}

} // namespace
} // namespace varnel::test
