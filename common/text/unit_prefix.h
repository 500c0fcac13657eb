#pragma once

#include <string>
#include <string_view>

namespace varnel {

/// The order of magnitude in which concentrations and pressures are shown.
struct UnitPrefix {
    std::string_view Symbol;
    long double PerUnit; ///< 1000 for milli

    /// By the code of the settings: 1 milli, 2 micro, 3 nano. Any other is no prefix.
    static UnitPrefix OfCode(int code);

    /// "mM", "µg/L", "n-atm".
    std::string Before(std::string_view unit) const;
};

} // namespace varnel
