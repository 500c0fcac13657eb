#pragma once

#include "common/text/message.h"
#include "main/shell/workspace.h"

#include <functional>

namespace varnel {

/// How the start-up reaches the user: by boxes, or by the run log.
struct StartUpDialogue {
    std::function<void(const Message&)> Tell;
    std::function<bool(const Message&)> AskYesNo;
    /// Replaces the text of the please-wait window; empty where there is none.
    std::function<void(std::string_view)> ShowProgress;
};

/// Makes the user's folders and database files where they are missing, loads the database and sets the input to the
/// program defaults. False when the program cannot go on; the user has then been told why.
[[nodiscard]] bool InitializeProgram(Workspace& workspace, const StartUpDialogue& dialogue);

/// A name with a folder is taken as it is; a bare name is looked for in the current folder, then in the Input folder.
std::optional<Path> LocateInputFile(const Path& name, const Folders& folders);

} // namespace varnel
