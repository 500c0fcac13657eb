#include "common/text/strings.h"
#include "main/results/output_file.h"
#include "main/shell/run_log.h"
#include "main/shell/unattended_run.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

TEST(CommandLine, ChoosesTheModeAndKeepsTheNames) {
    using enum RunMode;
    const std::vector<std::pair<std::vector<std::string>, CommandLine>> cases{
        {{}, {Normal}},
        {{"/run:/some dir/A.inp", "Out.rsq2"}, {Run, "/some dir/A.inp", "Out.rsq2"}},
        {{"/RUN:\"a b.inp\"", "\"c d\""}, {Run, "a b.inp", "c d"}},
        {{"/RUN:", "a.inp"}, {Run, "a.inp"}},
        {{"/RUN:"}, {Run}},
        {{"/Batch:list.inp"}, {Batch, "list.inp"}},
        {{"/PRINT:a.rsq2"}, {Print, "a.rsq2"}},
        {{"/run/media/My", "Water.INP"}, {OpenInput, "/run/media/My Water.INP"}},
        {{"A.Rsq2"}, {OpenOutput, "A.Rsq2"}},
        {{"notes.txt"}, {Ignored}},
    };
    for (const auto& [arguments, expected] : cases) {
        const CommandLine parsed = ParseCommandLine(arguments);
        EXPECT_EQ(std::tie(parsed.Mode, parsed.File, parsed.OutputName),
                  std::tie(expected.Mode, expected.File, expected.OutputName))
            << Join(arguments, "|");
    }
}

TEST(BatchLine, HoldsTwoNames) {
    EXPECT_EQ(ParseBatchLine("a.inp B.out"), (BatchLine{"a.inp", "B.out"}));
    EXPECT_EQ(ParseBatchLine(R"( " my a.inp" ,  "my b ")"), (BatchLine{"my a.inp", "my b"}));
    for (const char* line : {"", "a.inp", "a.inp  b", "a.inp ", "a b c", R"("a.inp" b)", R"("a" "b" "c")", R"("a" "")"})
        EXPECT_EQ(ParseBatchLine(line), std::nullopt) << line;
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    return Split(text, part).size() - 1;
}

class Unattended : public testing::Test {
protected:
    Unattended() { WriteFile(folders.InputFolder / "Rain.inp", rain); }

    bool Run(const std::vector<std::string>& arguments, CalculationObserver&& observer = {}) const {
        return RunUnattended(ParseCommandLine(arguments), folders, observer);
    }

    bool RunBatch(std::string_view lines) const {
        WriteFile(folders.InputFolder / "batch.txt", lines);
        return Run({"/BATCH:batch.txt"});
    }

    std::vector<std::string> Outputs() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folders.OutputFolder))
            names.push_back(entry.path().filename());
        return names;
    }

    std::string Log() const { return FileExists(RunLogFile(folders)) ? ReadFile(RunLogFile(folders)) : ""; }

    const ScratchUser user;
    Folders folders = user.UserFolders();
    const std::string rain = ReadFile(ExampleFile("rain"));
};

TEST_F(Unattended, RunNeverReplacesAFile) {
    WriteFile(folders.OutputFolder / "Rain.rsq2", "earlier");
    WriteFile(folders.OutputFolder / "Rain_1.rsq2", "earlier");
    EXPECT_TRUE(Run({"/RUN:Rain.inp"}));
    EXPECT_TRUE(Run({"/RUN:Rain.inp", "Named.txt"}));
    EXPECT_TRUE(Run({"/RUN:" + ExampleFile("rain").string(), user.Home() / "elsewhere"}));

    EXPECT_THAT(Outputs(), UnorderedElementsAre("Rain.rsq2", "Rain_1.rsq2", "Rain_2.rsq2", "Named.rsq2"));
    EXPECT_EQ(ReadFile(folders.OutputFolder / "Rain.rsq2"), "earlier");
    EXPECT_TRUE(ReadOutputFile(user.Home() / "elsewhere.rsq2", ShippedDatabase()));
    EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(Unattended, FailuresAreLoggedAndWriteNothing) {
    struct Cancelling : CalculationObserver {
        bool Interrupted() override { return true; }
    };
    EXPECT_FALSE(Run({"/RUN:missing.inp"}));
    EXPECT_FALSE(Run({"/BATCH:missing.txt"}));
    EXPECT_FALSE(Run({"/RUN:Rain.inp", user.Home() / "no folder" / "out"}));
    EXPECT_FALSE(Run({"/RUN:Rain.inp"}, Cancelling()));
    for (const std::string folder : {"/", "results/", ".", "..", ".rsq2", "results/.RSQ2"}) {
        EXPECT_FALSE(Run({"/RUN:Rain.inp", folder})) << folder;
        EXPECT_FALSE(RunBatch("Rain.inp " + folder)) << folder;
        EXPECT_EQ(Occurrences(Log(), "the output name " + Quoted(folder) + " holds no file name."), 2U) << folder;
    }

    EXPECT_THAT(Outputs(), IsEmpty());
    EXPECT_THAT(Log(), AllOf(ContainsRegex("^Message added at [0-9]{2}-[0-9]{2}-[0-9]{4} at [0-9:]{8}\r\n"
                                           "Can not find input file missing.inp\r\n\r\nMessage added at"),
                             HasSubstr("Error opening batch file"), HasSubstr("no folder/out.rsq2"),
                             HasSubstr("Rain.inp interrupted by user.")));
}

TEST_F(Unattended, BatchGoesOnAfterABadLine) {
    WriteFile(folders.InputFolder / "foreign.inp", "TITLE of another program\n");
    WriteFile(folders.InputFolder / "negative.inp", rain + "Zn: -1E-6 (total concentration)\n");
    WriteFile(folders.InputFolder / "unknown.inp",
              rain + "Kryptonite: 1 (total concentration)\nCu(II): abc (total concentration)\n");
    WriteFile(folders.OutputFolder / "last", "replaced");

    for (const char* bad : {"foreign.inp a", "missing.inp b", "negative.inp c", "Rain.inp  d", "Rain.inp /nowhere/e"})
        EXPECT_FALSE(RunBatch(std::string(bad) + "\r\nRain.inp last\r\n")) << bad;
    EXPECT_TRUE(RunBatch("unknown.inp calculated\n\n"));

    EXPECT_THAT(Outputs(), UnorderedElementsAre("last", "calculated"));
    EXPECT_EQ(ReadFile(folders.OutputFolder / "last"), ReadFile(folders.OutputFolder / "calculated"));
    EXPECT_THAT(Log(), AllOf(HasSubstr("foreign.inp\r\nDescription: First line does not conform"),
                             HasSubstr("missing.inp"), ContainsRegex("negative.inp:\r\n[^\r]*Zn"),
                             HasSubstr("Incorrect syntax for: Rain.inp  d"), HasSubstr("/nowhere/e"),
                             HasSubstr("Kryptonite"), HasSubstr("Value of Cu(II) is not a number: \"abc\".")));
}

TEST_F(Unattended, RebuildsAnUnusableOrDamagedDatabaseButLeavesAnOlderOneToTheUser) {
    ASSERT_TRUE(Run({"/RUN:Rain.inp"}));
    const Path file = folders.DataFolder / "LIT_REF.DAT";
    const std::string built = ReadFile(file);
    const auto withVersion = [&](const std::string& version) {
        return ReplaceAll(built, SplitLines(built)[1], "VERSION: " + version);
    };

    WriteFile(file, withVersion("9"));
    EXPECT_TRUE(Run({"/RUN:Rain.inp"}));
    EXPECT_EQ(SplitLines(ReadFile(file))[1], SplitLines(built)[1]);

    WriteFile(file, withVersion("10"));
    EXPECT_TRUE(Run({"/RUN:Rain.inp"}));
    EXPECT_EQ(ReadFile(file), withVersion("10"));
    EXPECT_THAT(Log(), HasSubstr("File LIT_REF.DAT has version 10 but"));

    // A version is no proof that the rest of the file is sound.
    WriteFile(file, built.substr(0, built.size() / 2));
    EXPECT_TRUE(Run({"/RUN:Rain.inp"}));
    EXPECT_EQ(ReadFile(file), built);
    EXPECT_THAT(Log(), ContainsRegex("datafiles could not be read, so they are made again from the shipped files and "
                                     "any changes of your own.\r\n[^\r]*LIT_REF.DAT"));
    EXPECT_THAT(Log(), Not(HasSubstr("problem with regard to the datafiles")));
}

TEST_F(Unattended, ARebuildThatLeavesOutAnEquilibriumWarnsAndGoesOn) {
    const std::string changes = "[Remove]\nNumCompon=1\nCompon1=\"Li\",1\n"
                                "[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Li\",1,\"Cl\",2,1,0\n";
    WriteFile(folders.DataFolder / "UserData.ini", changes);
    EXPECT_TRUE(Run({"/RUN:Rain.inp"}));
    EXPECT_THAT(Log(), HasSubstr("your own equilibria.\r\nLeft out: equilibrium Mine"));
}

} // namespace
} // namespace varnel::test
