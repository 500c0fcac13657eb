#include "main/shell/updates/update_list.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class UpdateListTest : public testing::Test {
protected:
    UpdateListTest() {
        WriteFile(folder_ / "COMPON.RAW", "CONTENTS: components\r\nVERSION: 10.40\r\n");
        WriteFile(folder_ / "VARNEL2.manifest", "<assembly\r\n  version=\"2020.9.0.0\"\r\n");
        WriteFile(folder_ / "VARNEL2.qch", "");
        RunProgram("touch", {"-d", "2021-03-04 23:30", folder_ / "VARNEL2.qch"});
        WriteFile(folder_ / "unstamped.exe", "MZ");
        WriteFile(folder_ / "notes.TXT", "");
        WriteFile(folder_ / "short.raw", "one line");
        WriteFile(user_.Home() / "secret.raw", "\nVERSION: 1\n");
        // A real program, of version 1.0.0.0. As a library it has to be read just the same.
        std::filesystem::copy(BuiltProgramFolder() / "Associator", folder_);
        std::filesystem::copy(BuiltProgramFolder() / "Associator", folder_ / "libBindery.so");
    }

    ScratchUser user_;
    Path folder_ = user_.Home() / "program";
};

TEST_F(UpdateListTest, ComparesEachKindOfFileInItsOwnWay) {
    const std::vector<std::pair<const char*, std::vector<UpdateFile>>> cases{
        {"compon.raw,10.5,more", {{"compon.raw", "data file", "version 10.40", "version 10.5"}}},
        {"COMPON.RAW,10.400\r\nCOMPON.RAW,9.9", {}},
        {"Associator,1.0.0.10", {{"Associator", "program file", "version 1.0.0.0", "version 1.0.0.10"}}},
        {"Associator,1.0.0.0\r\nAssociator,1.0\r\nAssociator,0.99.0.0\r\nAssociator,01.0.0.0", {}},
        {"libBindery.so,10.0", {{"libBindery.so", "program extension", "version 1.0.0.0", "version 10.0"}}},
        {"unstamped.exe,0.1", {{"unstamped.exe", "program file", "version ", "version 0.1"}}},
        {"VARNEL2.qch,2021-03-05", {{"VARNEL2.qch", "help file", "date: 2021-03-04", "date: 2021-03-05"}}},
        {"VARNEL2.qch,2021-03-04", {}},
        {"VARNEL2.manifest,2021", {{"VARNEL2.manifest", "manifest file", "version 2020.9.0.0", "version 2021"}}},
        {"VARNEL2.manifest,2020.10.0.0", {}},
        {"new.raw,2\r\nsub\\a name of more than 32 characters.pdf,1\r\n",
         {{"new.raw", "data file", "(not installed)", "version 2"},
          {"sub\\a name of more than 32 chara", "", "(not installed)", ""}}}};
    for (const auto& [list, newer] : cases) {
        const UpdateComparison comparison = CompareUpdateList(list, folder_);
        EXPECT_EQ(comparison.NewerFiles, newer) << list;
        EXPECT_THAT(comparison.Problems, IsEmpty()) << list;
    }
}

TEST_F(UpdateListTest, PassesOverIncompleteLinesAndNamesOutsideTheProgramFolder) {
    const std::string list = "\r\nnew.raw\r\nnew.raw, \r\n,2\r\n.,2\r\nsub/,2\r\n..,2\r\n../secret.raw,2\r\n"
                             "sub/../../secret.raw,2\r\n..\\secret.raw,2\r\nC:\\new.raw,2\r\n" +
                             (user_.Home() / "secret.raw").string() + ",2\r\nnotes.TXT" + '\0' + ".raw,2\r\nlast.raw,2";
    const UpdateComparison comparison = CompareUpdateList(list, folder_);
    EXPECT_THAT(comparison.NewerFiles, ElementsAre(testing::Field(&UpdateFile::FileName, "last.raw")));
    EXPECT_THAT(comparison.Problems, IsEmpty());
}

TEST_F(UpdateListTest, OffersNothingWhenAnInstalledFileCannotBeCompared) {
    for (const auto& [line, reason] : {std::pair{"notes.txt,2", "Can not handle files of type .txt"},
                                       {"short.raw,2", "Could not open or read version info file."}}) {
        const UpdateComparison comparison = CompareUpdateList("new.raw,2\n" + std::string(line) + "\nb.raw,2", folder_);
        EXPECT_THAT(comparison.NewerFiles, IsEmpty());
        EXPECT_THAT(comparison.Problems, ElementsAre(testing::Field(&Message::Text, EndsWith(reason))));
    }
}

} // namespace
} // namespace varnel::test
