#include "common/platform/recent_files.h"
#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "main/results/output_file.h"
#include "main/shell/run_log.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/chemistry/reference_answers.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

#include <future>

// The real VARNEL2, started as a user or a script would start it.

namespace varnel::test {
namespace {

using testing::HasSubstr;

template <typename Row>
const Row& Named(const std::vector<Row>& rows, const std::string& name) {
    const auto row = std::ranges::find(rows, name, &Row::Name);
    if (row == rows.end())
        throw std::runtime_error("the result has no " + name);
    return *row;
}

long double Found(const ResultSet& result, const ReferenceAnswer& answer) {
    const AcidState& acid = result.General.Acids[answer.Name == "fulvic" ? Fulvic : Humic];
    switch (answer.Quantity) {
    case ReferenceQuantity::IonicStrength:
        return result.Input.CalculatedIonicStrength;
    case ReferenceQuantity::SaturationIndex:
        return Named(result.SaturationSolids, answer.Name).SaturationIndex;
    case ReferenceQuantity::OrganicTotal:
        return Named(result.Components, answer.Name).OrganicTotal;
    case ReferenceQuantity::HumicCharge:
        return acid.HumicCharge;
    case ReferenceQuantity::DonnanVolume:
        return acid.DonnanVolume;
    default:
        return Named(result.Species, answer.Name).Conc;
    }
}

void ExpectReferenceAnswers(const Path& file, const std::string& water) {
    SCOPED_TRACE(file);
    const auto result = ReadOutputFile(file, ShippedDatabase());
    ASSERT_TRUE(result) << result.Error().Text;
    std::vector<std::string> listedSolids;
    for (const ReferenceAnswer& answer : ReferenceAnswers(water)) {
        EXPECT_NEAR(static_cast<double>(Found(**result, answer)), answer.Value, answer.Tolerance) << answer.Name;
        if (answer.Quantity == ReferenceQuantity::Solid)
            listedSolids.push_back(answer.Name);
    }
    for (const ResultSpecies& species : (*result)->Species)
        if (species.Type == SpeciesType::Solid && species.Conc > 0) {
            EXPECT_THAT(listedSolids, testing::Contains(species.Name));
        }
}

class Program : public testing::Test {
protected:
    static std::string RunSwitch(const std::string& water) { return "/RUN:" + ExampleFile(water).string(); }

    Path Output(const std::string& name) const { return folders.OutputFolder / (name + ".rsq2"); }

    ProgramRun RunBatch(const std::vector<std::string>& waters, const std::string& suffix) const {
        std::string lines;
        for (const std::string& water : waters)
            lines += Quoted(ExampleFile(water).string()) + " " + Quoted(water + suffix + ".rsq2") + Crlf;
        WriteFile(user.Home() / "batch.txt", lines);
        return RunProgram(program, {"/BATCH:" + (user.Home() / "batch.txt").string()});
    }

    const ScopedVariable noX11{"DISPLAY", std::nullopt};
    const ScopedVariable noWayland{"WAYLAND_DISPLAY", std::nullopt};
    const ScopedVariable noPlatform{"QT_QPA_PLATFORM", std::nullopt};
    const ScratchUser user;
    const Folders folders = user.UserFolders();
    const Path program = BuiltProgramFolder() / "VARNEL2";
};

TEST_F(Program, GivesTheReferenceAnswersAloneAndInABatchOfEitherOrder) {
    const std::vector<std::string> waters = ExampleNames();
    ASSERT_EQ(waters.size(), 34U);
    EXPECT_EQ(RunBatch(waters, " forwards").ExitCode, 0);
    EXPECT_EQ(RunBatch({waters.rbegin(), waters.rend()}, " backwards").ExitCode, 0);
    for (const std::string& water : waters) {
        const ProgramRun run = RunProgram(program, {RunSwitch(water)});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        ExpectReferenceAnswers(Output(water), water);
        for (const char* order : {" forwards", " backwards"})
            EXPECT_TRUE(ReadFile(Output(water + order)) == ReadFile(Output(water))) << water << order;
    }
}

TEST_F(Program, SeveralRunsAtOnceOnAFirstStartAllSucceed) {
    constexpr int runCount = 8;
    const Path input = user.Home() / "river.inp";
    WriteFile(input, ReadFile(ExampleFile("river")) + "A line for the log\n");
    std::vector<std::future<ProgramRun>> runs;
    for (int i = 0; i < runCount; ++i)
        runs.push_back(std::async(std::launch::async, [&] { return RunProgram(program, {"/RUN:" + input.string()}); }));
    for (auto& run : runs)
        EXPECT_EQ(run.get().ExitCode, 0);

    for (int i = 0; i < runCount; ++i)
        ExpectReferenceAnswers(Output(i == 0 ? "river" : "river_" + std::to_string(i)), "river");
    EXPECT_THAT(ReadFile(RunLogFile(folders)),
                testing::MatchesRegex("(Message added at [^\r]*\r\nError reading input file [^\r]*\r\n"
                                      "Description: [^\r]*A line for the log\"\r\n\r\n){8}"));
    EXPECT_TRUE(LoadDatabaseFiles(folders.DataFolder));
    EXPECT_EQ(RecentFiles(RecentFiles::Kind::Input, Settings(folders).Read()).Entries().at(0).File, input);
}

TEST_F(Program, ARunOfAFileWhoseNameIsNotUtf8LeavesTheOtherRecentNamesAlone) {
    // o with umlaut and water in UTF-8; e with acute in Latin-1, as another system may have written it.
    const std::vector<Path> inputs{user.Home() / "Str\xC3\xB6me.inp", user.Home() / "r\xE9ver.inp",
                                   user.Home() / "\xE6\xB0\xB4.inp"};
    for (const Path& input : inputs) {
        std::filesystem::copy_file(ExampleFile("river"), input);
        const ProgramRun run = RunProgram(program, {"/RUN:" + input.string()});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
    }
    RecentFiles recent(RecentFiles::Kind::Input, Settings(folders).Read());
    recent.Prune();
    EXPECT_THAT(recent.Entries(), testing::ElementsAre(testing::Field(&RecentFile::File, inputs[2]),
                                                       testing::Field(&RecentFile::File, inputs[1]),
                                                       testing::Field(&RecentFile::File, inputs[0])));
}

TEST_F(Program, CopiedProgramFolderUsesItsOwnFiles) {
    const Path copy = user.Home() / "my programs";
    std::filesystem::copy(BuiltProgramFolder(), copy);
    EXPECT_EQ(RunProgram(copy / "VARNEL2", {RunSwitch("sea"), user.Home() / "Sea Water"}).ExitCode, 0);
    ExpectReferenceAnswers(user.Home() / "Sea Water.rsq2", "sea");

    std::filesystem::remove(copy / "EQUILIB.RAW");
    std::filesystem::remove_all(folders.DataFolder);
    const ProgramRun run = RunProgram(copy / "VARNEL2", {RunSwitch("sea")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Output, HasSubstr("There is a problem with regard to the datafiles."));
}

TEST_F(Program, MakesADamagedDatabaseAgainOnceAndStopsWhenThatFailsToo) {
    const Path copy = user.Home() / "programs";
    std::filesystem::copy(BuiltProgramFolder(), copy);
    ASSERT_EQ(RunProgram(copy / "VARNEL2", {RunSwitch("rain")}).ExitCode, 0);
    const auto damage = [](const Path& file) {
        const std::string whole = ReadFile(file);
        WriteFile(file, whole.substr(0, whole.size() / 2));
    };

    damage(folders.DataFolder / "COMPON.DAT");
    EXPECT_EQ(RunProgram(copy / "VARNEL2", {RunSwitch("rain")}).ExitCode, 0);
    damage(folders.DataFolder / "COMPON.DAT");
    damage(copy / "COMPON.RAW");
    const ProgramRun run = RunProgram(copy / "VARNEL2", {RunSwitch("rain")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Output, testing::ContainsRegex("made again[^\n]*\n[^\n]*COMPON.DAT(.|\n)*"
                                                   "There is a problem with regard to the datafiles.\n" +
                                                   (copy / "COMPON.RAW").string() + ", record"));
}

TEST_F(Program, MakesNoDatabaseFromAnAddedRecordWhoseFieldsDoNotFit) {
    ASSERT_TRUE(CreateUserFolders(folders));
    const std::vector<std::pair<std::string, std::string>> cases{
        // "-0,1" for the log K would otherwise be built as log K 0 and reference 1.
        {R"r(2,Name="Mine",Chrg=0,1,1,"Cl",2,-0,1,3)r", "The fields for the Davies coefficient, log K and reference "
                                                        "of equilibrium Mine are 4, not 3: \"2,-0,1,3\""},
        // Two components declared and one given would be built from Cl alone.
        {R"r(2,Name="Mine",Chrg=0,2,1,"Cl",2,-.1,3)r",
         "The number of components of equilibrium Mine is not the 1 given: \"2\""},
    };
    for (const auto& [record, named] : cases) {
        SCOPED_TRACE(record);
        WriteFile(folders.DataFolder / "UserData.ini", "[Add]\nNumEquil=1\nUserEquil1=" + record + "\n");
        const ProgramRun run = RunProgram(program, {RunSwitch("rain")});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_THAT(run.Output, HasSubstr("There is a problem with regard to the datafiles.\n" + named +
                                          " (UserEquil1 in [Add])."));
        EXPECT_FALSE(FileExists(folders.DataFolder / "EQUILIB.DAT"));
    }
}

TEST_F(Program, BuildsTheDatabaseFromAddedRecordsThatTheEmptyFieldsInThemDoNotChange) {
    ASSERT_TRUE(CreateUserFolders(folders));
    WriteFile(folders.DataFolder / "UserData.ini", "[Add]\nNumCompon=2\nUserCompon1=1,Name=\"Cs\",Chrg=1,MW=132.9,\n"
                                                   "UserCompon2=1,,Name=\"Rb\",Chrg=1,MW=85.47\n");
    const ProgramRun run = RunProgram(program, {RunSwitch("rain")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const auto database = LoadDatabaseFiles(folders.DataFolder);
    ASSERT_TRUE(database) << database.Reason();
    for (const auto& [name, weight] : {std::pair{"Cs", 132.9}, std::pair{"Rb", 85.47}}) {
        const int index = database->FindComponent(name);
        ASSERT_NE(index, NoIndex) << name;
        EXPECT_EQ(database->Components[index].MolWeight, weight);
    }
}

TEST_F(Program, SaysWhyItEndsWithoutAResult) {
    for (const auto& [argument, reason] : {std::pair{"/RUN:Missing.inp", "Can not find input file Missing.inp"},
                                           std::pair{"river.inp", "needs a display"}}) {
        const ProgramRun run = RunProgram(program, {argument});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_THAT(run.Output, HasSubstr(reason));
    }
    const ScopedVariable lostDisplay("DISPLAY", ":9999");
    const ProgramRun run = RunProgram(program);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Output, HasSubstr("needs a display"));
}

TEST_F(Program, RefusesANumberTooLargeForItsFieldAndAModelCodeThatNamesNoModel) {
    const std::string river = ReadFile(ExampleFile("river"));
    const std::string organic = "Organic complexation: included\r\nModel to use: ";
    const std::vector<std::pair<std::string, std::string>> cases{
        {ReplaceAll(river, "Cu(II):  .00000008 ", "Cu(II): 1e5000"), "The value for Cu(II) is too large."},
        {river + "Convergence criterion: 1e999", "The value for the convergence criterion is too large."},
        {river + organic + "4\r\nConcentration (mg/L C): 1e999",
         "The value for the concentration of DOC of Model 7 is too large."},
        {river + organic + "7\r\nConcentration (mg/L C): 5", "Model to use 7 is not a model"},
        {river + organic + "1e999", "Value of model to use is too large: \"1e999\"."},
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(refusal);
        WriteFile(user.Home() / "faulty.inp", text);
        std::filesystem::remove(RunLogFile(folders));
        EXPECT_EQ(RunProgram(program, {"/RUN:" + (user.Home() / "faulty.inp").string()}).ExitCode, 1);
        EXPECT_FALSE(std::filesystem::exists(Output("faulty")));
        EXPECT_THAT(ReadFile(RunLogFile(folders)), HasSubstr(refusal));
    }
}

TEST_F(Program, NamesANumberWithTextAfterItAsItNamesOneThatIsNone) {
    const std::string water = ReadFile(ExampleFile("river-model-6"));
    std::string typed = water;
    for (const auto& [from, to] :
         {std::pair{"Model to use: 3 ", "Model to use: 2.5"}, std::pair{"Ca:  .001 ", "Ca: 1,5E-3"},
          std::pair{"Mg:  .0003 ", "Mg: .3 mM"}, std::pair{"Cu(II):  .00000008 ", "Cu(II): 0,00000008"}})
        typed = ReplaceAll(typed, from, to);
    WriteFile(user.Home() / "typed.inp", typed);
    WriteFile(user.Home() / "abc.inp", ReplaceAll(water, "Cu(II):  .00000008 ", "Cu(II): abc"));

    const ProgramRun abc = RunProgram(program, {"/RUN:" + (user.Home() / "abc.inp").string()});
    const ProgramRun run = RunProgram(program, {"/RUN:" + (user.Home() / "typed.inp").string()});
    EXPECT_EQ(abc.ExitCode, 0);
    EXPECT_EQ(run.ExitCode, abc.ExitCode) << run.Output;
    EXPECT_THAT(run.Output,
                testing::AllOf(HasSubstr("Value of model to use is not a whole number: \"2.5\" (read as 2)."),
                               HasSubstr("Value of Ca is not a plain number: \"1,5E-3\" (read as 1)."),
                               HasSubstr("Value of Mg is not a plain number: \".3 mM\" (read as 0.3)."),
                               HasSubstr("Value of Cu(II) is not a plain number: \"0,00000008\" (read as 0)."),
                               Not(HasSubstr("Value of H"))));
    EXPECT_THAT(ReadFile(RunLogFile(folders)),
                testing::AllOf(HasSubstr("is not a number: \"abc\"."), HasSubstr("\"1,5E-3\" (read as 1).")));

    // What was read is calculated, as before.
    const auto result = ReadOutputFile(Output("typed"), ShippedDatabase());
    ASSERT_TRUE(result) << result.Error().Text;
    EXPECT_EQ((*result)->Input.OrganicModel, OrganicModel::Model5);
    EXPECT_EQ(Named((*result)->Components, "Ca").InputValue, 1);
    EXPECT_EQ(Named((*result)->Components, "Mg").InputValue, 0.3L);
    EXPECT_EQ(std::ranges::count((*result)->Components, "Cu(II)", &ResultComponent::Name), 0);
}

TEST_F(Program, CalculatesWithoutOrganicComplexationWhereTheCheckSaysItIsNotIncluded) {
    const std::string example = ReadFile(ExampleFile("cabaniss-copper"));
    const auto concentrations = [&](const std::string& name) {
        const auto result = ReadOutputFile(Output(name), ShippedDatabase());
        std::vector<std::pair<std::string, long double>> rows;
        if (result)
            for (const ResultSpecies& species : (*result)->Species)
                rows.emplace_back(species.Name, species.Conc);
        return rows;
    };
    const auto run = [&](const std::string& name, const std::string& text) {
        WriteFile(user.Home() / (name + ".inp"), text);
        return RunProgram(program, {"/RUN:" + (user.Home() / (name + ".inp")).string()}).ExitCode;
    };
    ASSERT_EQ(run("plain", ReplaceAll(example, "complexation: included", "complexation: not included")), 0);
    const auto plain = ReadOutputFile(Output("plain"), ShippedDatabase());
    ASSERT_TRUE(plain) << plain.Error().Text;
    EXPECT_NEAR(static_cast<double>(Named((*plain)->Species, "free Cu(II)").Conc), 2.06e-7, 0.01e-7);
    const auto expected = concentrations("plain");

    // The concentration of sites stays in the file, as the example has it.
    const std::string carbon = "Concentration of C:  10 ";
    const std::string sites = "Sites per mg C:  .000008 ";
    const std::vector<std::pair<std::string, std::string>> cases{{carbon, "Concentration of C: 0"},
                                                                 {carbon, "Concentration of C: abc"},
                                                                 {carbon, "Concentration of C: nan"},
                                                                 {sites, "Sites per mg C: 0"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [line, changed] = cases[i];
        SCOPED_TRACE(changed);
        const std::string name = "without " + std::to_string(i);
        std::filesystem::remove(RunLogFile(folders));
        ASSERT_EQ(run(name, ReplaceAll(example, line, changed)), 0);
        EXPECT_THAT(ReadFile(RunLogFile(folders)), HasSubstr("Organic complexation will NOT be included."));
        EXPECT_EQ(concentrations(name), expected);
    }
}

TEST_F(Program, TakesCabanissShumanSitesLeftOutAsTheProductAndNamesOnesThatDiffer) {
    const std::string example = ReadFile(ExampleFile("cabaniss-copper"));
    const std::string line = "Concentration of sites:  .00008 ";
    const std::string taken = "Concentration of sites missing or 0; taken as concentration of C times sites per mg C "
                              "(0.00008).";
    struct Case {
        std::string Line;
        std::string Logged;
        double Sites;
        double FreeCopper;
    };
    const std::vector<Case> cases{
        {line, "", 8e-5, 1.02e-8},
        {"", taken, 8e-5, 1.02e-8},
        {"Concentration of sites: 0", taken, 8e-5, 1.02e-8},
        {"Concentration of sites: .0005",
         "Concentration of sites 0.0005 differs from concentration of C times sites per mg C (0.00008); kept as given.",
         5e-4, 6.19e-10},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.Line);
        WriteFile(user.Home() / "sites.inp", ReplaceAll(example, line, expected.Line));
        std::filesystem::remove(RunLogFile(folders));
        std::filesystem::remove(Output("sites"));
        const ProgramRun run = RunProgram(program, {"/RUN:" + (user.Home() / "sites.inp").string()});
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        const auto result = ReadOutputFile(Output("sites"), ShippedDatabase());
        ASSERT_TRUE(result) << result.Error().Text;
        EXPECT_NEAR((*result)->Input.CsParameters.ConcentrationOfSites / expected.Sites, 1, 1e-12);
        EXPECT_NEAR(static_cast<double>(Named((*result)->Species, "free Cu(II)").Conc) / expected.FreeCopper, 1, 0.005);
        if (expected.Logged.empty()) {
            EXPECT_FALSE(std::filesystem::exists(RunLogFile(folders))) << run.Output;
        } else {
            EXPECT_THAT(run.Output, HasSubstr(expected.Logged + "\n"));
            EXPECT_THAT(ReadFile(RunLogFile(folders)), HasSubstr("Description: " + expected.Logged + "\r\n"));
        }
    }
}

TEST_F(Program, AFailedWriteNamesTheFileItWasMeantFor) {
    // The plain name just fits in a folder entry, the numbered one does not.
    const std::string base(255 - std::string(".rsq2").size(), 'r');
    ASSERT_EQ(RunProgram(program, {RunSwitch("river"), base}).ExitCode, 0);
    const ProgramRun run = RunProgram(program, {RunSwitch("river"), base});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Output, HasSubstr("Error writing output file " + Output(base + "_1").string() + "\n"));
}

TEST_F(Program, UnattendedRunsEndByThemselvesWhereThereIsADisplay) {
    VirtualDisplay display;
    for (const auto& [argument, exitCode] : {std::pair{RunSwitch("rain"), 0}, std::pair{RunSwitch("missing"), 1}}) {
        ChildProcess& run = display.Start(program, {argument});
        EXPECT_TRUE(Eventually([&] { return run.Poll().has_value(); })) << argument;
        EXPECT_EQ(run.Poll(), exitCode);
    }
}

TEST_F(Program, WindowOpensTheFilesOnItsCommandLine) {
    VirtualDisplay display;
    ChildProcess& first = display.Start(program, {ExampleFile("river")});
    display.Activate("^How to get started");
    display.Press({"Tab", "space", "shift+Tab", "space"}); // not again, and No
    display.Activate("^Varnel Atlas$");
    display.Press({"alt+c", "c"});
    display.Activate("^View output");
    display.Press({"Escape"});
    ASSERT_TRUE(Eventually([&] { return !display.Shows("^View output"); }));
    display.Activate("^Varnel Atlas$");
    display.Press({"alt+o", "s"});
    display.Activate("^Enter name for output file");
    display.Type("saved");
    display.Press({"Return"});
    display.Activate("^Message$");
    display.Press({"Return"});
    display.Activate("^Varnel Atlas$");
    display.Press({"ctrl+F4"});
    ASSERT_TRUE(Eventually([&] { return first.Poll().has_value(); }));
    EXPECT_EQ(first.Poll(), 0);
    ExpectReferenceAnswers(Output("saved"), "river");

    display.Start(program, {Output("saved")});
    display.Activate("^View output");
}

TEST_F(Program, EditInputRefusesAValueThatIsNoNumberAndKeepsTheOldOne) {
    VirtualDisplay display;
    ChildProcess& window = display.StartMainProgram(folders, ExampleFile("river"));
    display.Press({"ctrl+i"});
    display.Activate("^Edit input$");
    display.Press({"shift+Tab"}); // from the ligands to the cations
    display.Type("ca");
    display.Press({"F2"});
    display.Type("inf");
    display.Press({"Return"});
    display.Activate("^Error$");
    display.Press({"Return"});
    // Nothing has changed, so Escape closes the window without asking.
    display.Activate("^Edit input$");
    display.Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return !display.Shows("^Edit input$"); }));
    display.Activate("^Varnel Atlas$");
    display.Press({"ctrl+F4"});
    EXPECT_TRUE(Eventually([&] { return window.Poll().has_value(); }));
}

TEST_F(Program, MenuTipLeavesWithTheMenusAndLetsClicksThrough) {
    constexpr const char* tip = "^Function:$";
    ASSERT_TRUE(Settings(folders).Update([](SettingValues& values) { values.SetNumber(keys::OfferGetStarted, 0); }));
    VirtualDisplay display;
    display.Start(program);
    const auto backToTheBar = [&] {
        display.Activate("^Varnel Atlas$");
        display.Press({"alt+i", "Escape"}); // out of the Input menu, onto its title
        ASSERT_TRUE(Eventually([&] { return display.Shows(tip); }));
    };
    backToTheBar();
    display.Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return !display.Shows(tip); }));

    // The tip stands over the toolbar's titration button, which the pointer then goes to and clicks.
    backToTheBar();
    const std::string active = RunProgram("xdotool", {"getactivewindow"}).Output;
    const std::string window(Trim(active, "\n"));
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--window", window, "118", "42"}).ExitCode, 0);
    EXPECT_TRUE(Eventually([&] { return !display.Shows(tip); }));
    ASSERT_EQ(RunProgram("xdotool", {"click", "1"}).ExitCode, 0);
    EXPECT_TRUE(Eventually([&] { return display.Shows("^Select type of titration$"); }));
}

TEST_F(Program, PrintsTheOutputFileOnItsCommandLine) {
    ASSERT_EQ(RunProgram(program, {RunSwitch("river")}).ExitCode, 0);
    const Path pdf = Output("river").replace_extension(".pdf");
    ASSERT_TRUE(Settings(folders).Update([&](SettingValues& values) { values.SetText(keys::Printer, pdf.string()); }));
    VirtualDisplay display;
    display.Start(program, {"/PRINT:" + Output("river").string()});
    display.Activate("^Message$"); // before the offer of help to a new user
    EXPECT_FALSE(VirtualDisplay::Shows("How to get started"));
    EXPECT_THAT(RunProgram("pdftotext", {pdf, "-"}).Output, HasSubstr("Results of Ca"));
}

} // namespace
} // namespace varnel::test
