#pragma once

#include "common/platform/files.h"

namespace varnel {

/// Makes the user's six .DAT files: plain copies of the .RAW files or, when there is a UserData.ini, a rebuild with the
/// user's changes. Returns the problems, one to a line; empty after success.
///
/// After a problem the old files are as they were, with one exception: an added equilibrium that needs a removed
/// component is named and left out, and the files are replaced all the same.
///
/// It holds the Data folder's FolderLock throughout, so the caller must not hold that.
std::string BuildDatFiles(const Path& programFolder, const Path& dataFolder);

} // namespace varnel
