#pragma once

#include "common/platform/folders.h"

#include <optional>
#include <vector>

namespace varnel::test {

/// The root of the source tree, for database/, examples/ and fixtures.
Path SourceFolder();
/// The built programs and what is shipped beside them.
Path BuiltProgramFolder();

/// These throw when they fail, which fails the test.
std::string ReadFile(const Path& path);
void WriteFile(const Path& path, std::string_view bytes);

/// Sets or, given nothing, removes an environment variable for its lifetime.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// A new user in a temporary home folder, for this process and the programs it starts. The per-user folders do not
/// exist yet.
class ScratchUser {
public:
    ScratchUser();

    const Path& Home() const { return home_.Location(); }
    /// With the built program folder.
    Folders UserFolders() const;

private:
    TemporaryFolder home_;
    ScopedVariable homeVariable_;
    ScopedVariable dataVariable_;
    ScopedVariable configVariable_;
};

struct ProgramRun {
    int ExitCode = 0;
    std::string Output; ///< stdout and stderr
};

/// Runs a program, given by its path or found on PATH, to its end.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments = {});

} // namespace varnel::test
