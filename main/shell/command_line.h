#pragma once

#include <string>
#include <vector>

namespace varnel {

enum class RunMode {
    Normal,  ///< no argument
    Ignored, ///< an argument that means nothing: as Normal, but without the user's defaults
    OpenInput,
    OpenOutput,
    Run,
    Batch,
    Print,
};

struct CommandLine {
    RunMode Mode = RunMode::Normal;
    std::string File;
    std::string OutputName; ///< of /RUN:, where it may be left out

    /// The program calculates, writes its files and ends, and asks nothing.
    bool IsUnattended() const { return Mode == RunMode::Run || Mode == RunMode::Batch; }
};

/// From the arguments after the program's name. Switches and extensions match in any case; names keep theirs.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace varnel
