#include "common/text/number_mask.h"

#include "common/text/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace varnel {
namespace {

constexpr std::string_view ExponentField = "^^^^^";

std::string Scientific(long double value, int decimals) {
    DecimalDigits rounded = RoundToDigits(value, decimals + 1);
    if (decimals > 0)
        rounded.Digits.insert(1, ".");
    std::string exponent = std::to_string(std::abs(rounded.Exponent));
    exponent.insert(0, 3 - std::min<std::size_t>(3, exponent.size()), '0');
    return (rounded.Negative ? "-" : "") + rounded.Digits + (rounded.Exponent < 0 ? "E-" : "E+") + exponent;
}

std::string Fixed(long double value, int decimals) {
    const long double magnitude = std::fabs(value);
    const int wholeDigits = magnitude < 1e20L ? 21 : std::numeric_limits<long double>::max_exponent10 + 1;
    std::string text(wholeDigits + 1 + decimals, '\0');
    char* const first = text.data();
    text.resize(std::to_chars(first, first + text.size(), magnitude, std::chars_format::fixed, decimals).ptr - first);
    const bool roundsToZero = text.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !roundsToZero ? "-" : "") + text;
}

} // namespace

std::string FormatByMask(long double value, std::string_view mask) {
    const std::string_view positions = mask.substr(0, mask.find_first_not_of("#0."));
    std::string_view rest = mask.substr(positions.size());
    const std::size_t point = positions.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(positions.size() - point - 1);
    const bool scientific = rest.starts_with(ExponentField);
    if (scientific)
        rest.remove_prefix(ExponentField.size());
    if (rest.starts_with('%'))
        value *= 100;

    if (!std::isfinite(value))
        return NonFiniteText(value).append(rest);
    return (scientific ? Scientific(value, decimals) : Fixed(value, decimals)).append(rest);
}

std::string ScientificMask(int decimals) {
    constexpr int mostDecimals = 18; // all that a long double holds
    const std::string fraction = decimals > 0 ? "." + std::string(std::min(decimals, mostDecimals), '#') : "";
    return ("##" + fraction).append(ExponentField);
}

} // namespace varnel
