#pragma once

#include "common/platform/folders.h"

namespace varnel {

/// Loads the database and runs the database manager's main window (LIBRARIAN) until it is closed.
int ShowLibrarian(const Folders& folders);

} // namespace varnel
