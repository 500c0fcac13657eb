#include "common/text/unit_prefix.h"

#include <array>

namespace varnel {

UnitPrefix UnitPrefix::OfCode(int code) {
    constexpr std::array<UnitPrefix, 4> prefixes{{{"", 1}, {"m", 1e3L}, {"µ", 1e6L}, {"n", 1e9L}}};
    return prefixes[code >= 0 && code < std::ssize(prefixes) ? code : 0];
}

std::string UnitPrefix::Before(std::string_view unit) const {
    return std::string(Symbol).append(unit == "atm" && !Symbol.empty() ? "-" : "").append(unit);
}

} // namespace varnel
