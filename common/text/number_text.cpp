#include "common/text/number_text.h"

#include "common/text/decimal_digits.h"
#include "common/text/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace varnel {
namespace {

/// The decimal number that starts a text, taken apart.
struct NumberSyntax {
    bool Negative = false;
    std::string_view Whole;
    std::string_view Fraction;
    long Exponent = 0;
    std::size_t Length = 0; ///< 0 when the text starts with no number
};

NumberSyntax ScanNumber(std::string_view text) {
    std::size_t at = 0;
    const auto take = [&](char a, char b) { return at < text.size() && (text[at] == a || text[at] == b) && ++at; };
    const auto takeSign = [&] { return take('+', '-') && text[at - 1] == '-'; };
    const auto takeDigits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return text.substr(start, at - start);
    };

    NumberSyntax number;
    number.Negative = takeSign();
    number.Whole = takeDigits();
    if (take('.', '.'))
        number.Fraction = takeDigits();
    if (number.Whole.empty() && number.Fraction.empty())
        return {};
    number.Length = at;
    if (take('E', 'e')) {
        const bool negative = takeSign();
        const std::string_view digits = takeDigits();
        constexpr long farOutOfRange = 1'000'000'000;
        for (const char digit : digits)
            number.Exponent = std::min(farOutOfRange, number.Exponent * 10 + (digit - '0'));
        number.Exponent *= negative ? -1 : 1;
        number.Length = digits.empty() ? number.Length : at;
    }
    return number;
}

/// Up to 19 digits and powers of ten up to 10^27 are exact in a long double, so one operation rounds correctly
/// (Clinger, 1990). That covers nearly every number in the files, at a fraction of the general routine's cost.
std::optional<long double> ExactMagnitude(const NumberSyntax& number) {
    const long scale = number.Exponent - std::ssize(number.Fraction);
    if (number.Whole.size() + number.Fraction.size() > 19 || std::labs(scale) >= std::ssize(ExactPowersOfTen))
        return std::nullopt;
    std::uint64_t digits = 0;
    for (const std::string_view part : {number.Whole, number.Fraction})
        for (const char digit : part)
            digits = digits * 10 + (digit - '0');
    return scale < 0 ? digits / ExactPowersOfTen[-scale] : digits * ExactPowersOfTen[scale];
}

long double Magnitude(const NumberSyntax& number) {
    if (const auto exact = ExactMagnitude(number))
        return *exact;
    const std::string digits = std::string(number.Whole).append(number.Fraction);
    const long scale = number.Exponent - std::ssize(number.Fraction);
    const std::string text = digits + 'e' + std::to_string(scale);
    long double magnitude = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec == std::errc())
        return magnitude;
    const long order = scale + static_cast<long>(digits.size() - digits.find_first_not_of('0'));
    return order > 0 ? std::numeric_limits<long double>::infinity() : 0;
}

long double ValueOf(const NumberSyntax& number) {
    const long double magnitude = Magnitude(number);
    return number.Negative && magnitude != 0 ? -magnitude : magnitude;
}

std::string WithPoint(std::string_view text, std::string_view decimalSign) {
    return ReplaceAll(text, decimalSign, ".");
}

} // namespace

void AppendCompactNumber(std::string& text, long double value, int digits) {
    if (value == 0 || !std::isfinite(value)) {
        text += value == 0 ? "0" : NonFiniteText(value);
        return;
    }
    const DecimalDigits rounded = RoundToDigits(value, digits);
    const std::string_view kept = std::string_view(rounded.Digits).substr(0, rounded.Digits.find_last_not_of('0') + 1);
    const int before = rounded.Exponent + 1;
    const int after = static_cast<int>(kept.size()) - before;

    if (rounded.Negative)
        text += '-';
    if (before > digits || after > digits) {
        text += kept[0];
        if (kept.size() > 1)
            text.append(".").append(kept.substr(1));
        text.append(rounded.Exponent < 0 ? "E" : "E+").append(std::to_string(rounded.Exponent));
    } else if (after <= 0) {
        text.append(kept).append(-after, '0');
    } else if (before <= 0) {
        text.append(".").append(-before, '0').append(kept);
    } else {
        text.append(kept.substr(0, before)).append(".").append(kept.substr(before));
    }
}

std::string CompactNumber(long double value, int digits) {
    std::string text;
    AppendCompactNumber(text, value, digits);
    return text;
}

std::string SpacedNumber(long double value, int digits) {
    return (value < 0 ? "" : " ") + CompactNumber(value, digits);
}

std::string NumberWithLeadingZero(long double value, int digits) {
    std::string text = CompactNumber(value, digits);
    const std::size_t start = value < 0 ? 1 : 0;
    if (text[start] == '.')
        text.insert(start, "0");
    return text;
}

long double ReadNumber(std::string_view text) {
    return ValueOf(ScanNumber(Trim(text)));
}

bool StartsWithNumber(std::string_view text) {
    return ScanNumber(Trim(text)).Length > 0;
}

bool HasTextAfterNumber(std::string_view text) {
    text = Trim(text);
    const std::size_t length = ScanNumber(text).Length;
    return length > 0 && length < text.size();
}

int ReadInteger(std::string_view text) {
    return NearestInteger(ReadNumber(text));
}

std::optional<long double> ReadWholeNumber(std::string_view text) {
    text = Trim(text);
    const NumberSyntax number = ScanNumber(text);
    if (number.Length == 0 || number.Length != text.size())
        return std::nullopt;
    const long double value = ValueOf(number);
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

int NearestInteger(long double value) {
    using Int = std::numeric_limits<int>;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::lrint(std::clamp<long double>(value, -Int::max(), Int::max())));
}

std::string DecimalSignOf(std::string_view separator) {
    return separator.empty() ? "." : CutText(separator, 1);
}

long double ParseLocaleNumber(std::string_view text, std::string_view decimalSign) {
    return ReadNumber(WithPoint(text, decimalSign));
}

std::optional<long double> ParseLeadingLocaleNumber(std::string_view text, std::string_view decimalSign) {
    const std::string withPoint = WithPoint(text, decimalSign);
    const NumberSyntax number = ScanNumber(Trim(withPoint));
    return number.Length > 0 ? std::optional(ValueOf(number)) : std::nullopt;
}

std::optional<long double> ParseWholeLocaleNumber(std::string_view text, std::string_view decimalSign) {
    return ReadWholeNumber(WithPoint(text, decimalSign));
}

std::string WithDecimalSign(std::string_view text, std::string_view decimalSign) {
    return ReplaceAll(text, ".", decimalSign);
}

} // namespace varnel
