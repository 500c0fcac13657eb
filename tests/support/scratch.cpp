#include "tests/support/scratch.h"

#include "common/platform/process.h"

#include <cstdlib>
#include <stdexcept>

namespace varnel::test {
namespace {

template <typename T>
T OrThrow(Outcome<T> outcome, const std::string& what) {
    if (!outcome)
        throw std::runtime_error(what + ": " + outcome.Reason());
    return *std::move(outcome);
}

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace

Path SourceFolder() {
    return VARNEL_SOURCE_FOLDER;
}

Path BuiltProgramFolder() {
    return VARNEL_PROGRAM_FOLDER;
}

std::string ReadFile(const Path& path) {
    return OrThrow(ReadFileBytes(path), path);
}

void WriteFile(const Path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    if (const Status written = WriteFileSafely(path, bytes, Flush::Later); !written)
        throw std::runtime_error(path.string() + ": " + written.Reason());
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str()))
        old_ = old;
    SetVariable(name_, value);
}

ScopedVariable::~ScopedVariable() {
    SetVariable(name_, old_);
}

ScratchUser::ScratchUser()
    : home_(OrThrow(TemporaryFolder::Create(), "temporary folder")), homeVariable_("HOME", Home()),
      dataVariable_("XDG_DATA_HOME", Home() / "share"), configVariable_("XDG_CONFIG_HOME", Home() / "config") {}

Folders ScratchUser::UserFolders() const {
    return Folders::At(BuiltProgramFolder(), Home() / "share" / "VARNEL");
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    const TemporaryFolder folder = OrThrow(TemporaryFolder::Create(), "temporary folder");
    const Path output = folder.Location() / "output";
    std::vector<std::string> words{"-c", R"(exec "$@" >"$0" 2>&1)", output, program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const int exitCode = OrThrow(ChildProcess::Start("/bin/sh", words), program).Wait();
    return {exitCode, ReadFile(output)};
}

} // namespace varnel::test
