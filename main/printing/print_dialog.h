#pragma once

#include "main/results/output_jobs.h"

class QWidget;

namespace varnel {

struct PrintDialogContext {
    SharedResult Result;
    varnel::Settings Settings;
    Path OutputFolder; ///< where a PDF file goes unless the user says otherwise
    OutputJobs& Jobs;
    /// Runs the options utility on its output page.
    std::function<void(QWidget* parent)> EditOutputOptions;
    /// Is handed each print that ends while the window is open, and tells the user of a failure.
    std::function<void(QWidget* parent, const FinishedJob& job)> ReportFinishedJob;
};

/// The window "Print output" (PRINTOUTPUTFORM). A job that it started goes on when the window is closed.
void ShowPrintDialog(QWidget* parent, const PrintDialogContext& context);

} // namespace varnel
