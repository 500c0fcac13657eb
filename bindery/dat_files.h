#pragma once

#include "bindery/bindery.h"
#include "common/platform/files.h"

namespace varnel {

struct BuildReport {
    BuildResult Result = BuildResult::Failed;
    std::string Messages; ///< one to a line: why it failed, or what was left out
};

/// Makes the user's six .DAT files: plain copies of the .RAW files or, when there is a UserData.ini, a rebuild with the
/// user's changes. A damaged .RAW file is named, and nothing is copied from it.
///
/// After a problem the old files are as they were, with one exception: an added equilibrium that cannot be kept beside
/// the others (see ApplyUserData) is named and left out, and the files are replaced all the same.
///
/// It holds the Data folder's FolderLock throughout, so the caller must not hold that.
BuildReport BuildDatFiles(const Path& programFolder, const Path& dataFolder);

} // namespace varnel
