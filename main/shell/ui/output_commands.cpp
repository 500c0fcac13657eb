#include "main/shell/ui/output_commands.h"

#include "common/forms/application.h"
#include "common/forms/file_dialogs.h"
#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/text/strings.h"
#include "main/output_view/output_window.h"
#include "main/results/output_file.h"
#include "main/shell/ui/options_commands.h"
#include "main/shell/ui/print_commands.h"

namespace varnel {
namespace {

FileDialogTexts DialogTexts(std::string title, JobKind format) {
    const std::string extension(ExtensionOf(format));
    return {std::move(title), "Output files (*" + extension + ")|*" + extension + "|All files|*.*",
            extension.substr(1)};
}

const char* SaveDialogTitle(JobKind format) {
    if (format == JobKind::OutputFile)
        return "Enter name for output file";
    return format == JobKind::Csv ? "Enter name for csv-file" : "Enter name for xml-file";
}

OutputSource CurrentOutput(const Workspace& workspace) {
    return {workspace.Result, ReadOutputOptions(workspace.Settings.Read()), workspace.Vendor.WorkbookAuthor};
}

void NoteSavedFile(Workspace& workspace, JobKind format, const Path& file) {
    if (format == JobKind::OutputFile)
        workspace.RecentOutputFiles.Add(file, workspace.Settings.Read());
}

void StartAutoSave(Workspace& workspace, JobKind format) {
    NoteSavedFile(workspace, format,
                  workspace.Jobs.StartAutoSave(format, CurrentOutput(workspace), workspace.Folders.OutputFolder,
                                               workspace.Input.CurrentInputPath));
}

void StartOutputJobs(QWidget* parent, Workspace& workspace, const OutputDestinations& destinations) {
    if (destinations.DestFile)
        StartAutoSave(workspace, JobKind::OutputFile);
    if (destinations.DestCsv)
        StartAutoSave(workspace, JobKind::Csv);
    if (destinations.DestXml)
        StartAutoSave(workspace, JobKind::Xml);
    if (destinations.DestPrinter)
        StartPrinting(parent, workspace);
}

void ShowResult(QWidget* parent, Workspace& workspace, OutputCommands::Command startOutputJobs) {
    const auto saveAs = [&](JobKind format) {
        return [&workspace, format](QWidget* window) { SaveOutput(window, workspace, format); };
    };
    const OutputCommands commands{
        .SaveOutputFile = saveAs(JobKind::OutputFile),
        .ExportOutputCsv = saveAs(JobKind::Csv),
        .ExportOutputXml = saveAs(JobKind::Xml),
        .ShowPrintDialog = [&](QWidget* window) { OfferPrinting(window, workspace); },
        .LaunchOutputOptionsUtility =
            [&](QWidget* window) { LaunchOptionsUtility(window, workspace.Folders, OptionsPage::Output); },
        .StartOutputJobs = std::move(startOutputJobs),
        .ReportFinishedJob = ReportFinishedJob,
    };
    ShowOutputWindow(parent, *workspace.Result, workspace.Folders, workspace.Jobs, commands);
}

Status SaveAndWait(QWidget* parent, Workspace& workspace, JobKind format, const Path& file) {
    using namespace std::chrono_literals;
    const auto saving = workspace.Jobs.StartAwaited(SaveJob(format, CurrentOutput(workspace), file));
    if (saving.wait_for(100ms) != std::future_status::ready) {
        const PleaseWait wait(parent, std::string("Saving output in file") + Crlf + file.string() + "...");
        WaitUntil([&] { return saving.wait_for(0ms) == std::future_status::ready; });
    }
    return saving.get();
}

} // namespace

bool HasResult(const Workspace& workspace) {
    return workspace.Result != nullptr;
}

void DistributeOutput(QWidget* parent, Workspace& workspace) {
    const OutputDestinations destinations = ReadOutputDestinations(workspace.Settings.Read());
    if (destinations.DestScreen)
        ShowResult(parent, workspace, [&](QWidget* window) { StartOutputJobs(window, workspace, destinations); });
    else
        StartOutputJobs(parent, workspace, destinations);
}

void ViewOutput(QWidget* parent, Workspace& workspace) {
    ShowResult(parent, workspace, nullptr);
}

void OpenOutputFile(QWidget* parent, Workspace& workspace, const Path& file) {
    if (const auto result = ReadOutputFile(file, workspace.Database))
        workspace.Result = *result;
    else
        ShowMessage(parent, result.Error());
}

void ChooseAndOpenOutputFile(QWidget* parent, Workspace& workspace) {
    if (const auto file = AskFileToOpen(parent, DialogTexts("Select name of output file to open", JobKind::OutputFile),
                                        workspace.Folders.OutputFolder))
        OpenOutputFile(parent, workspace, *file);
}

void SaveOutput(QWidget* parent, Workspace& workspace, JobKind format, AfterSaving after) {
    const auto file =
        AskFileToSave(parent, DialogTexts(SaveDialogTitle(format), format), workspace.Folders.OutputFolder);
    if (!file)
        return;
    if (const Status saved = SaveAndWait(parent, workspace, format, *file); !saved) {
        ReportFinishedJob(parent, {format, *file, saved});
        return;
    }
    NoteSavedFile(workspace, format, *file);
    // Where no program opens the file, the user at least learns that it is there.
    if (after == AfterSaving::Confirm || !OpenWithDefaultProgram(*file))
        ShowMessage(parent,
                    {MessageIcon::Information, "Message", "Output successfully saved in file " + file->string()});
}

void ReportFinishedJob(QWidget* parent, const FinishedJob& job) {
    if (job.Result)
        return;
    const std::string task =
        job.Kind == JobKind::Print ? "printing output" : "saving output in file " + job.File.string();
    ShowError(parent, "Error while " + task + "." + Crlf + job.Result.Reason());
}

void ReportFailedJobs(QWidget* parent, OutputJobs& jobs) {
    for (const FinishedJob& job : jobs.CollectFinished())
        ReportFinishedJob(parent, job);
}

} // namespace varnel
