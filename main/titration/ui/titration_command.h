#pragma once

#include "common/platform/folders.h"
#include "main/data/input_data_set.h"

#include <functional>

class QWidget;

namespace varnel {

/// The titration command: the wizard, the runs with their live plot, and the export. `editInput` is the Edit input
/// command, which the wizard opens for the starting solution; it has to work on `input`. Events are handled during the
/// runs, so the main window must take no commands, and stay open, until this returns.
///
/// True when the titration itself has changed `input`, as it does by leaving it at the last run.
bool RunTitration(QWidget* mainWindow, const Database& database, InputDataSet& input, const Folders& folders,
                  const std::function<void()>& editInput);

} // namespace varnel
