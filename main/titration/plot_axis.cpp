#include "main/titration/plot_axis.h"

#include "common/text/number_mask.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

/// "1.5E-5": the exponent without its leading zeros.
std::string AxisLabel(long double value) {
    std::string label = FormatByMask(value, "##.#^^^^^");
    const std::size_t digits = label.find('E') + 2;
    while (label[digits] == '0' && digits + 1 < label.size())
        label.erase(digits, 1);
    return label;
}

/// Whether a whole number has no more than two significant digits.
bool FitsLabel(long double number) {
    while (std::abs(number) >= 100 && std::fmod(number, 10) == 0)
        number /= 10;
    return std::abs(number) < 100;
}

} // namespace

void ValueSpan::Include(double value) {
    if (!std::isfinite(value))
        return;
    Min = std::min(Min, value);
    Max = std::max(Max, value);
    if (value > 0)
        MinPositive = std::min(MinPositive, value);
}

std::optional<double> AxisRange::Position(double value) const {
    if (Min == Max || (Logarithmic && value <= 0))
        return std::nullopt;
    return static_cast<double>(((Logarithmic ? std::log10(value) : value) - Min) / (Max - Min));
}

AxisRange RoundTitrAxisRange(const ValueSpan& span, bool logarithmic) {
    if ((logarithmic ? span.MinPositive : span.Min) > span.Max)
        return {logarithmic};
    long double low = logarithmic ? std::log10(span.MinPositive) : span.Min;
    long double high = logarithmic ? std::log10(span.Max) : span.Max;
    if (low == 0 && high == 0)
        return {logarithmic, -1, 1, "-1", "+1"};

    // An end that misses a round number only by rounding error does not cost a further unit.
    constexpr long double slack = 1e-9L;
    if (high - low <= 1000 * slack * std::abs(high)) {
        low -= std::abs(low) / 1000;
        high += std::abs(high) / 1000;
    }
    // This ends once the unit is a hundredth of the larger end, if not before.
    for (long double unit = std::pow(10.0L, std::floor(std::log10(high - low) + slack));; unit *= 10) {
        const long double first = std::floor(low / unit + slack);
        const long double last = std::ceil(high / unit - slack);
        if (FitsLabel(first) && FitsLabel(last))
            return {logarithmic, first * unit, last * unit, AxisLabel(first * unit), AxisLabel(last * unit)};
    }
}

} // namespace varnel
