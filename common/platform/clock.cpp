#include "common/platform/clock.h"

#include <array>
#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

namespace varnel {
namespace {

std::string Format(std::time_t moment, const char* pattern) {
    std::tm local{};
    localtime_r(&moment, &local);
    std::array<char, 128> text{};
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &local)};
}

} // namespace

std::string FormatLocalTime(const char* pattern) {
    return Format(std::time(nullptr), pattern);
}

std::optional<std::string> FormatFileTime(const Path& file, const char* pattern) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || access(file.c_str(), R_OK) != 0)
        return std::nullopt;
    return Format(info.st_mtime, pattern);
}

} // namespace varnel
