#include "main/data/input_file.h"
#include "main/shell/start_up.h"
#include "main/shell/ui/manage_database.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

/// The main program with a changed `river`, and a script in the place of Librarian.
class ManageDatabaseTest : public testing::Test {
protected:
    ManageDatabaseTest() {
        EXPECT_TRUE(InitializeProgram(workspace, {}));
        workspace.Folders.ProgramFolder = account.Home();
        workspace.Input = {ExampleInput("river"), true, ExampleFile("river")};
        workspace.Input.Data.HumicInputs[0].DocConcentration = 7; // of a model that is off
    }

    /// The script runs in the Data folder.
    void RunWithLibrarian(const std::string& commands) {
        const Path script = account.Home() / "Librarian";
        WriteFile(script, "#!/bin/sh\ncd \"$XDG_DATA_HOME/VARNEL/Data\"\n" + commands + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ManageDatabase(nullptr, workspace);
    }

    static std::string Rename(const std::string& from, const std::string& to) {
        return "sed -i 's/\"" + from + "\"/\"" + to + "\"/' COMPON.DAT";
    }

    void ExpectInputKept() const {
        EXPECT_TRUE(workspace.Input.Data.Components == ExampleInput("river").Components);
        EXPECT_EQ(workspace.Input.Data.HumicInputs[0].DocConcentration, 7);
        EXPECT_TRUE(workspace.Input.InputModified);
        EXPECT_EQ(workspace.Input.CurrentInputPath, ExampleFile("river"));
        EXPECT_THAT(workspace.RecentInputFiles.Entries(), testing::IsEmpty());
        EXPECT_FALSE(FileExists(setAside));
    }

    const ScratchUser account;
    Workspace workspace{account.UserFolders()};
    const Path setAside = workspace.Folders.InputFolder / "tmp1.inp";
    User user;
};

TEST_F(ManageDatabaseTest, ReloadsOnceForEachSignalAndKeepsTheInput) {
    RunWithLibrarian(Rename("Li", "lithium") + "; touch Changed");
    EXPECT_NE(workspace.Database.FindComponent("lithium"), NoIndex);
    ExpectInputKept();
    RunWithLibrarian(Rename("Be", "beryllium"));
    EXPECT_EQ(workspace.Database.FindComponent("beryllium"), NoIndex);
    ExpectInputKept();
}

TEST_F(ManageDatabaseTest, AFailureLeavesDatabaseAndInputAsTheyWere) {
    user.ExpectMessage("Could not launch Librarian.EXE");
    ManageDatabase(nullptr, workspace);
    ExpectInputKept();

    user.ExpectMessage("COMPON.DAT");
    RunWithLibrarian(": > COMPON.DAT; touch Changed");
    ExpectInputKept();

    std::filesystem::remove(workspace.Folders.InputFolder);
    user.ExpectMessage("Librarian was not started");
    RunWithLibrarian("touch started");
    EXPECT_FALSE(FileExists(workspace.Folders.DataFolder / "started"));
    ExpectInputKept();
}

TEST_F(ManageDatabaseTest, AnInputThatNoLongerFitsIsKeptInAFileAndLosesItsPath) {
    const std::string complete = FormatInput(workspace.Database, workspace.Input.Data);
    user.ExpectMessage("tmp1.inp");
    RunWithLibrarian(Rename("Ca", "calcium") + "; touch Changed");
    EXPECT_EQ(workspace.Input.CurrentInputPath, Path());
    EXPECT_GT(workspace.Input.Data.Components.at(ComponentIndex("Mg")).Value, 0);

    RunWithLibrarian("true");
    EXPECT_EQ(ReadFile(setAside), complete);
}

TEST_F(ManageDatabaseTest, SitesKeptAsGivenAreNoLossButAnEarlierProblemStillIs) {
    // The note on such sites is the last problem that the reading names.
    InputDataSet copper = ExampleInput("cabaniss-copper");
    copper.CsParameters.ConcentrationOfSites = 5e-4;
    workspace.Input = {copper, false, ExampleFile("cabaniss-copper")};
    RunWithLibrarian(Rename("Li", "lithium") + "; touch Changed");
    EXPECT_TRUE(workspace.Input.Data == copper);
    EXPECT_FALSE(workspace.Input.InputModified);
    EXPECT_EQ(workspace.Input.CurrentInputPath, ExampleFile("cabaniss-copper"));
    EXPECT_FALSE(FileExists(setAside));

    user.ExpectMessage("Unrecognised line: \"Ca:");
    RunWithLibrarian(Rename("Ca", "calcium") + "; touch Changed");
    EXPECT_EQ(workspace.Input.CurrentInputPath, Path());
    EXPECT_TRUE(workspace.Input.InputModified);
}

} // namespace
} // namespace varnel::test
