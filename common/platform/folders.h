#pragma once

#include "common/platform/files.h"

namespace varnel {

/// Where the suite's files are. The per-user folders are empty paths when the user has no home folder.
struct Folders {
    Path ProgramFolder;
    Path UserFolder;
    Path DataFolder;
    Path InputFolder;
    Path OutputFolder;

    /// The folders of the running program and its user.
    static Folders OfThisProgram();
    static Folders At(const Path& programFolder, const Path& userFolder);
};

/// $XDG_DATA_HOME and $XDG_CONFIG_HOME with their standard defaults; empty when the user has no home folder.
Path UserDataHome();
Path UserConfigHome();

/// Makes those of the four per-user folders that are missing.
Status CreateUserFolders(const Folders& folders);

} // namespace varnel
