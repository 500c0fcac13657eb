#pragma once

#include "common/platform/folders.h"
#include "librarian/tables.h"

namespace varnel {

struct LoadedTables {
    ManagedTables Tables;
    std::optional<std::string> Problem; ///< for the user
    /// False when the tables may lack stored changes, which a save would then erase.
    bool CanSave = false;
};

/// Reads the .RAW files and lays the user's changes over them.
LoadedTables LoadDatabase(const Folders& folders);

/// Writes UserData.ini, has Bindery rebuild the .DAT files and tells the main program. Returns what the new files had
/// to leave out, one record to a line. After a failure the files and the tables are as they were.
Outcome<std::string> SaveDatabase(const Folders& folders, ManagedTables& tables);

} // namespace varnel
