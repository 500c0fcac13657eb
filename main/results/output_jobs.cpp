#include "main/results/output_jobs.h"

#include "common/platform/clock.h"
#include "common/text/strings.h"
#include "main/results/exports.h"
#include "main/results/output_file.h"

#include <algorithm>

namespace varnel {
namespace {

struct FileFormat {
    std::string_view Extension;
    std::string_view Label;
    std::string_view Activity;
    std::string (*Text)(const OutputSource&);
};

const FileFormat& FormatOf(JobKind format) {
    static constexpr std::array<FileFormat, 3> formats{{
        {".rsq2", " (VARNEL-format)", "Saving output in VARNEL format...",
         [](const OutputSource& source) { return OutputFileText(*source.Result); }},
        {".csv", " (CSV-file)", "Saving output in .CSV-file...",
         [](const OutputSource& source) { return OutputCsvText(*source.Result, source.Options); }},
        {".xml", " (XML-file)", "Saving output in .XML-file...",
         [](const OutputSource& source) {
             return OutputXmlText(*source.Result, source.Options, source.WorkbookAuthor);
         }},
    }};
    return formats.at(static_cast<std::size_t>(format));
}

Status WriteNewFile(const Path& file, std::string_view text) {
    auto staged = StagedFile::Write(file, text);
    if (!staged)
        return staged.Error();
    const auto committed = staged->CommitAsNew(file);
    if (!committed)
        return committed.Error();
    return *committed ? Status() : Failure{"Another program has just made a file of this name"};
}

Status RunGuarded(const std::function<Status()>& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        return Failure{error.what()};
    } catch (...) {
        return Failure{"An unexpected error occurred"};
    }
}

} // namespace

std::string_view ExtensionOf(JobKind format) {
    return FormatOf(format).Extension;
}

std::string_view SavedFileLabel(JobKind format) {
    return FormatOf(format).Label;
}

OutputJob SaveJob(JobKind format, OutputSource source, const Path& file, ExistingFile existing) {
    return {.Kind = format,
            .Description = std::string(FormatOf(format).Activity),
            .File = file,
            .Work = [format, file, existing, source = std::move(source)] {
                const std::string text = FormatOf(format).Text(source);
                return existing == ExistingFile::Replace ? WriteFileSafely(file, text) : WriteNewFile(file, text);
            }};
}

bool OutputJobs::Entry::Running() const {
    return End.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

OutputJobs::~OutputJobs() {
    WaitForAll();
}

void OutputJobs::Start(OutputJob job) {
    Launch(std::move(job), false);
}

std::shared_future<Status> OutputJobs::StartAwaited(OutputJob job) {
    return Launch(std::move(job), true);
}

Path OutputJobs::StartAutoSave(JobKind format, OutputSource source, const Path& outputFolder, const Path& inputFile) {
    Path file = MakeFreeOutputFileName(outputFolder, inputFile, ExtensionOf(format));
    Start(SaveJob(format, std::move(source), file, ExistingFile::Keep));
    return file;
}

std::shared_future<Status> OutputJobs::Launch(OutputJob job, bool awaited) {
    std::shared_future<Status> end;
    try {
        // The job lets go of its result as it ends, not when its entry is collected.
        end = std::async(std::launch::async,
                         [work = std::move(job.Work)]() mutable { return RunGuarded(std::exchange(work, nullptr)); });
    } catch (const std::system_error& noThread) {
        std::promise<Status> failed;
        failed.set_value(Failure{noThread.what()});
        end = failed.get_future();
    }
    entries_.push_back({job.Kind, std::move(job.Description), std::move(job.File), awaited, end});
    return end;
}

bool OutputJobs::AnyRunning() const {
    return std::ranges::any_of(entries_, &Entry::Running);
}

bool OutputJobs::IsRunning(JobKind kind) const {
    return std::ranges::any_of(entries_, [kind](const Entry& entry) { return entry.Kind == kind && entry.Running(); });
}

std::string OutputJobs::ListRunningOutputJobs() const {
    std::vector<std::string> lines;
    for (const JobKind kind : {JobKind::OutputFile, JobKind::Csv, JobKind::Xml, JobKind::Print})
        for (const Entry& entry : entries_)
            if (entry.Kind == kind && entry.Running())
                lines.push_back(entry.Description);
    return Join(lines, Crlf);
}

void OutputJobs::WaitForAll() const {
    for (const Entry& entry : entries_)
        entry.End.wait();
}

std::vector<FinishedJob> OutputJobs::CollectFinished(std::optional<JobKind> only) {
    std::vector<FinishedJob> finished;
    std::vector<Entry> kept;
    for (Entry& entry : entries_) {
        if (entry.Running() || (only && entry.Kind != only)) {
            kept.push_back(std::move(entry));
            continue;
        }
        takenNames_.erase(entry.File);
        if (!entry.Awaited)
            finished.push_back({entry.Kind, entry.File, entry.End.get()});
    }
    entries_ = std::move(kept);
    return finished;
}

Path OutputJobs::MakeFreeOutputFileName(const Path& outputFolder, const Path& inputFile, std::string_view extension) {
    const std::string base = inputFile.empty() ? "NoName" : inputFile.stem().string();
    const std::array suffixes{std::string(), FormatLocalTime("_%Y%m%d"), FormatLocalTime("_%Y%m%d_%H-%M-%S")};
    for (std::size_t attempt = 0;; ++attempt) {
        // Further names within one second are numbered from 2.
        const std::string suffix = attempt < suffixes.size()
                                       ? suffixes.at(attempt)
                                       : suffixes.back() + "_" + std::to_string(attempt - suffixes.size() + 2);
        Path file = outputFolder / (base + suffix).append(extension);
        std::error_code unreachable; // the job will report that
        if (!exists(symlink_status(file, unreachable)) && takenNames_.insert(file).second)
            return file;
    }
}

} // namespace varnel
