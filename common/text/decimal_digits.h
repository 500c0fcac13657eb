#pragma once

#include <string>

namespace varnel {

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
