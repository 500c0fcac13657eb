#include "main/shell/unattended_run.h"

#include "common/text/strings.h"
#include "main/data/input_consistency.h"
#include "main/data/input_file.h"
#include "main/results/output_file.h"
#include "main/shell/run_log.h"
#include "main/shell/start_up.h"

namespace varnel {
namespace {

Path InFolderUnlessGiven(const Path& folder, const Path& name) {
    return name.has_parent_path() ? name : folder / name;
}

/// "/", "results/", "." and ".." name only a folder; the file would be "results/.rsq2" or "Output/..rsq2". ".rsq2"
/// alone is an extension without a name, and would make the hidden file ".rsq2.rsq2".
bool HoldsFileName(const Path& name) {
    const Path file = name.filename();
    return !file.empty() && file != "." && file != ".." && !EqualsIgnoringCase(file.native(), ".rsq2");
}

std::string NoFileName(const Path& name) {
    return "No output file, because the output name " + Quoted(name.string()) + " holds no file name.";
}

struct WrittenFile {
    Path File; ///< written, or meant to be when the writing failed
    Status Result;
};

/// Writes "<base>.rsq2" or, when that is taken, the first free one of "<base>_1.rsq2", "<base>_2.rsq2", ...
WrittenFile WriteUnderFreeName(const ResultSet& result, const std::string& base) {
    const auto name = [&](int number) {
        return Path(base + (number == 0 ? "" : "_" + std::to_string(number)) + ".rsq2");
    };
    // A failure names the file it was meant for, never an older one that it leaves alone.
    int number = 0;
    for (std::error_code unreachable; exists(symlink_status(name(number), unreachable));)
        ++number;
    // Under a name of its own first: a file that has the plain name may be write-protected, and does not matter.
    auto staged = StagedFile::Write(base + ".rsq2.new", OutputFileText(result), Flush::Later);
    if (!staged)
        return {name(number), staged.Error()};
    for (;; ++number) {
        const auto committed = staged->CommitAsNew(name(number));
        if (!committed)
            return {name(number), committed.Error()};
        if (*committed)
            return {name(number), {}};
    }
}

class UnattendedRun {
public:
    UnattendedRun(Workspace& workspace, CalculationObserver& observer)
        : workspace_(workspace), folders_(workspace.Folders), settings_(workspace.Settings.Read()),
          observer_(observer) {}

    bool RunOne(const Path& inputName, const Path& outputName) {
        if (!outputName.empty() && !HoldsFileName(outputName))
            return Fail(NoFileName(outputName));
        const auto input = LocateInputFile(inputName, folders_);
        if (!input)
            return Fail("Can not find input file " + inputName.string());
        const SharedResult result = Calculate(*input);
        const Path base =
            InFolderUnlessGiven(folders_.OutputFolder, outputName.empty() ? input->filename() : outputName)
                .replace_extension();
        if (!result)
            return false;
        const WrittenFile written = WriteUnderFreeName(*result, base.string());
        return CheckWritten(written.Result, written.File);
    }

    bool RunBatch(const Path& name) {
        const auto text = ReadTextFile(FileExists(name) ? name : folders_.InputFolder / name);
        if (!text)
            return Fail("Error opening batch file");
        bool allWritten = true;
        for (const std::string_view line : SplitLines(*text))
            allWritten = RunBatchLine(line) && allWritten;
        return allWritten;
    }

private:
    bool RunBatchLine(std::string_view line) {
        const auto names = ParseBatchLine(line);
        if (!names) {
            Log("Incorrect syntax for: " + std::string(line));
            return Trim(line).empty(); // an empty line asks for no result
        }
        if (!HoldsFileName(names->OutputName))
            return Fail(NoFileName(names->OutputName));
        const SharedResult result = Calculate(InFolderUnlessGiven(folders_.InputFolder, names->InputName));
        const Path output = InFolderUnlessGiven(folders_.OutputFolder, names->OutputName);
        return result && CheckWritten(WriteOutputFile(*result, output, Flush::Later), output);
    }

    /// False when the reading stopped. Lesser problems are logged, and what was read is calculated.
    bool ReadInput(const Path& file) {
        const InputFileReport report = ReadInputFile(file, workspace_.Database, workspace_.Input);
        if (report.Code != InputFileCode::None)
            Log("Error reading input file " + file.string() + Crlf + "Description: " + report.Text);
        if (report.Stopped)
            return false;
        workspace_.RecentInputFiles.Add(file, settings_);
        if (const InputProblems problems = CheckInputConsistency(workspace_.Database, workspace_.Input.Data);
            problems.Any())
            Log(std::string("Error in this input data set.") + Crlf + problems.Errors + Crlf + problems.Warnings +
                "Input file: " + file.string());
        return true;
    }

    /// Null when there is no result, for a reason that has been logged.
    SharedResult Calculate(const Path& file) {
        if (!ReadInput(file))
            return nullptr;
        Calculation calculation;
        const CalculationReport report =
            CalculateSpeciation(workspace_.Database, workspace_.Input.Data, calculation, observer_);
        const std::string subject = "Calculation of input file " + file.string();
        for (const Message& message : report.Messages)
            Log(subject + ":" + Crlf + message.Text);
        if (report.End == CalculationEnd::Interrupted)
            Log(subject + " interrupted by user.");
        return report.Converged() ? TakeResultSnapshot(workspace_.Database, calculation) : nullptr;
    }

    bool CheckWritten(const Status& written, const Path& file) const {
        return written ||
               Fail("Error writing output file " + file.string() + Crlf + "Description: " + written.Reason());
    }

    void Log(const std::string& message) const { AppendRunModeLog(folders_, message); }

    bool Fail(const std::string& message) const {
        Log(message);
        return false;
    }

    Workspace& workspace_;
    const Folders& folders_;
    SettingValues settings_;
    CalculationObserver& observer_;
};

/// Newer data files would change the answers, so only the user can take them, at the next start with a window.
StartUpDialogue ThroughRunLog(const Folders& folders) {
    return {[&](const Message& message) { AppendRunModeLog(folders, message.Text); },
            [&](const Message& question) {
                AppendRunModeLog(folders, question.Text + Crlf + "Answered with No: this run is unattended.");
                return false;
            }};
}

} // namespace

std::optional<BatchLine> ParseBatchLine(std::string_view line) {
    BatchLine names;
    if (const auto quoted = Split(line, "\""); quoted.size() == 5)
        names = {std::string(Trim(quoted[1])), std::string(Trim(quoted[3]))};
    else if (const auto plain = Split(line, " "); plain.size() == 2 && quoted.size() == 1)
        names = {std::string(plain[0]), std::string(plain[1])};
    if (names.InputName.empty() || names.OutputName.empty())
        return std::nullopt;
    return names;
}

bool RunUnattended(const CommandLine& commandLine, const Folders& folders, CalculationObserver& observer) {
    Workspace workspace{folders};
    if (!InitializeProgram(workspace, ThroughRunLog(folders)))
        return false;
    UnattendedRun run(workspace, observer);
    const bool allWritten = commandLine.Mode == RunMode::Batch ? run.RunBatch(commandLine.File)
                                                               : run.RunOne(commandLine.File, commandLine.OutputName);
    // A list of recent files that cannot be stored is no reason to call the run a failure.
    static_cast<void>(
        workspace.Settings.Update([&](SettingValues& values) { workspace.RecentInputFiles.Store(values); }));
    return allWritten;
}

} // namespace varnel
