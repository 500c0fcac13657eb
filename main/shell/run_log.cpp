#include "main/shell/run_log.h"

#include "common/platform/clock.h"
#include "common/text/strings.h"

#include <iostream>

namespace varnel {

Path RunLogFile(const Folders& folders) {
    return FindFileIgnoringCase(folders.UserFolder, "RunMode.log");
}

void AppendRunModeLog(const Folders& folders, std::string_view message) {
    const std::string text(Trim(message, Crlf));
    std::cerr << ReplaceAll(text, Crlf, "\n") + "\n";
    if (folders.UserFolder.empty())
        return;
    const Path log = RunLogFile(folders);
    const std::string entry = FormatLocalTime("Message added at %m-%d-%Y at %H:%M:%S") + Crlf + text + Crlf + Crlf;
    if (const Status written = AppendToFile(log, entry); !written)
        std::cerr << "Can not write to " + log.string() + ": " + written.Reason() + "\n";
}

} // namespace varnel
