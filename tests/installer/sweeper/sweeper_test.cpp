#include "common/forms/qt_text.h"
#include "installer/sweeper/ui/sweeper_form.h"
#include "tests/support/gui/ink.h"
#include "tests/support/gui/user.h"
#include "tests/support/virtual_display.h"

#include <QLabel>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

class SweeperTest : public testing::Test {
protected:
    SweeperTest() {
        for (const char* own : {"VARNEL.INI", "Data/COMPON.DAT", "Data/equilib.dat", "Data/Lit_Ref.Dat",
                                "Data/MODEL_5.DAT", "Data/MODEL_6.DAT", "Data/MODEL_7.DAT"})
            WriteFile(base_ / own, "own");
        fs::create_directory(base_ / "Output");
        WriteFile(outside_ / "COMPON.DAT", "not ours to delete");
    }

    static ProgramRun RunWithoutDisplay() {
        return RunProgram("env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                                  BuiltProgramFolder() / "Sweeper"});
    }

    ScratchUser user_;
    Path base_ = user_.UserFolders().UserFolder;
    Path outside_ = user_.Home() / "outside";
};

TEST_F(SweeperTest, RemovesAFolderOfOnlyOwnFilesWithoutAsking) {
    WriteFile(base_ / "Data/Changed", ""); // left by Librarian when the main program did not run again
    EXPECT_EQ(RunWithoutDisplay().ExitCode, 0);
    EXPECT_FALSE(fs::exists(base_));
    EXPECT_EQ(RunWithoutDisplay().ExitCode, 0);
}

TEST_F(SweeperTest, LeavesLinksHiddenFilesAndWhatLiesBehindThem) {
    fs::create_directory_symlink(outside_, base_ / "Input");
    fs::create_symlink(outside_ / "COMPON.DAT", base_ / "COMPON.DAT");
    WriteFile(base_ / ".backup/COMPON.DAT", "hidden");
    WriteFile(base_ / "Output/.notes", "hidden");

    EXPECT_EQ(RunWithoutDisplay().ExitCode, 0);
    EXPECT_FALSE(fs::exists(base_ / "Data"));
    for (const char* kept : {"Input/COMPON.DAT", "COMPON.DAT", ".backup/COMPON.DAT", "Output/.notes"})
        EXPECT_TRUE(FileExists(base_ / kept)) << kept;

    fs::remove_all(base_);
    fs::create_directory_symlink(outside_, base_);
    RunWithoutDisplay();
    EXPECT_TRUE(FileExists(outside_ / "COMPON.DAT"));
}

TEST_F(SweeperTest, DoesNothingForAUserWithoutAHomeFolder) {
    const ProgramRun run = RunProgram("env", {"-C", base_.parent_path(), "-i", BuiltProgramFolder() / "Sweeper"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(FileExists(base_ / "VARNEL.INI"));
}

TEST_F(SweeperTest, DeletesOnlyWhatItExamined) {
    const UserFolderTree tree(base_);
    const std::vector<SweptFile> files = tree.ListUserFiles();
    WriteFile(base_ / "Output/saved meanwhile.rsq2", "new");
    fs::remove_all(base_ / "Data");
    fs::create_directory_symlink(outside_, base_ / "Data");

    tree.Delete(files);
    EXPECT_FALSE(FileExists(base_ / "VARNEL.INI"));
    EXPECT_TRUE(FileExists(base_ / "Output/saved meanwhile.rsq2"));
    EXPECT_TRUE(FileExists(base_ / "Data/COMPON.DAT"));
}

TEST_F(SweeperTest, DeletesNothingUnaskedWhenThereIsAUserFile) {
    WriteFile(base_ / "Data/UserData.ini", "mine");
    WriteFile(base_ / "Input/Changed", "mine too");
    const ProgramRun blind = RunWithoutDisplay();
    EXPECT_EQ(blind.ExitCode, 1);
    EXPECT_THAT(blind.Output, testing::HasSubstr("needs a display"));

    VirtualDisplay display;
    ChildProcess& sweeper = display.Start(BuiltProgramFolder() / "Sweeper");
    VirtualDisplay::Activate("User files are found on this computer");
    VirtualDisplay::Press({"Return", "Escape"}); // ticks every file, then closes
    ASSERT_TRUE(Eventually([&] { return sweeper.Poll() == 0; }));
    const std::vector<SweptFile> files = UserFolderTree(base_).ListUserFiles();
    EXPECT_EQ(files.size(), 9U);
    EXPECT_EQ(std::ranges::count_if(files, [](const SweptFile& file) { return !file.IsOwn; }), 2);
}

TEST_F(SweeperTest, DeletesTheTickedFilesAndListsWhatIsLeft) {
    const Path mine = base_ / "Input/defaults.inp";
    WriteFile(mine, "mine");
    User user;
    user.Expect("MAINFORM", [&](QWidget& form) {
        auto& list = Child<QTreeWidget>(form, "files");
        const auto& summary = Child<QLabel>(form, "summary");
        ASSERT_EQ(list.topLevelItemCount(), 8);
        EXPECT_EQ(list.topLevelItem(0)->text(1), "(can safely be deleted)");
        EXPECT_EQ(list.topLevelItem(7)->text(0), PathText(mine));
        EXPECT_EQ(list.topLevelItem(7)->text(1), "");
        const QList<QTreeWidgetItem*> model = list.findItems("MODEL_5.DAT", Qt::MatchEndsWith);
        ASSERT_EQ(model.size(), 1);
        EXPECT_TRUE(ShowsWholeText(list, *model[0], 0));

        Click(form, "Select all");
        Click(form, "Deselect all");
        Click(form, "Delete selected");
        EXPECT_TRUE(summary.text().startsWith("The following 8 files"));
        EXPECT_FALSE(fs::exists(base_ / "Output"));

        Click(form, "Select all");
        list.topLevelItem(7)->setCheckState(0, Qt::Unchecked);
        Click(form, "Delete selected");
        EXPECT_TRUE(summary.text().startsWith("The following 1 files"));
        EXPECT_TRUE(FileExists(mine));

        Click(form, "Select all");
        Click(form, "Delete selected");
        EXPECT_EQ(list.topLevelItemCount(), 0);
        EXPECT_EQ(summary.text(), "All 8 files have been deleted, and the folder " + PathText(base_) + " with them.");
        Click(form, "Continue without deleting");
    });
    ShowSweeperForm(UserFolderTree(base_));
    EXPECT_FALSE(fs::exists(base_));
}

TEST_F(SweeperTest, SaysWhatItDidWhenEveryFileIsDeleted) {
    fs::remove_all(base_ / "Data");
    fs::remove(base_ / "VARNEL.INI");
    const std::string folder = base_.string();
    for (const auto& [hidden, said] :
         {std::pair{false, "The file has been deleted, and the folder " + folder + " with it."},
          {true, "All 2 files have been deleted. The folder " + folder +
                     " stays: it still holds what Sweeper leaves alone, such as links and names that begin with a "
                     "point."}}) {
        WriteFile(base_ / "Input/defaults.inp", "mine");
        if (hidden) {
            WriteFile(base_ / ".keep", "hidden");
            WriteFile(base_ / "VARNEL.INI", "own");
        }
        User user;
        user.Expect("MAINFORM", [&](QWidget& form) {
            Click(form, "Select all");
            Click(form, "Delete selected");
            EXPECT_EQ(Child<QLabel>(form, "summary").text().toStdString(), said);
            Click(form, "Continue without deleting");
        });
        ShowSweeperForm(UserFolderTree(base_));
    }
}

TEST_F(SweeperTest, TheFileDialogsKeepTheirHistoryWithTheOtherOwnFiles) {
    const Folders folders = user_.UserFolders();
    {
        VirtualDisplay display;
        ChildProcess& program = display.StartMainProgram(folders, SourceFolder() / "examples/acid-lake.inp");
        VirtualDisplay::Press({"ctrl+o"});
        VirtualDisplay::Activate("Select name of input file to open");
        VirtualDisplay::Type((SourceFolder() / "examples/rain.inp").string());
        VirtualDisplay::Press({"Return"});
        ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows("Select name of input file to open"); }));
        VirtualDisplay::Activate("^Varnel Atlas$");
        VirtualDisplay::Press({"alt+F4"});
        ASSERT_TRUE(Eventually([&] { return program.Poll().has_value(); }));
    }
    const Path config = user_.Home() / "config";
    EXPECT_TRUE(!fs::exists(config) || fs::is_empty(config));
    EXPECT_THAT(ReadFile(base_ / "QtProject.conf"), testing::HasSubstr("[FileDialog]"));

    EXPECT_EQ(RunWithoutDisplay().ExitCode, 0);
    EXPECT_FALSE(fs::exists(base_));
}

} // namespace
} // namespace varnel::test
