#include "main/shell/ui/input_commands.h"

#include "common/forms/file_dialogs.h"
#include "common/forms/message_box.h"
#include "common/text/strings.h"
#include "main/data/input_consistency.h"
#include "main/data/input_file.h"
#include "main/input_edit/edit_input.h"
#include "main/shell/ui/options_commands.h"

namespace varnel {
namespace {

constexpr const char* InputFilter = "Input files (*.inp)|*.inp|All files|*.*";

std::optional<Path> AskNameForInput(QWidget* parent, const Workspace& workspace) {
    return AskFileToSave(parent, {"Enter name for input file", InputFilter, "inp"}, workspace.Folders.InputFolder);
}

/// The file that the input belongs to or, when there is none, the user's choice.
std::optional<Path> FileOfInput(QWidget* parent, const Workspace& workspace) {
    const Path& current = workspace.Input.CurrentInputPath;
    return current.empty() ? AskNameForInput(parent, workspace) : current;
}

/// Only after success does the input belong to the file.
bool WriteCurrentInput(QWidget* parent, Workspace& workspace, const Path& file) {
    if (const Status written = WriteInputFile(file, workspace.Database, workspace.Input.Data); !written) {
        ShowMessage(parent, {MessageIcon::Warning, "Error",
                             "Error while saving input in file " + file.string() + "." + Crlf + written.Reason()});
        return false;
    }
    workspace.Input.CurrentInputPath = file;
    workspace.Input.InputModified = false;
    workspace.RecentInputFiles.Add(file, workspace.Settings.Read());
    return true;
}

void WriteAndConfirm(QWidget* parent, Workspace& workspace, const Path& file) {
    if (WriteCurrentInput(parent, workspace, file))
        ShowMessage(parent,
                    {MessageIcon::Information, "VARNEL", "Input successfully saved in file " + file.string() + "."});
}

} // namespace

bool HasUserDefaults(const Workspace& workspace) {
    return FileExists(UserDefaultsFile(workspace.Folders));
}

bool AskSaveCurrentInput(QWidget* parent, Workspace& workspace) {
    if (!workspace.Input.InputModified)
        return true;
    const Answer answer = AskYesNoCancel(
        parent, {MessageIcon::Question, "Save current input?", "Current input data not saved. Save data now?"});
    if (answer != Answer::Yes)
        return answer == Answer::No;
    const auto file = FileOfInput(parent, workspace);
    return file && WriteCurrentInput(parent, workspace, *file);
}

void LoadInput(QWidget* parent, Workspace& workspace, const Path& file, const std::string& place) {
    const InputFileReport report = ReadInputFile(file, workspace.Database, workspace.Input);
    if (!report.Stopped)
        workspace.RecentInputFiles.Add(file, workspace.Settings.Read());
    if (const auto message = InputFileMessage(file, report))
        ShowMessage(parent, *message);
    for (const Message& problem :
         InputProblemMessages(place, CheckInputConsistency(workspace.Database, workspace.Input.Data)))
        ShowMessage(parent, problem);
}

void OpenInputFile(QWidget* parent, Workspace& workspace, const Path& file) {
    if (AskSaveCurrentInput(parent, workspace))
        LoadInput(parent, workspace, file, "in file " + file.string());
}

void ChooseAndOpenInputFile(QWidget* parent, Workspace& workspace) {
    if (const auto file = AskFileToOpen(parent, {"Select name of input file to open", InputFilter, "inp"},
                                        workspace.Folders.InputFolder))
        OpenInputFile(parent, workspace, *file);
}

void ApplyUserDefaults(QWidget* parent, Workspace& workspace) {
    OpenInputFile(parent, workspace, UserDefaultsFile(workspace.Folders));
}

void ApplyProgramDefaults(QWidget* parent, Workspace& workspace) {
    if (AskSaveCurrentInput(parent, workspace))
        workspace.Input = {ProgramDefaults(workspace.Database)};
}

void EditCurrentInput(QWidget* parent, Workspace& workspace) {
    EditInput(parent, workspace.Database, workspace.Input, workspace.Settings,
              [&](QWidget* form) { LaunchOptionsUtility(form, workspace.Folders, OptionsPage::Input); });
}

void SaveInput(QWidget* parent, Workspace& workspace) {
    if (const auto file = FileOfInput(parent, workspace))
        WriteAndConfirm(parent, workspace, *file);
}

void SaveInputAs(QWidget* parent, Workspace& workspace) {
    if (const auto file = AskNameForInput(parent, workspace))
        WriteCurrentInput(parent, workspace, *file);
}

void SaveAsUserDefaults(QWidget* parent, Workspace& workspace) {
    const Path file = UserDefaultsFile(workspace.Folders);
    const Message question{MessageIcon::Warning, "VARNEL",
                           "File " + file.string() + " already exists." + Crlf + "Do you want to replace it?"};
    if (!FileExists(file) || AskYesNo(parent, question, Answer::No))
        WriteAndConfirm(parent, workspace, file);
}

} // namespace varnel
