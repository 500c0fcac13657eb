#include "common/platform/version.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::vector<std::string> NamesIn(const Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(Installation, GivesAWholeProgramFolderACommandAndAMenuEntry) {
    const ScratchUser user;
    const ScopedVariable noDisplay("DISPLAY", std::nullopt);
    const Path prefix = user.Home() / "my $prefix";
    const Path folder = prefix / "lib/varnel-atlas";
    const ProgramRun install = RunProgram(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", prefix, "--strip"});
    ASSERT_EQ(install.ExitCode, 0) << install.Output;

    const ProgramRun run = RunProgram(prefix / "bin/varnel-atlas",
                                      {"/RUN:" + (prefix / "share/varnel-atlas/examples/acid-lake.inp").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_THAT(NamesIn(user.UserFolders().OutputFolder), testing::ElementsAre(testing::EndsWith(".rsq2")));
    EXPECT_THAT(NamesIn(folder), testing::UnorderedElementsAreArray(NamesIn(BuiltProgramFolder())));
    // The programs run from a folder that may be read-only, and without the tree that they were built in.
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = ReadFile(entry.path());
        for (const std::string_view tree : {BUILD_FOLDER "/", SOURCE_FOLDER "/"}) {
            EXPECT_EQ(text.find(tree), std::string::npos) << entry.path() << " names " << tree;
        }
        // The stripped programs and library differ from the built ones; the data files must not.
        const Path extension = entry.path().extension();
        if (entry.path().parent_path() == folder && !extension.empty() && extension != ".so") {
            EXPECT_EQ(text, ReadFile(BuiltProgramFolder() / entry.path().filename())) << entry.path();
        }
    }
    EXPECT_THAT(RunProgram("ldd", {folder / "VARNEL2"}).Output, HasSubstr(folder / "libBindery.so"));
    for (const char* stripped : {"VARNEL2", "libBindery.so"})
        EXPECT_NE(FindStampedVersion(ReadFile(folder / stripped)), "") << stripped;

    const Path entry = prefix / "share/applications/varnel-atlas.desktop";
    EXPECT_THAT(RunProgram("desktop-file-validate", {"--no-hints", entry}).Output, testing::IsEmpty());
    EXPECT_THAT(ReadFile(entry),
                HasSubstr("Exec=\"" + user.Home().string() + R"(/my \\$prefix/lib/varnel-atlas/VARNEL2")"));
    EXPECT_TRUE(FileExists(prefix / "share/icons/hicolor/scalable/apps/varnel-atlas.svg"));
}

} // namespace
} // namespace varnel::test
