#include "main/results/result_cell.h"

#include "common/text/number_mask.h"

#include <cmath>

namespace varnel {

ResultCell TextCell(std::string text) {
    return {.Text = std::move(text)};
}

ResultCell NumberCell(std::optional<double> value, std::string_view mask) {
    if (!value || !std::isfinite(*value))
        return {};
    return {FormatByMask(*value, mask), value};
}

std::optional<double> Ratio(long double numerator, long double denominator) {
    const auto ratio = static_cast<double>(numerator / denominator);
    return std::isfinite(ratio) ? std::optional(ratio) : std::nullopt;
}

} // namespace varnel
