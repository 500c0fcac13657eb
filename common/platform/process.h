#pragma once

#include "common/platform/files.h"

#include <optional>
#include <vector>

namespace varnel {

/// A program started by its path with an argument list, never through a shell. It runs on when the object ends.
class ChildProcess {
public:
    static Outcome<ChildProcess> Start(const Path& program, const std::vector<std::string>& arguments);

    /// The exit code once the program has ended; 128 + the signal's number when it was killed.
    std::optional<int> Poll();
    int Wait();
    /// Asks the program to end.
    void Terminate();
    int Id() const { return id_; }

private:
    explicit ChildProcess(int id) : id_(id) {}
    void Collect(int options);

    int id_;
    std::optional<int> exitCode_;
};

/// Whether a window can be opened at all.
bool HasDisplay();

} // namespace varnel
