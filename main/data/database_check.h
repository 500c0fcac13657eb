#pragma once

#include "common/platform/folders.h"

namespace varnel {

/// How many of the user's six files are in each state.
struct DatabaseCheck {
    int Missing = 0;
    int Unusable = 0;       ///< too old or too new for this program
    int Updatable = 0;      ///< the shipped file is newer
    std::string UpdateText; ///< a line for each updatable file

    bool NeedsRebuild() const { return Missing > 0 || Unusable > 0; }
};

/// It takes the Data folder's FolderLock, so the caller must not hold that. Programs that start at the same moment may
/// each find the files missing and each build them, which does no harm.
DatabaseCheck CheckDatabaseFiles(const Folders& folders);

} // namespace varnel
