#pragma once

#include "common/platform/files.h"

#include <vector>

class QWidget;

namespace varnel {

/// Starts a utility and waits for its exit code (see WaitUntil). The utility learns the window of `starter`, so that
/// its main form can belong to that window and stay in front of it (see BelongToStartingWindow).
Outcome<int> RunProgramAndWait(const Path& program, const std::vector<std::string>& arguments, const QWidget* starter);

/// How a program ended, and what it wrote to its error output meanwhile.
struct ProgramEnd {
    int ExitCode = 0;
    std::string Errors;
};
/// The same, but the program's error output is kept for the caller, who shows it. The program learns no window.
Outcome<ProgramEnd> RunProgramAndCollectErrors(const Path& program, const std::vector<std::string>& arguments);

/// For the main form of a utility, before it is shown: the form belongs to the window of the program that started the
/// utility and waits for it, so that the window manager keeps the form in front of that window. A utility started on
/// its own, or by a name that is not the plain number of a window that the window manager of this display manages, goes
/// without: nothing changes then.
void BelongToStartingWindow(QWidget& form);

// These hand something to the desktop's default program and do not wait. False when the desktop refused.
bool OpenAddress(const std::string& url);
bool OpenWithDefaultProgram(const Path& fileOrFolder);

} // namespace varnel
