#pragma once

#include "main/shell/workspace.h"

class QWidget;

// The commands that open, show, save and export a result. All but those that open one need a result to be there.

namespace varnel {

bool HasResult(const Workspace& workspace);

/// Sends a result that has just been calculated to the destinations that the user chose in the options.
void DistributeOutput(QWidget* parent, Workspace& workspace);
void ViewOutput(QWidget* parent, Workspace& workspace);

/// A file that cannot be read leaves the earlier result.
void OpenOutputFile(QWidget* parent, Workspace& workspace, const Path& file);
void ChooseAndOpenOutputFile(QWidget* parent, Workspace& workspace);

enum class AfterSaving { Confirm, OpenFile };

/// Asks for a name and writes the result in one of the three file formats.
void SaveOutput(QWidget* parent, Workspace& workspace, JobKind format, AfterSaving after = AfterSaving::Confirm);

/// Tells the user when the job has failed.
void ReportFinishedJob(QWidget* parent, const FinishedJob& job);
/// Tells the user of the jobs that have failed since the last look.
void ReportFailedJobs(QWidget* parent, OutputJobs& jobs);

} // namespace varnel
