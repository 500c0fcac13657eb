#pragma once

#include <array>
#include <string>

namespace varnel {

/// The powers of ten that a long double holds exactly.
inline constexpr auto ExactPowersOfTen = [] {
    std::array<long double, 28> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

/// A finite number rounded to some significant digits: ±d.ddd × 10^Exponent.
struct DecimalDigits {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

/// `count` is taken between 1 and 40.
DecimalDigits RoundToDigits(long double value, int count);

/// "NaN", "Inf" or "-Inf".
std::string NonFiniteText(long double value);

} // namespace varnel
