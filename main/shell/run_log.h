#pragma once

#include "common/platform/folders.h"

namespace varnel {

Path RunLogFile(const Folders& folders);

/// Adds an entry to RunMode.log and repeats it on stderr.
void AppendRunModeLog(const Folders& folders, std::string_view message);

} // namespace varnel
