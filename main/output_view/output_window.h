#pragma once

#include "common/platform/folders.h"

#include <functional>

class QWidget;

namespace varnel {

class OutputJobs;
struct FinishedJob;
struct ResultSet;

/// The program's commands that the output window offers. Each is given the window, as the parent of its dialogs, and
/// returns when it is done. The button of an empty command is grey.
struct OutputCommands {
    using Command = std::function<void(QWidget* window)>;

    Command SaveOutputFile;
    Command ExportOutputCsv;
    Command ExportOutputXml;
    Command ShowPrintDialog;
    Command LaunchOutputOptionsUtility;
    /// Starts the saving and printing that the output destinations ask for. Set it only for the first showing of a
    /// calculation: the window calls it once and follows the jobs in its status line.
    Command StartOutputJobs;
    /// While it is open, the window collects the jobs that end, and nobody else should. It hands each one to this
    /// function, which tells the user of a failure.
    std::function<void(QWidget* window, const FinishedJob& job)> ReportFinishedJob;
};

/// Shows a result (OUTPUTFORM) until the user closes the window. It reads the output options from the settings when it
/// opens, and again after the print dialog and the options utility.
void ShowOutputWindow(QWidget* parent, const ResultSet& result, const Folders& folders, OutputJobs& jobs,
                      const OutputCommands& commands);

} // namespace varnel
