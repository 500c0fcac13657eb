#pragma once

#include "main/shell/workspace.h"

class QWidget;

namespace varnel {

/// All that has to be done before the main window closes: it offers to save the input, stores the window's place and
/// the recent files, and waits for the output jobs. False when the user wants to stay.
[[nodiscard]] bool ExitProgram(QWidget& mainWindow, Workspace& workspace);

} // namespace varnel
