#pragma once

#include "common/platform/files.h"

#include <vector>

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

/// The folder of the shared library that holds this function or constant.
Path FolderOfLibraryHolding(const void* address);

/// $XDG_DATA_HOME and $XDG_CONFIG_HOME with their standard defaults; empty when the user has no home folder.
Path UserDataHome();
Path UserConfigHome();
/// The user's folder and then the machine's ($XDG_DATA_DIRS, $XDG_CONFIG_DIRS), in the order in which they count.
std::vector<Path> DataSearchPath();
std::vector<Path> ConfigSearchPath();

/// Makes those of the four per-user folders that are missing.
Status CreateUserFolders(const Folders& folders);

} // namespace varnel
