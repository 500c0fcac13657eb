#include "main/shell/ui/manage_database.h"

#include "common/database/change_signal.h"
#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/text/strings.h"
#include "main/data/input_file.h"

#include <algorithm>

namespace varnel {
namespace {

/// tmp1.inp, or the first such name that is free. The file names the components, whose rows are about to change.
Outcome<Path> SetInputAside(const Workspace& workspace) {
    const Path& folder = workspace.Folders.InputFolder;
    auto staged = StagedFile::Write(folder / "tmp", FormatInput(workspace.Database, workspace.Input.Data));
    if (!staged)
        return staged.Error();
    for (int number = 1;; ++number) {
        Path file = folder / ("tmp" + std::to_string(number) + ".inp");
        const Outcome<bool> isOurs = staged->CommitAsNew(file);
        if (!isOurs)
            return isOurs.Error();
        if (*isOurs)
            return file;
    }
}

/// A problem that the reader names but that leaves the value as the file gives it: nothing of the input is lost by it.
bool KeepsTheValue(InputFileCode code) {
    using enum InputFileCode;
    return code == ExtrapolationNote || code == CriterionBelowOne || code == SitesNotTheProduct;
}

/// What the new database no longer knows of the input that was read back; empty when all of it is there.
std::string LostPart(const InputFileReport& report, const InputDataSet& input, const Database& database) {
    // Every problem counts, not only the last: the note on the sites comes after all others.
    if (!std::ranges::all_of(report.Codes, KeepsTheValue))
        return report.Text;
    const bool needsSite = input.AdsorptionLinked && !input.AdsorptionSite.empty();
    if (needsSite && database.FindComponent(input.AdsorptionSite) == NoIndex)
        return "Unknown adsorption site (" + input.AdsorptionSite + ").";
    return {};
}

/// Fails when the input came back incomplete. It then belongs to no file, so that Save cannot overwrite a complete one.
Status RestoreInput(Workspace& workspace, const Path& file) {
    const CurrentInput before = workspace.Input;
    CurrentInput& input = workspace.Input;
    const InputFileReport report = ReadInputFile(file, workspace.Database, input);
    if (const std::string lost = LostPart(report, input.Data, workspace.Database); !lost.empty()) {
        input.CurrentInputPath.clear();
        input.InputModified = true;
        return Failure{lost};
    }
    input.CurrentInputPath = before.CurrentInputPath;
    input.InputModified = before.InputModified;
    // A file leaves out the values of options that are switched off.
    static_cast<SampleConditions&>(input.Data) = static_cast<const SampleConditions&>(before.Data);
    return {};
}

/// Returns what the user has to be told.
std::optional<Message> RunLibrarian(const QWidget* starter, PleaseWait& wait, Workspace& workspace) {
    const Folders& folders = workspace.Folders;
    const Outcome<Path> file = SetInputAside(workspace);
    if (!file)
        return Message{MessageIcon::Error, "Error",
                       "Librarian was not started, because the current input could not be saved in " +
                           folders.InputFolder.string() + ": " + file.Reason()};

    std::optional<Message> problem;
    wait.SetText("Launching separate utility...");
    // Librarian belongs to the box that waits for it, and so stays in front of it too: KWin stacks two windows that
    // belong to the main window as it likes, and put the box over Librarian.
    const QWidget* owner = wait.Window() != nullptr ? wait.Window() : starter;
    if (!RunProgramAndWait(FindFileIgnoringCase(folders.ProgramFolder, "Librarian"), {}, owner)) {
        problem = {MessageIcon::Error, "Error", "Could not launch Librarian.EXE"};
    } else if (TakeDatabaseChanged(folders.DataFolder)) {
        wait.SetText("Restoring data...");
        if (auto database = LoadDatabaseFiles(folders.DataFolder); !database) {
            problem = {MessageIcon::Error, "Error",
                       "The changed database could not be loaded, so the earlier one is still in use.\n" +
                           database.Reason()};
        } else {
            workspace.Database = *std::move(database);
            if (const Status restored = RestoreInput(workspace, *file); !restored)
                return Message{MessageIcon::Warning, "Varnel Atlas",
                               "The current input could not be restored in full. Something that it names may have been "
                               "renamed or switched off.\n\n" +
                                   CutText(restored.Reason(), 1024) + "\n\nThe complete input has been kept in " +
                                   file->string()};
        }
    }
    static_cast<void>(RemoveFile(*file)); // one that stays behind does no harm
    return problem;
}

} // namespace

void ManageDatabase(QWidget* parent, Workspace& workspace) {
    std::optional<PleaseWait> wait(std::in_place, parent, "Wait. Saving current input");
    const std::optional<Message> problem = RunLibrarian(parent, *wait, workspace);
    wait.reset();
    if (problem)
        ShowMessage(parent, *problem);
}

} // namespace varnel
