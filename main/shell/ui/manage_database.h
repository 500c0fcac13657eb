#pragma once

#include "main/shell/workspace.h"

class QWidget;

namespace varnel {

/// Runs Librarian and, when that has saved, loads the new database and carries the current input over to it.
void ManageDatabase(QWidget* parent, Workspace& workspace);

} // namespace varnel
