#include "common/platform/process.h"
#include "common/platform/recent_files.h"
#include "common/platform/setting_keys.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <thread>

#include <sys/resource.h>

namespace varnel {
namespace {

namespace fs = std::filesystem;
using namespace test;

auto FileCount(const Path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST(SafeWriting, AFailureHalfWayLeavesTheOldFileAndNothingElse) {
    const ScratchUser user;
    const Path file = user.Home() / "water.inp";
    WriteFile(file, "old");

    // A limit on the size of files stands in for a full disk.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const rlimit limited{100, unlimited.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    const Status written = WriteFileSafely(file, std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &unlimited);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(FileCount(user.Home()), 1);
}

TEST(SafeWriting, KeepsLinksAndPermissionsAndNeverReplacesAFolder) {
    const ScratchUser user;
    const Path file = user.Home() / "file";
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file, user.Home() / "link");

    ASSERT_TRUE(WriteFileSafely(user.Home() / "link", "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(WriteFileSafely(user.Home(), "x"));
    EXPECT_FALSE(WriteFileSafely(user.Home() / "missing" / "file", "x"));
}

TEST(SafeWriting, ANewFileNeverTakesANameInUse) {
    const ScratchUser user;
    WriteFile(user.Home() / "a", "first");
    auto staged = StagedFile::Write(user.Home() / "a", "second");
    ASSERT_TRUE(staged);
    EXPECT_FALSE(*staged->CommitAsNew(user.Home() / "a"));
    EXPECT_TRUE(*staged->CommitAsNew(user.Home() / "b"));
    EXPECT_EQ(ReadFile(user.Home() / "a") + ReadFile(user.Home() / "b"), "firstsecond");
}

TEST(IniFile, MatchesAnyCaseAndKeepsWhatItDoesNotChange) {
    IniFile file("; note\n[options]\nKey = \"quoted\"\nOther=1\n[Gone]\nx=1\n");
    EXPECT_EQ(file.Get("Options", "KEY"), "quoted");
    EXPECT_EQ(file.Get("Options", "x"), std::nullopt);
    file.Set("OPTIONS", "key", "two\nlines");
    file.Set("New", "Long", std::string(2000, 'v'));
    file.RemoveSection("gone");
    EXPECT_EQ(file.Text(),
              "; note\r\n[options]\r\nkey=two lines\r\nOther=1\r\n[New]\r\nLong=" + std::string(2000, 'v') + "\r\n");
}

TEST(Settings, ChangesMadeAtTheSameTimeAllSurvive) {
    const ScratchUser user;
    const Settings settings(user.UserFolders());
    const auto raise = [](SettingValues& values) {
        values.SetNumber(keys::VertBarLeft, values.Integer(keys::VertBarLeft) + 1);
    };
    {
        std::vector<std::jthread> writers;
        for (int i = 0; i < 8; ++i)
            writers.emplace_back([&] { EXPECT_TRUE(settings.Update(raise)); });
    }
    EXPECT_EQ(ReadFile(settings.File()), "[Options]\r\nVertBarLeft= 183\r\n");
}

TEST(Settings, AValueThatIsNotUtf8ChangesOnlyItself) {
    const ScratchUser user;
    const Settings settings(user.UserFolders());
    fs::create_directories(user.UserFolders().UserFolder);
    // A name written by a system whose names are Latin-1, among names in UTF-8: e with acute, o with umlaut, water.
    const std::vector<Path> files{"/data/r\xE9ver.inp", "/data/Str\xC3\xB6me.inp", "/data/\xE6\xB0\xB4.inp"};
    std::string text = "[Options]\r\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        text += "RIF" + std::to_string(i + 1) + "=/data/," + files[i].filename().string() + ",20260101120000\r\n";
    WriteFile(user.UserFolders().UserFolder / "VARNEL.INI",
              text + "[Output]\r\nFont=Caf\xE9\r\nPrinter=Sch\xC3\xBCler\r\n");

    ASSERT_TRUE(settings.Update([](SettingValues& values) {
        RecentFiles recent(RecentFiles::Kind::Input, values);
        recent.Add("/data/new.inp", values);
        recent.Store(values);
    }));
    const SettingValues values = settings.Read();
    EXPECT_THAT(RecentFiles(RecentFiles::Kind::Input, values).Entries(),
                testing::ElementsAre(testing::Field(&RecentFile::File, Path("/data/new.inp")),
                                     testing::Field(&RecentFile::File, files[0]),
                                     testing::Field(&RecentFile::File, files[1]),
                                     testing::Field(&RecentFile::File, files[2])));
    EXPECT_EQ(values.Text(keys::Font), "Caf\xC3\xA9");
    EXPECT_EQ(values.Bytes(keys::Font), "Caf\xE9");
    EXPECT_EQ(values.Text(keys::Printer), "Sch\xC3\xBCler");
}

TEST(RecentFiles, KeepNineNewestFirstAndReadBackCommasWhole) {
    SettingValues settings;
    RecentFiles recent(RecentFiles::Kind::Input, settings);
    for (int i = 0; i < 10; ++i)
        recent.Add("/site a,b/,c/no, " + std::to_string(i) + ".inp", settings);
    recent.Add("/site a,b/,c/no, 5.inp", settings);
    recent.Store(settings);

    const RecentFiles again(RecentFiles::Kind::Input, settings);
    ASSERT_EQ(again.Entries().size(), 9U);
    EXPECT_EQ(again.Entries().front().File, "/site a,b/,c/no, 5.inp");
    EXPECT_EQ(again.Entries().back().File, "/site a,b/,c/no, 1.inp");
    EXPECT_THAT(RecentFiles(RecentFiles::Kind::Output, settings).Entries(), testing::IsEmpty());

    settings.SetText({"Options", "ROF1", ""}, "/no slash,a.rsq2,20210305143059");
    EXPECT_EQ(RecentFiles(RecentFiles::Kind::Output, settings).Entries().at(0).File, "/no slash/a.rsq2");

    // Gaps close up, and the files after them are neither lost nor overwritten at the next store.
    const std::pair<const char*, const char*> gaps[] = {{"ROF2", ",,"}, {"ROF3", ""}, {"ROF4", "/b/,b.rsq2,2021"}};
    for (const auto& [key, value] : gaps)
        settings.SetText({"Options", key, ""}, value);
    RecentFiles gapped(RecentFiles::Kind::Output, settings);
    EXPECT_THAT(gapped.Entries(), testing::ElementsAre(testing::Field(&RecentFile::File, Path("/no slash/a.rsq2")),
                                                       testing::Field(&RecentFile::File, Path("/b/b.rsq2"))));
    gapped.Store(settings);
    EXPECT_EQ(settings.Text({"Options", "ROF2", ""}), "/b/,b.rsq2,2021");
    EXPECT_EQ(settings.Text({"Options", "ROF4", ""}), ",,");

    settings.SetNumber(keys::RememberInputFiles, 0);
    RecentFiles forgetful(RecentFiles::Kind::Input, settings);
    forgetful.Add("/a.inp", settings);
    EXPECT_THAT(forgetful.Entries(), testing::IsEmpty());
}

TEST(ChildProcess, GivesTheExitCodeOrSaysWhyItDidNotStart) {
    EXPECT_EQ(ChildProcess::Start("/bin/sh", {"-c", "exit $#", "sh", "a b; c", "d"})->Wait(), 2);
    EXPECT_FALSE(ChildProcess::Start("/no/such/program", {}));
}

TEST(ProgramOutput, IsWhatTheProgramPrintedInTheCLocaleOrWhyThereIsNone) {
    const ScopedVariable locale("LC_ALL", "C.UTF-8");
    EXPECT_EQ(*ProgramOutput("/bin/sh", {"-c", R"(echo "$LC_ALL $1"; echo lost >&2)", "sh", "a b"}), "C a b\n");
    EXPECT_EQ(ProgramOutput("/bin/sh", {"-c", "echo half; exit 3"}).Reason(), "It ended with code 3.");
    EXPECT_FALSE(ProgramOutput("/no/such/program", {}));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ProgramOutput("/bin/sh", {"-c", "echo started; sleep 4"}, 1).Reason(), "It took too long.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(FindProgram, SearchesThePathForABareName) {
    const ScratchUser user;
    WriteFile(user.Home() / "bin/tool", "#!/bin/sh\n");
    WriteFile(user.Home() / "bin/notes", "");
    fs::permissions(user.Home() / "bin/tool", fs::perms::owner_all);
    const ScopedVariable path("PATH", ":" + (user.Home() / "bin").string() + ":/bin");
    EXPECT_EQ(FindProgram("tool"), user.Home() / "bin/tool");
    EXPECT_EQ(FindProgram("notes"), "");
    EXPECT_EQ(FindProgram("sh"), "/bin/sh");
    EXPECT_EQ(FindProgram((user.Home() / "bin/tool").string()), user.Home() / "bin/tool");
    EXPECT_EQ(FindProgram("bin/tool"), "");
    EXPECT_EQ(FindProgram(""), "");
}

} // namespace
} // namespace varnel
