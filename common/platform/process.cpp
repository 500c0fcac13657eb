#include "common/platform/process.h"

#include "common/text/strings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnel {
namespace {

/// The program's path and its arguments, as the argument vector of a new process.
std::vector<std::string> CommandWords(const Path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

/// Ends with the null pointer that the system expects; points into `texts`.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// This program's environment, with the changes made: "NAME=value" sets a variable in place of any of that name, and
/// "NAME" alone leaves it out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    const auto nameOf = [](std::string_view variable) { return variable.substr(0, variable.find('=')); };
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::ranges::none_of(changes,
                                 [&](const std::string& change) { return nameOf(change) == nameOf(*variable); }))
            variables.emplace_back(*variable);
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos)
            variables.push_back(change);
    return variables;
}

std::string SystemMessage(int error) {
    return std::generic_category().message(error);
}

class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Value() const { return value_; }
    void Close() {
        if (value_ >= 0)
            close(value_);
        value_ = -1;
    }

private:
    int value_;
};

/// Reads until the other end is closed or the time is up.
Outcome<std::string> ReadToEnd(int descriptor, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{.fd = descriptor, .events = POLLIN, .revents = 0};
        const int ready = poll(&waiting, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready == 0)
            return Failure{"It took too long."};
        if (ready < 0 && errno == EINTR)
            continue;
        const ssize_t count = ready < 0 ? -1 : read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            return text;
        if (count < 0 && errno != EINTR)
            return Failure{SystemMessage(errno)};
        if (count > 0)
            text.append(buffer, static_cast<std::size_t>(count));
    }
}

bool IsExecutableFile(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) && access(path.c_str(), X_OK) == 0;
}

} // namespace

Outcome<ChildProcess> ChildProcess::Start(const Path& program, const std::vector<std::string>& arguments,
                                          const Path& errorFile, const std::vector<std::string>& variables) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    std::vector<std::string> words = CommandWords(program, arguments);
    std::vector<std::string> environment = EnvironmentWith(variables);
    pid_t id = 0;
    const int error =
        posix_spawn(&id, program.c_str(), &actions, nullptr, Pointers(words).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        return Failure{SystemMessage(error)};
    return ChildProcess(id);
}

std::optional<int> ChildProcess::Poll() {
    Collect(WNOHANG);
    return exitCode_;
}

int ChildProcess::Wait() {
    while (!exitCode_)
        Collect(0);
    return *exitCode_;
}

void ChildProcess::Terminate() {
    if (!Poll())
        kill(id_, SIGTERM);
}

void ChildProcess::Collect(int options) {
    if (exitCode_)
        return;
    int status = 0;
    const pid_t ended = waitpid(id_, &status, options);
    if (ended == id_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else if (ended < 0 && errno != EINTR)
        exitCode_ = 1;
}

Outcome<std::string> ProgramOutput(const Path& program, const std::vector<std::string>& arguments, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return Failure{SystemMessage(errno)};
    const Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Value(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = CommandWords(program, arguments);
    std::vector<std::string> variables = EnvironmentWith({"LC_ALL=C"});
    pid_t id = 0;
    const int error =
        posix_spawn(&id, program.c_str(), &actions, nullptr, Pointers(words).data(), Pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        return Failure{SystemMessage(error)};
    writeEnd.Close(); // so that the reading ends with the program

    ChildProcess child(id);
    Outcome<std::string> output = ReadToEnd(readEnd.Value(), deadline);
    if (!output)
        kill(id, SIGKILL);
    const int exitCode = child.Wait();
    if (output && exitCode != 0)
        return Failure{"It ended with code " + std::to_string(exitCode) + "."};
    return output;
}

Path FindProgram(const std::string& name) {
    if (name.empty())
        return {};
    if (Contains(name, "/"))
        return IsExecutableFile(name) ? Path(name) : Path();
    const char* path = std::getenv("PATH"); // NOLINT(concurrency-mt-unsafe): no thread sets a variable meanwhile
    for (const std::string_view folder : Split(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin", ":"))
        if (Path candidate = Path(folder) / name; !folder.empty() && IsExecutableFile(candidate))
            return candidate;
    return {};
}

bool HasDisplay() {
    const auto isSet = [](const char* variable) {
        const char* value = std::getenv(variable); // NOLINT(concurrency-mt-unsafe): no thread sets a variable meanwhile
        return value != nullptr && value[0] != '\0';
    };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

} // namespace varnel
