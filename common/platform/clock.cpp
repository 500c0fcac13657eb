#include "common/platform/clock.h"

#include <array>
#include <ctime>

namespace varnel {

std::string FormatLocalTime(const char* pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 128> text{};
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &local)};
}

} // namespace varnel
