#include "common/text/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace varnel {

DecimalDigits RoundToDigits(long double value, int count) {
    count = std::clamp(count, 1, 40);
    const long double magnitude = std::fabs(value);
    std::array<char, 64> buffer; // NOLINT(cppcoreguidelines-pro-type-member-init): filled just below
    char* const first = buffer.data();
    const auto print = [&](auto number) {
        return std::to_chars(first, first + buffer.size(), number, std::chars_format::scientific, count - 1).ptr;
    };
    // Printing a double is some ten times faster, and holds the 15 digits of the files.
    using Double = std::numeric_limits<double>;
    const bool fitsDouble = magnitude == 0 || (magnitude >= Double::min() && magnitude <= Double::max());
    char* const last =
        fitsDouble && count <= Double::digits10 ? print(static_cast<double>(magnitude)) : print(magnitude);

    char* const mark = std::find(first, last, 'e');
    if (count > 1)
        buffer[1] = buffer[0]; // over the point
    DecimalDigits rounded{.Negative = value < 0, .Digits = std::string(mark - count, mark)};
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), last, rounded.Exponent);
    return rounded;
}

std::string NonFiniteText(long double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

} // namespace varnel
