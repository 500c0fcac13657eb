#include "common/platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnel {

Outcome<ChildProcess> ChildProcess::Start(const Path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t id = 0;
    if (const int error = posix_spawn(&id, program.c_str(), nullptr, nullptr, argv.data(), environ))
        return Failure{std::generic_category().message(error)};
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

bool HasDisplay() {
    const auto isSet = [](const char* variable) {
        const char* value = std::getenv(variable); // NOLINT(concurrency-mt-unsafe): no thread sets a variable meanwhile
        return value != nullptr && value[0] != '\0';
    };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

} // namespace varnel
