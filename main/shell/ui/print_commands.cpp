#include "main/shell/ui/print_commands.h"

#include "common/forms/application.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/text/strings.h"
#include "main/printing/print_dialog.h"
#include "main/printing/print_job.h"
#include "main/printing/printer_target.h"
#include "main/shell/ui/options_commands.h"
#include "main/shell/ui/output_commands.h"

namespace varnel {
namespace {

using namespace std::chrono_literals;

/// A network printer can take a moment to show up.
Status ConnectToPrinter(QWidget* parent, const PrintSettings& settings) {
    constexpr int attempts = 20;
    PleaseWait wait(parent, "Printing output to " + settings.Printer + "...");
    for (int attempt = 1;; ++attempt) {
        const auto printer = AttachPrinter(settings);
        if (printer)
            return {};
        if (attempt == attempts)
            return printer.Error();
        wait.SetText(std::string("Connecting to printer...") + Crlf + "Attempt " + std::to_string(attempt) + " of " +
                     std::to_string(attempts) + "...");
        const auto next = std::chrono::steady_clock::now() + 100ms;
        WaitUntil([&] { return std::chrono::steady_clock::now() >= next; });
    }
}

} // namespace

void OfferPrinting(QWidget* parent, Workspace& workspace) {
    const auto editOptions = [&](QWidget* dialog) {
        LaunchOptionsUtility(dialog, workspace.Folders, OptionsPage::Output);
    };
    ShowPrintDialog(parent, {workspace.Result, workspace.Settings, workspace.Folders.OutputFolder, workspace.Jobs,
                             editOptions, ReportFinishedJob});
}

void StartPrinting(QWidget* parent, Workspace& workspace) {
    workspace.Jobs.Start(PrintJob(*parent, ReadPrintSource(workspace.Settings.Read(), workspace.Result)));
}

void PrintOutputFile(QWidget* parent, Workspace& workspace, const Path& file) {
    OpenOutputFile(parent, workspace, file);
    if (!HasResult(workspace))
        return;
    const PrintSource source = ReadPrintSource(workspace.Settings.Read(), workspace.Result);
    if (const Status connected = ConnectToPrinter(parent, source.Settings); !connected) {
        ShowMessage(parent, {MessageIcon::Warning, "Message",
                             std::string("Can not connect to printer") + Crlf + connected.Reason()});
        return;
    }
    const auto printing = workspace.Jobs.StartAwaited(PrintJob(*parent, source));
    WaitUntil([&] { return printing.wait_for(0ms) == std::future_status::ready; });
    if (printing.get())
        ShowMessage(parent, {MessageIcon::Information, "Message", "Printing is ready."});
    else
        ReportFinishedJob(parent, {JobKind::Print, {}, printing.get()});
}

} // namespace varnel
