#include "main/results/output_jobs.h"
#include "tests/main/results/fixtures.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <atomic>

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

OutputSource SmallSource() {
    return {std::make_shared<const ResultSet>(SmallResult()), {.OutpOrder = OutputOrder::Nano}, "An author"};
}

TEST(OutputJobs, SaveEachFormatAndReportEveryFailure) {
    const ScratchUser user;
    OutputJobs jobs;
    // One result, read by every job at once, as the program's jobs share it.
    const OutputSource source = SmallSource();
    for (const JobKind format : {JobKind::OutputFile, JobKind::Csv, JobKind::Xml}) {
        jobs.StartAutoSave(format, source, user.Home(), "elsewhere/river.inp");
        jobs.StartAutoSave(format, source, user.Home() / "missing", "");
    }
    jobs.Start({.Work = []() -> Status { throw std::runtime_error("paper jam"); }});
    const Status awaited = jobs.StartAwaited(SaveJob(JobKind::Csv, source, user.Home())).get();
    EXPECT_EQ(awaited.Reason(), "Is a directory");

    jobs.WaitForAll();
    std::vector<std::string> ends;
    for (const FinishedJob& job : jobs.CollectFinished())
        ends.push_back(job.File.filename().string() + ":" + job.Result.Reason());
    EXPECT_THAT(ends, ElementsAre("river.rsq2:", "NoName.rsq2:No such file or directory",
                                  "river.csv:", "NoName.csv:No such file or directory",
                                  "river.xml:", "NoName.xml:No such file or directory", ":paper jam"));
    EXPECT_TRUE(jobs.CollectFinished().empty());
    EXPECT_EQ(ReadFile(user.Home() / "river.rsq2"), SmallResultText());
    EXPECT_THAT(ReadFile(user.Home() / "river.csv"), HasSubstr("Total Cu, 1000, nM"));
    EXPECT_THAT(ReadFile(user.Home() / "river.xml"), HasSubstr("<Author>An author<"));
}

TEST(OutputJobs, AreListedWhileTheyRunAndWaitedForAtTheEnd) {
    std::atomic<int> ended = 0;
    {
        OutputJobs jobs;
        std::promise<void> release;
        const auto work = [&ended, released = release.get_future().share()] {
            released.wait();
            ++ended;
            return Status();
        };
        jobs.Start({JobKind::Print, "printing", {}, work});
        jobs.StartAwaited({JobKind::Csv, "saving", {}, work});
        EXPECT_EQ(jobs.ListRunningOutputJobs(), "saving\r\nprinting");
        EXPECT_TRUE(jobs.CollectFinished().empty());
        EXPECT_TRUE(jobs.AnyRunning());
        release.set_value();
    }
    EXPECT_EQ(ended, 2);
}

TEST(OutputJobs, AutomaticNamesNeverMeetAFileOrEachOther) {
    const ScratchUser user;
    OutputJobs jobs;
    const auto nextName = [&] { return jobs.MakeFreeOutputFileName(user.Home(), "my.river.inp", ".csv"); };
    WriteFile(user.Home() / "my.river.csv", "earlier work");
    EXPECT_THAT(nextName().filename().string(), MatchesRegex("my\\.river_[0-9]{8}\\.csv"));
    const std::set<Path> timed{nextName(), nextName(), nextName()};
    EXPECT_EQ(timed.size(), 3);
    for (const Path& name : timed)
        EXPECT_THAT(name.filename().string(), MatchesRegex("my\\.river_[0-9]{8}(_[-0-9]{8}(_[0-9])?)?\\.csv"));

    // Another program takes the name between the choice and the write.
    EXPECT_FALSE(SaveJob(JobKind::Csv, SmallSource(), user.Home() / "my.river.csv", ExistingFile::Keep).Work());
    EXPECT_EQ(ReadFile(user.Home() / "my.river.csv"), "earlier work");
}

} // namespace
} // namespace varnel::test
