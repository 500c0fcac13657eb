#pragma once

#include "main/engine/speciation.h"
#include "main/shell/command_line.h"
#include "main/shell/workspace.h"

// /RUN: and /BATCH:. They ask nothing and need no window: whatever there is to say goes to the run log.

namespace varnel {

/// The program from its start to its end. True when every result that was asked for has been written.
bool RunUnattended(const CommandLine& commandLine, const Folders& folders, CalculationObserver& observer);

struct BatchLine {
    std::string InputName;
    std::string OutputName;

    bool operator==(const BatchLine&) const = default;
};

/// Two names, either each in double quotes or with one blank between them.
std::optional<BatchLine> ParseBatchLine(std::string_view line);

} // namespace varnel
