#include "common/platform/setting_keys.h"
#include "main/results/output_file.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

// The real VARNEL2 and Librarian, used by keyboard alone.

namespace varnel::test {
namespace {

constexpr const char* MainWindow = "^Varnel Atlas$";
constexpr const char* Manager = "^Manage the Varnel Atlas database";
constexpr const char* EditEquilibrium = "^Edit species' properties";

/// In the typed texts, \t and \r stand for Tab and Enter.
void In(const std::string& window, const std::string& typed, const std::vector<std::string>& keys = {}) {
    VirtualDisplay::Activate(window);
    VirtualDisplay::Type(typed);
    VirtualDisplay::Press(keys);
}

void AddOxalateAndItsComplex() {
    In(Manager, "\t\t ");
    In("^Edit component's properties", "L\toxalate\t-2\t88.02\r");
    In(Manager, "\t\t ");
    In(EditEquilibrium, "C\t ");
    In("^Compose", "\t\t\t\tC\t1\r", {"shift+Tab", "End"}); // from Ca to oxalate
    In("^Compose", "\t1\r\t\t ");
    In(EditEquilibrium, "", {"ctrl+a"});
    In(EditEquilibrium, "Ca(oxalate)\t3.19\t\t ");
    In("^Add literature reference", "Own measurement, 2020\r");
    In(EditEquilibrium, "\t ");
}

void SwitchOffCalciumSulfateAndSave() {
    In(Manager, "\t\t\t\t\t ");
    In("^Search form", "CaSO4\t\t\t\t", {"Right", "Return"});
    In(Manager, " \t\t\t\t\t ");
    In("^VARNEL$", "\r");
    In(Manager, "\t ");
}

TEST(LibrarianProgram, ALigandAddedFromTheMainProgramTakesPartInItsCalculations) {
    const ScratchUser user;
    const Folders folders = user.UserFolders();
    const Path program = BuiltProgramFolder() / "VARNEL2";
    const Path input = user.Home() / "river.inp";
    const std::string river = ReadFile(ExampleFile("river"));
    WriteFile(input, river);
    ASSERT_TRUE(CreateUserFolders(folders));
    ASSERT_TRUE(Settings(folders).Update([](SettingValues& values) { values.SetNumber(keys::OfferGetStarted, 0); }));

    VirtualDisplay display;
    display.Start(program, {input});
    In(MainWindow, "", {"alt+d", "m"});
    AddOxalateAndItsComplex();
    SwitchOffCalciumSulfateAndSave();
    ASSERT_TRUE(Eventually([&] { return !display.Shows(Manager) && !display.Shows("^Please wait"); }));

    // The main program still has the input, and knows where it belongs.
    std::filesystem::remove(input);
    In(MainWindow, "", {"ctrl+s"});
    display.Activate("^VARNEL$");
    EXPECT_EQ(ReadFile(input), river);

    WriteFile(input, river + "oxalate: 1E-4 (total concentration)\r\n");
    ASSERT_EQ(RunProgram(program, {"/RUN:" + input.string()}).ExitCode, 0);
    const SharedResult result =
        *ReadOutputFile(folders.OutputFolder / "river.rsq2", *LoadDatabaseFiles(folders.DataFolder));
    EXPECT_EQ(std::ranges::count(result->Species, "CaSO4", &ResultSpecies::Name), 0);
    EXPECT_EQ(std::ranges::count(result->Species, "MgSO4", &ResultSpecies::Name), 1);
    const auto complex = std::ranges::find(result->Species, "Ca(oxalate)", &ResultSpecies::Name);
    ASSERT_NE(complex, result->Species.end());
    EXPECT_NEAR(static_cast<double>(complex->Conc), 4.43e-5, 0.005e-5);
    EXPECT_EQ(result->LiteratureText(complex->LitRef), "Own measurement, 2020");
}

} // namespace
} // namespace varnel::test
