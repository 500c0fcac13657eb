#include "main/shell/ui/interactive_run.h"

#include "common/forms/application.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/platform/setting_keys.h"
#include "main/shell/start_up.h"
#include "main/shell/ui/help_commands.h"
#include "main/shell/ui/input_commands.h"
#include "main/shell/ui/main_window.h"
#include "main/shell/ui/output_commands.h"
#include "main/shell/ui/print_commands.h"
#include "main/shell/updates/ui/update_check.h"

#include <QApplication>
#include <QTimer>

namespace varnel {
namespace {

bool InitializeWithBoxes(Workspace& workspace) {
    PleaseWait wait(nullptr, "Varnel Atlas is initializing...");
    return InitializeProgram(workspace, {[](const Message& message) { ShowMessage(nullptr, message); },
                                         [](const Message& question) { return AskYesNo(nullptr, question); },
                                         [&](std::string_view text) {
                                             wait.SetText(text);
                                             PumpWaitingMessages();
                                         }});
}

void LoadStartupInput(QWidget* parent, Workspace& workspace, const CommandLine& commandLine) {
    if (commandLine.Mode == RunMode::OpenInput) {
        if (const auto file = LocateInputFile(commandLine.File, workspace.Folders))
            LoadInput(parent, workspace, *file, "in this input data set.");
        else
            ShowMessage(parent, {MessageIcon::Warning, "Input file not found",
                                 "Input file " + commandLine.File + " not found"});
    } else if (commandLine.Mode == RunMode::Print) {
        PrintOutputFile(parent, workspace, commandLine.File); // before the update check and the offer of help
    } else if (commandLine.Mode == RunMode::Normal && HasUserDefaults(workspace)) {
        ApplyUserDefaults(parent, workspace);
    }
}

void OfferUpdates(QWidget* window, Workspace& workspace) {
    if (CheckForUpdates(window, workspace.Folders))
        window->close();
}

void OfferGettingStarted(QWidget* parent, Workspace& workspace) {
    const MsgChkParams offer{MessageIcon::Question,
                             "How to get started...",
                             "It seems this is the first time you are using Varnel Atlas.",
                             "Would you like to read information on how to get started?",
                             "Yes",
                             "No"};
    if (ShowOptionalMessage(parent, workspace.Settings, keys::OfferGetStarted, offer))
        ShowGettingStarted(parent);
}

void OpenStartupOutput(QWidget* parent, Workspace& workspace, const CommandLine& commandLine) {
    if (commandLine.Mode != RunMode::OpenOutput)
        return;
    OpenOutputFile(parent, workspace, commandLine.File);
    if (HasResult(workspace))
        ViewOutput(parent, workspace);
}

/// What follows once the main window is there to carry the boxes.
void FinishStartUp(MainWindow& window, const CommandLine& commandLine) {
    using namespace std::placeholders;
    const std::vector<Command> steps{std::bind(LoadStartupInput, _1, _2, commandLine), OfferUpdates,
                                     OfferGettingStarted, std::bind(OpenStartupOutput, _1, _2, commandLine)};
    for (const Command& step : steps)
        if (window.isVisible())
            window.DispatchMainCommand(step);
}

} // namespace

bool RunInteractive(const CommandLine& commandLine, const Folders& folders) {
    Workspace workspace{folders};
    if (!InitializeWithBoxes(workspace))
        return false;
    MainWindow window(workspace);
    window.show();
    QTimer::singleShot(0, &window, [&] { FinishStartUp(window, commandLine); });

    QEventLoop loop;
    window.OnExit = [&] { loop.quit(); };
    loop.exec();
    return true;
}

} // namespace varnel
