#pragma once

#include "common/platform/folders.h"
#include "main/shell/command_line.h"

namespace varnel {

/// The program from its start until the user closes the main window. False when it could not start.
bool RunInteractive(const CommandLine& commandLine, const Folders& folders);

} // namespace varnel
