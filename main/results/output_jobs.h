#pragma once

#include "main/results/output_options.h"
#include "main/results/result_set.h"

#include <future>
#include <set>

namespace varnel {

/// The three file formats, and printing.
enum class JobKind { OutputFile, Csv, Xml, Print };

/// Of a file format: ".rsq2".
std::string_view ExtensionOf(JobKind format);
/// What follows the name of a saved file of that format: " (VARNEL-format)".
std::string_view SavedFileLabel(JobKind format);

struct OutputJob {
    JobKind Kind = JobKind::Print;
    std::string Description;      ///< its line while it runs: "Printing output..."
    Path File;                    ///< what it writes, if anything
    std::function<Status()> Work; ///< runs on another thread, so it must own all that it reads
};

/// What a file is made from.
struct OutputSource {
    SharedResult Result;
    OutputOptions Options;
    std::string WorkbookAuthor;
};

enum class ExistingFile { Replace, Keep };

/// Writes a result in one of the file formats. The reason of a failure is the system's; the caller names the file.
OutputJob SaveJob(JobKind format, OutputSource source, const Path& file, ExistingFile existing = ExistingFile::Replace);

struct FinishedJob {
    JobKind Kind = JobKind::Print;
    Path File;
    Status Result;
};

/// Runs each job on a thread of its own. The object itself belongs to one thread. An exception in a job becomes the
/// reason of its failure.
class OutputJobs {
public:
    OutputJobs() = default;
    OutputJobs(const OutputJobs&) = delete;
    OutputJobs& operator=(const OutputJobs&) = delete;
    /// Waits for the jobs that still run.
    ~OutputJobs();

    /// For a job whose end is reported by CollectFinished.
    void Start(OutputJob job);
    /// For a job whose starter polls or waits for it, and reports its end: CollectFinished leaves it out.
    std::shared_future<Status> StartAwaited(OutputJob job);
    /// Starts saving under a free name, which is returned. It never replaces a file.
    Path StartAutoSave(JobKind format, OutputSource source, const Path& outputFolder, const Path& inputFile);

    bool AnyRunning() const;
    bool IsRunning(JobKind kind) const;
    /// The descriptions of the running jobs by kind, separated by CR LF; empty when none runs.
    std::string ListRunningOutputJobs() const;
    void WaitForAll() const;
    /// The jobs that have ended since the last call, in the order of their start.
    std::vector<FinishedJob> CollectFinished(std::optional<JobKind> only = {});

    /// A name after the input file ("NoName" without one) that no file has and no job is about to write: "river.csv",
    /// else "river_20210305.csv", else "river_20210305_14-30-59.csv". It stays taken until its job has been collected.
    Path MakeFreeOutputFileName(const Path& outputFolder, const Path& inputFile, std::string_view extension);

private:
    struct Entry {
        JobKind Kind;
        std::string Description;
        Path File;
        bool Awaited;
        std::shared_future<Status> End;

        bool Running() const;
    };

    std::shared_future<Status> Launch(OutputJob job, bool awaited);

    std::vector<Entry> entries_;
    std::set<Path> takenNames_;
};

} // namespace varnel
