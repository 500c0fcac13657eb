#include "common/text/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace varnel {
namespace {

/// Two multiplications leave a long double right to 18 digits, which decides the rounding to 15 unless the number is
/// close to a tie. That is several times faster than exact printing, and result files are mostly numbers.
std::optional<DecimalDigits> RoundByScaling(long double magnitude, int count) {
    constexpr int largest = ExactPowersOfTen.size() - 1;
    if (count > 15 || magnitude < 1e-39L || magnitude > 1e25L)
        return std::nullopt;
    const auto scaledBy = [&](int power) {
        if (power < 0)
            return magnitude / ExactPowersOfTen[-power];
        return magnitude * ExactPowersOfTen[std::min(power, largest)] * ExactPowersOfTen[std::max(power - largest, 0)];
    };

    // The binary exponent gives the decimal one, or one less.
    int exponent = static_cast<int>(std::floor(std::ilogb(static_cast<double>(magnitude)) * std::log10(2.0)));
    long double scaled = scaledBy(count - 1 - exponent);
    if (scaled >= ExactPowersOfTen[count])
        scaled = scaledBy(count - 1 - ++exponent);
    const long long whole = std::llrint(scaled);
    if (std::fabs(scaled - whole) > 0.499L || whole >= ExactPowersOfTen[count] || scaled < ExactPowersOfTen[count - 1])
        return std::nullopt;
    return DecimalDigits{.Digits = std::to_string(whole), .Exponent = exponent};
}

DecimalDigits RoundExactly(long double magnitude, int count) {
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last =
        std::to_chars(first, first + buffer.size(), magnitude, std::chars_format::scientific, count - 1).ptr;
    char* const mark = std::find(first, last, 'e');
    DecimalDigits rounded{.Digits = std::string(first, mark)};
    std::erase(rounded.Digits, '.');
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), last, rounded.Exponent);
    return rounded;
}

} // namespace

DecimalDigits RoundToDigits(long double value, int count) {
    count = std::clamp(count, 1, 40);
    std::optional<DecimalDigits> rounded = RoundByScaling(std::fabs(value), count);
    if (!rounded)
        rounded = RoundExactly(std::fabs(value), count);
    rounded->Negative = value < 0;
    return *std::move(rounded);
}

std::string NonFiniteText(long double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

} // namespace varnel
