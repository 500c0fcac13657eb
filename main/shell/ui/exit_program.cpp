#include "main/shell/ui/exit_program.h"

#include "common/forms/application.h"
#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/text/strings.h"
#include "main/shell/ui/input_commands.h"
#include "main/shell/ui/output_commands.h"
#include "main/shell/ui/placement.h"

namespace varnel {
namespace {

void AskForDonation(QWidget* parent, const std::string& donationPage) {
    if (donationPage.empty())
        return;
    const Message question{MessageIcon::Question, "Please consider donation",
                           std::string("Thank you for using Varnel.") + Crlf +
                               "Please support the development and hosting of Varnel by a small donation. OK?"};
    if (!AskYesNo(parent, question))
        ShowMessage(parent, {MessageIcon::Information, "Thanks anyway", "OK, maybe later."});
    else if (!OpenAddress(donationPage))
        ShowMessage(parent, {MessageIcon::Warning, "Error", "Sorry, could not invoke internet page."});
}

void StoreSettings(const QWidget& mainWindow, const Workspace& workspace) {
    // A failure loses only the window's place and the two lists, which is not worth a box at this moment.
    static_cast<void>(workspace.Settings.Update([&](SettingValues& values) {
        StoreMainWindowPlacement(mainWindow, values);
        workspace.RecentInputFiles.Store(values);
        workspace.RecentOutputFiles.Store(values);
    }));
}

void WaitForOutputJobs(QWidget* parent, const OutputJobs& jobs) {
    if (!jobs.AnyRunning())
        return;
    const auto text = [&] {
        return std::string("Please wait. Following operations are still running...") + Crlf +
               jobs.ListRunningOutputJobs();
    };
    PleaseWait wait(parent, text());
    WaitUntil([&] {
        wait.SetText(text());
        return !jobs.AnyRunning();
    });
}

} // namespace

bool ExitProgram(QWidget& mainWindow, Workspace& workspace) {
    if (!AskSaveCurrentInput(&mainWindow, workspace))
        return false;
    AskForDonation(&mainWindow, workspace.Vendor.DonationPage);
    StoreSettings(mainWindow, workspace);
    WaitForOutputJobs(&mainWindow, workspace.Jobs);
    ReportFailedJobs(&mainWindow, workspace.Jobs);
    return true;
}

} // namespace varnel
