#pragma once

#include "common/platform/files.h"

#include <optional>
#include <vector>

namespace varnel {

/// A program started by its path with an argument list, never through a shell. It runs on when the object ends.
class ChildProcess {
public:
    /// With an error file, what the program writes to its error output goes into that file, made anew, rather than
    /// to this program's. The program has this program's environment, changed for it alone by
    /// `variables`: "NAME=value" sets a variable, and "NAME" leaves one out.
    static Outcome<ChildProcess> Start(const Path& program, const std::vector<std::string>& arguments,
                                       const Path& errorFile = {}, const std::vector<std::string>& variables = {});

    /// The exit code once the program has ended; 128 + the signal's number when it was killed.
    std::optional<int> Poll();
    int Wait();
    /// Asks the program to end.
    void Terminate();
    int Id() const { return id_; }

private:
    friend Outcome<std::string> ProgramOutput(const Path&, const std::vector<std::string>&, int);
    explicit ChildProcess(int id) : id_(id) {}
    void Collect(int options);

    int id_;
    std::optional<int> exitCode_;
};

/// Runs a program to its end and returns what it wrote to its standard output. It runs in the C locale, so that its
/// words are not translated; its error output is dropped. Fails when it cannot start, ends with another code than 0,
/// or takes longer than `seconds`, after which it is ended.
Outcome<std::string> ProgramOutput(const Path& program, const std::vector<std::string>& arguments, int seconds = 10);

/// The executable file that a bare program name stands for, searched on $PATH as a desktop does; a path with a "/" is
/// taken as it is. Empty when there is none.
Path FindProgram(const std::string& name);

/// Whether a window can be opened at all.
bool HasDisplay();

} // namespace varnel
