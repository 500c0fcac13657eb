#pragma once

#include "common/platform/files.h"

#include <vector>

namespace varnel {

/// Starts a program and waits for its exit code (see WaitUntil).
Outcome<int> RunProgramAndWait(const Path& program, const std::vector<std::string>& arguments = {});

/// How a program ended, and what it wrote to its error output meanwhile.
struct ProgramEnd {
    int ExitCode = 0;
    std::string Errors;
};
/// The same, but the program's error output is kept for the caller, who shows it.
Outcome<ProgramEnd> RunProgramAndCollectErrors(const Path& program, const std::vector<std::string>& arguments);

// These hand something to the desktop's default program and do not wait. False when the desktop refused.
bool OpenAddress(const std::string& url);
bool OpenWithDefaultProgram(const Path& fileOrFolder);

} // namespace varnel
