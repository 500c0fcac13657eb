#pragma once

#include "common/platform/folders.h"

class QWidget;

namespace varnel {

/// Compares the program folder with the maker's list and offers the newer files (FORMSELECTUPD). It does nothing when
/// the user has switched the check off or VENDOR.INI names no update location. Until it has ended, the please-wait
/// window says that the program is initializing. True when the set-up program has been started: the caller should then
/// end the program.
bool CheckForUpdates(QWidget* parent, const Folders& folders);

} // namespace varnel
