#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "main/data/database_check.h"
#include "main/data/input_consistency.h"
#include "main/data/input_display_settings.h"
#include "main/data/input_file.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <tuple>

namespace varnel::test {
namespace {

using testing::HasSubstr;
using enum InputFileCode;

const std::string Header =
    "Varnel Input File\nVersion description: Varnel Classic (Release C2019)\nVersion code: C2019\n";

ParsedInput Parse(const std::string& lines) {
    return ParseInput(ShippedDatabase(), Header + lines);
}

TEST(InputFile, ProblemsAreReportedAndMostLetTheReadingGoOn) {
    struct Case {
        std::string Text;
        InputFileCode Code;
        bool Stops;
        std::string Report;
    };
    const std::vector<Case> cases{
        {"Shopping list", NotAnInputFile, true, "First line does not conform to format."},
        {"VARNEL input file", Unreadable, true, "The file ends too early."},
        {ReplaceAll(Header, "Release C2019", "Release C2021"), UnknownVersionDescription, true,
         "Unknown version description.\r\nVersion of input file is \"Version description: Varnel Classic (Release "
         "C2021)\"\r\nwhile program version is Varnel Classic (Release C2020.2)."},
        {ReplaceAll(Header, "code: C2019", "code: C2020.3"), UnknownVersionCode, true,
         "Unknown version code.\r\nVersion of input file is \"Version code: C2020.3\"\r\nwhile program version is "
         "C2020.2."},
        {Header + "Adsorption: included; linked to one solid (Cheese); ratio 1; site x", UnknownSolid, true,
         "Unknown solid to link adsorption to (Cheese)."},
        {Header + "ADSORPTION: yes", BadAdsorption, false, "Unrecognised setting for adsorption: \"yes\""},
        {Header + "Precipitation equilibria:", BadPrecipitation, false,
         "Unrecognised setting for precipitation equilibria: \"\""},
        {Header + "Redox equilibria: on\nIonic strength: high", BadIonicStrength, false,
         "Unrecognised setting for redox equilibria: \"on\"\r\nUnrecognised setting for ionic strength: \"high\""},
        {Header + "Convergence criterion: 0.5", CriterionBelowOne, false, "Convergence criterion lower than 1 ( .5)"},
        {Header + "Na: 1 (some)", UnknownValueType, false, "Unrecognised type of input value: \"1 (some)\""},
        {Header + "Na: 1", ValueWithoutType, false, "Type of input value not specified."},
        {Header + " Na: 1 (free activity)", UnknownKey, false, "Unrecognised line: \" Na: 1 (free activity)\""},
        {Header + "Model to use: -1e999", TooLarge, false, "Value of model to use is too large: \"-1e999\"."},
        {Header + "Na 1", LineWithoutColon, false, "Unrecognised line: \"Na 1\""},
        {Header + "Cu(II): abc (total concentration)\nZn: nan (free activity)\nNa:  (total concentration)\nK: inf",
         ValueWithoutType, false,
         "Value of Cu(II) is not a number: \"abc\".\r\nValue of Zn is not a number: \"nan\".\r\nValue of Na is not a "
         "number: \"\".\r\nValue of K is not a number: \"inf\".\r\nType of input value not specified."},
        {Header + "Ionic strength: fixed at - M\nModel to use: four\nFraction of fulvic acids:\n"
                  "Adsorption: included; linked to sum of all solids; ratio x; site HFO-wOH",
         NotANumber, false,
         "Value of the fixed ionic strength is not a number: \"- M\".\r\nValue of model to use is not a number: "
         "\"four\".\r\nValue of fraction of fulvic acids is not a number: \"\".\r\nValue of the adsorption ratio is "
         "not a number: \"x\"."},
        // Read as before, but named: the water would otherwise change without a word.
        {Header + "Ca: 1,5E-3 (total concentration)\nMg: 1.5 mM (total concentration)\n"
                  "Cu(II): 0,00000008 (total concentration)\nModel to use: 2.5\nIonic strength: fixed at .1 mM",
         NotAPlainNumber, false,
         "Value of Ca is not a plain number: \"1,5E-3\" (read as 1).\r\nValue of Mg is not a plain number: \"1.5 mM\" "
         "(read as 1.5).\r\nValue of Cu(II) is not a plain number: \"0,00000008\" (read as 0).\r\nValue of model to "
         "use "
         "is not a whole number: \"2.5\" (read as 2).\r\nValue of the fixed ionic strength is not a plain number: "
         "\".1 mM\" (read as 0.1)."},
        // What the file itself puts after a number belongs there.
        {Header + " \nExtrapolate to 3: 1\nOrganic complexation: maybe\nIonic strength: fixed at \t.1m\n"
                  "H:  .0000001  (free activity)\nModel to use: 3.0\nConvergence criterion: 1E+0",
         None, false, ""},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.Text);
        const auto [input, report] = ParseInput(ShippedDatabase(), expected.Text + "\nCl: .5 (Free Activity)");
        EXPECT_THAT(report, testing::FieldsAre(expected.Code, expected.Report, expected.Code != None, expected.Stops,
                                               testing::_));
        EXPECT_EQ(input.Components[ComponentIndex("Cl")].Value, expected.Stops ? 0 : 0.5);
    }
}

TEST(InputFile, NumbersTooLargeForTheirFieldAreRefusedByName) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Cu(II): 1e5000 (total concentration)", "Cu(II)"},
        {"Convergence criterion: 1e999", "the convergence criterion"},
        {"Ionic strength: fixed at 1e5000 M", "the ionic strength"},
        {"Adsorption: included; linked to sum of all solids; ratio 1e999; site HFO-wOH", "the adsorption ratio"},
        {"Model to use: 1\nConcentration of C: 1e999", "the concentration of DOC"},
        {"Sites per mg C: -1e999", "the sites per mg C"},
        {"Concentration of sites: 1e999", "the concentration of organic sites"},
        {"Model to use: 2\nConcentration (mg/L C): 1e999", "the concentration of DOC of Model 5"},
        {"Fraction of fulvic acids: 1e999", "the fraction of fulvic acids of Model 7"},
    };
    for (const auto& [lines, name] : cases) {
        SCOPED_TRACE(lines);
        const auto [input, report] = Parse("Organic complexation: included\n" + lines);
        EXPECT_EQ(report.Code, TooLarge);
        EXPECT_THAT(report.Text, testing::ContainsRegex("^Value of [^\r]* is too large: \"-?1e[0-9]+[^\"]*\"\\.$"));
        EXPECT_THAT(CheckInputConsistency(ShippedDatabase(), input).Errors,
                    HasSubstr("The value for " + name + " is too large.\r\n"));
    }
}

TEST(InputFile, TheNoteOnExtrapolationHidesNoError) {
    EXPECT_FALSE(InputFileMessage("a.inp", Parse("Extrapolate: 0").Report));
    EXPECT_EQ(InputFileMessage("a.inp", Parse("Extrapolate: -1").Report)->Icon, MessageIcon::Information);
    const auto message = InputFileMessage("a.inp", Parse("Xx: 1\nExtrapolate: 1").Report);
    EXPECT_EQ(message->Icon, MessageIcon::Warning);
    EXPECT_THAT(message->Text, testing::StartsWith("Error(s) while opening input file a.inp.\r\n(Unrecognised line"));
}

TEST(InputFile, CabanissShumanSitesMissingAreTheProductAndOthersAreNamed) {
    const std::string copper = "Organic complexation: included\nModel to use: 1\nConcentration of C: 10\n"
                               "Sites per mg C: .000008\n";
    const std::string product = "concentration of C times sites per mg C (0.00008)";
    const std::vector<std::tuple<std::string, InputFileCode, std::string, double>> cases{
        {copper, SitesNotGiven, "Concentration of sites missing or 0; taken as " + product + ".", 10 * 8e-6},
        {copper + "Concentration of sites: 0", SitesNotGiven,
         "Concentration of sites missing or 0; taken as " + product + ".", 10 * 8e-6},
        {copper + "Concentration of sites: .0005", SitesNotTheProduct,
         "Concentration of sites 0.0005 differs from " + product + "; kept as given.", 5e-4},
        {copper + "Concentration of sites: .00008", None, "", 8e-5},
        // Sites that take no part are left alone.
        {ReplaceAll(copper, "Model to use: 1", "Model to use: 2"), None, "", 0},
        {ReplaceAll(copper, "included", "not included"), None, "", 0},
    };
    for (const auto& [lines, code, text, sites] : cases) {
        SCOPED_TRACE(lines);
        const auto [input, report] = Parse(lines);
        EXPECT_THAT(report, testing::FieldsAre(code, text, code != None, false, testing::_));
        EXPECT_EQ(input.CsParameters.ConcentrationOfSites, sites);
    }

    // The file holds fewer digits than the numbers, least of all below the smallest normal double.
    InputDataSet input = Parse(copper).Input;
    for (const auto& [carbon, perMgC] :
         {std::pair{1 / 3., 8e-6 / 7}, std::pair{123456.789012345678, 2 / 3e-5},
          std::pair{7.77777777777777777, 9.99999999999999e-6}, std::pair{1e-160 / 3, 1e-150 / 7}}) {
        input.CsParameters = {
            .ConcentrationOfC = carbon, .SitesPerMgC = perMgC, .ConcentrationOfSites = carbon * perMgC};
        const ParsedInput again = ParseInput(ShippedDatabase(), FormatInput(ShippedDatabase(), input));
        EXPECT_EQ(again.Report.Text, "") << carbon << " mg/L C, " << perMgC << " per mg C";
    }
}

TEST(InputFile, LinkedAdsorptionReadsAndWritesBack) {
    const std::vector<std::pair<std::string, SolidKind>> links{
        {"one solid (Zn(s)); ratio .25; site HFO-wOH", SolidKind::RedoxSolid},
        {"one solid (PbSO4 (anglesite) (s)); ratio .25; site HFO-wOH", SolidKind::SaturationSolid},
        {"sum of all solids; ratio .25; site HFO-wOH", SolidKind::SaturationSolid}};
    for (const auto& [link, kind] : links) {
        const std::string line = "Adsorption: included; linked to " + link + Crlf;
        const InputDataSet input = Parse(line).Input;
        EXPECT_EQ(input.LinkedSolidKind, kind);
        EXPECT_EQ(input.AdsorptionRatio, 0.25);
        EXPECT_THAT(FormatInput(ShippedDatabase(), input), HasSubstr(line));
    }
}

TEST(InputFile, AwkwardTextsSurviveSaving) {
    Database database = ShippedDatabase();
    database.Components[ComponentIndex("Na")].Name = "Na:Cl (1:1)";
    InputDataSet input = ProgramDefaults(database);
    input.Components[ComponentIndex("Na")].Value = 0.25;
    input.Components[database.IndexOfH] = {0, InputType::Total};
    input.Description = " Lake: µ\r\nK: 1\nend ";
    const ParsedInput again = ParseInput(database, FormatInput(database, input));
    EXPECT_EQ(again.Report.Text, "");
    input.Description = "Lake: µ K: 1 end";
    EXPECT_TRUE(again.Input == input);
}

TEST(CurrentInput, BelongsToAFileOnlyAfterAReadingThatReachedItsEnd) {
    const ScratchUser user;
    const Folders folders = user.UserFolders();
    ASSERT_TRUE(CreateUserFolders(folders));
    const Path defaults = folders.InputFolder / "DEFAULTS.INP";
    ASSERT_TRUE(WriteInputFile(defaults, ShippedDatabase(), ExampleInput("sea")));
    WriteFile(user.Home() / "other.txt", "something else");

    for (const char* unusable : {"missing.inp", "other.txt"}) {
        CurrentInput current{.InputModified = true};
        EXPECT_EQ(ReadInputFile(defaults, ShippedDatabase(), current).Code, None);
        EXPECT_TRUE(current.Data == ExampleInput("sea"));
        EXPECT_EQ(DescribeCurrentInput(current, folders), "Input data: user defaults (" + defaults.string() + ").");

        EXPECT_TRUE(ReadInputFile(user.Home() / unusable, ShippedDatabase(), current).Stopped);
        EXPECT_TRUE(current.Data == ProgramDefaults(ShippedDatabase()));
        EXPECT_EQ(DescribeCurrentInput(current, folders), "Input data: program defaults.");
    }
    EXPECT_EQ(DescribeCurrentInput({{}, true, "/a.inp"}, folders), "Input file: /a.inp (modified).");
}

TEST(InputConsistency, FindsErrorsAndWarnings) {
    struct Case {
        std::string Lines;
        std::string Errors;
        std::string Warnings;
    };
    const std::string redox = "Redox equilibria: included\n";
    const std::string organic = "Organic complexation: included\n";
    const std::vector<Case> cases{
        {"H: 0 (total concentration)\nCO3: 1 (total concentration)\nModel to use: 1", "", ""},
        {"Model to use: 7", "", ""},
        {organic + "Model to use: 7\nConcentration (mg/L C): 5",
         "Model to use 7 is not a model of organic complexation. The models are 1 (Cabaniss & Shuman), 2 (Model 5), 3 "
         "(Model 6) and 4 (Model 7).\n",
         ""},
        {"H: 0 (free activity)\nOH: 0 (free concentration)",
         "Free activity for H can not be zero.\nNot allowed to specify a free concentration or activity for BOTH H AND "
         "OH.\n",
         ""},
        {"H: 0 (free concentration)", "Free concentration for H can not be zero.\n", ""},
        {"CO2(g): 1 (partial pressure)\nCO3: 1 (total concentration)", "",
         "A gas pressure was specified for CO2(g)\nwhile a non-zero concentration was specified for CO3.\nValue for "
         "CO3 "
         "will be ignored.\n\n"},
        {"Zn(s): 1 (total concentration)", "",
         "Redox equilibria are NOT included,\nbut a non-zero value for the concentration of Zn(s) has been "
         "specified.\nValue for Zn(s) will be ignored.\n"},
        {redox + "Zn(s): 1 (total concentration)\nZn: 1 (free activity)", "", ""},
        {organic + "Model to use: 1\nSites per mg C: 0", "",
         "You set organic complexation to included, but did not enter a concentration.\n(Concentration of DOC is set "
         "to "
         "zero.)\n(Sites per mg C is set to zero.)\nOrganic complexation will NOT be included.\n"},
        {organic + "Concentration (mg/L C): 5\nModel to use: 3\nIonic strength: fixed at 0 M",
         "When using Model 6, [C] can not equal zero.\nWhen using Model 5 or 6 or 7, you can not fix ionic strength to "
         "zero.\n",
         ""},
        {"Fe(II): 1 (free activity)\nFe(III): 1 (free concentration)", "", ""},
        {redox + "Fe(II): 1 (free activity)\nFe(III): 1 (free concentration)",
         "It is not allowed to enter values for free concentration\n or activity for more than one component in a "
         "redox "
         "chain.\n(You entered values for both Fe(II) and Fe(III).)\n",
         ""},
        {redox + "NH3(g): 1 (partial pressure)\nNO3: 1 (free activity)\nNO2: 1 (free activity)", "",
         "Two or more components in one redox chain were fixed;\nNH3 by specifying (a) gas pressure(s),\nNO3 and NO2 "
         "by "
         "directly specifying a free concentration or activity.\nValue(s) for NO3 and NO2 will be ignored.\n"},
    };
    for (const Case& expected : cases) {
        const InputProblems problems = CheckInputConsistency(ShippedDatabase(), Parse(expected.Lines).Input);
        EXPECT_EQ(ReplaceAll(problems.Errors, Crlf, "\n"), expected.Errors) << expected.Lines;
        EXPECT_EQ(ReplaceAll(problems.Warnings, Crlf, "\n"), expected.Warnings) << expected.Lines;
    }
}

TEST(InputConsistency, TwoGasesMayNotFixOneChain) {
    // A couple between sulfate and selenide, written with OH, joins the chains of sulfur and selenium.
    RecordTables tables = ShippedDatabase();
    tables.Equilibria.insert(
        tables.Equilibria.begin() + ShippedDatabase().EquilibriumRange(EquilibriumType::RedoxCouple).front(),
        {.Type = EquilibriumType::RedoxCouple,
         .Composition = {{ComponentIndex("e"), 8}, {ComponentIndex("OH"), -9}, {ComponentIndex("SO4"), 1}},
         .PartnerComponent = ComponentIndex("HSe")});
    const Database database = IndexDatabase(tables, {});
    EXPECT_EQ(database.Links[database.IndexOfOH].RedoxNext, NoIndex);

    const ParsedInput parsed = Parse("Redox equilibria: included\nH2S(g): 1 (partial pressure)\n"
                                     "H2Se(g): 1 (partial pressure)\nSO4: 1 (free activity)");
    const auto messages = InputProblemMessages("here", CheckInputConsistency(database, parsed.Input));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].Text,
              "There was an error here\r\nError description: It is not allowed to fix more than one component\r\n in a "
              "redox chain by entering gas pressures.\r\n(You fixed both HS and HSe.)\r\n");
}

TEST(InputConsistency, RefusesValuesBeyondTheirRange) {
    InputDataSet input = ProgramDefaults(ShippedDatabase());
    constexpr long double infinite = std::numeric_limits<long double>::infinity();
    SetComponent(input, "Cl", 1e400L); // beyond double, but an input file holds it
    SetComponent(input, "Ca", infinite);
    SetComponent(input, "e", -infinite);
    input.Criterion = static_cast<double>(1e400L);
    input.CsParameters.ConcentrationOfC = static_cast<double>(infinite);
    input.HumicInputs[HumicModelIndex(OrganicModel::Model6)].DocConcentration = std::nan("");
    EXPECT_EQ(ReplaceAll(CheckInputConsistency(ShippedDatabase(), input).Errors, Crlf, "\n"),
              "The value for Ca is too large.\n"
              "The value for e is too large.\n"
              "The value for the convergence criterion is too large.\n"
              "The value for the concentration of DOC is too large.\n"
              "The value for the concentration of DOC of Model 6 is not a number.\n");
}

TEST(DatabaseCheck, CountsMissingUnusableAndUpdatableFiles) {
    const ScratchUser user;
    const Folders folders = Folders::At(user.Home(), user.Home() / "user");
    ASSERT_TRUE(CreateUserFolders(folders));
    EXPECT_THAT(CheckDatabaseFiles(folders), testing::FieldsAre(6, 0, 0, ""));

    const auto write = [](const Path& path, const std::string& version) {
        WriteFile(path, "CONTENTS: x\r\nVERSION: " + version + "\r\n");
    };
    const std::array userVersions{"11.2.3", "11.3.1", "10", "9.9", "12"};
    for (const DatabaseFile file : DatabaseFiles)
        write(DatabaseFilePath(folders.ProgramFolder, file, Edition::Shipped), "11.3");
    for (std::size_t file = 0; file < userVersions.size(); ++file)
        write(folders.DataFolder / ToLower(DatabaseFileName(DatabaseFiles[file], Edition::User)), userVersions[file]);
    EXPECT_THAT(CheckDatabaseFiles(folders),
                testing::FieldsAre(1, 2, 2,
                                   "File COMPON.DAT has version 11.2 but version 11.3 is available.\r\n"
                                   "File LIT_REF.DAT has version 10 but version 11.3 is available.\r\n"));

    // The version is that of the second line only.
    WriteFile(folders.DataFolder / "MODEL_7.DAT", "VERSION: 11.3\r\nDATE: 2020-01-01\r\n");
    EXPECT_THAT(CheckDatabaseFiles(folders), testing::FieldsAre(0, 3, 2, testing::_));
}

TEST(InputDisplaySettings, UnknownCodesAndForgottenSettingsGiveTheBuiltInValues) {
    SettingValues values(IniFile("[Input]\nInpUnits= 1\nInpOrder= 7\nInpNumDec=-2\nEditInputSort1= 1"));
    EXPECT_THAT(LoadInputDisplaySettings(values), testing::FieldsAre(InputUnits::GramsPerLitre, InputPrefix::None, 0,
                                                                     InputSortOrder::Name, InputSortOrder::Database));
    values.SetNumber(keys::RememberInput, 0);
    EXPECT_TRUE(LoadInputDisplaySettings(values) == InputDisplaySettings());
}

} // namespace
} // namespace varnel::test
