#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

/// A cell of a result table. Windows and printouts show its text, as it stands; exports write its number if it has one.
struct ResultCell {
    std::string Text;
    std::optional<double> Number;

    bool operator==(const ResultCell&) const = default;
};

using ResultCells = std::vector<ResultCell>;

ResultCell TextCell(std::string text);
/// An empty cell when there is no value, or no finite one.
ResultCell NumberCell(std::optional<double> value, std::string_view mask);

/// Nothing when the denominator is 0, or so small that the ratio is beyond a double.
std::optional<double> Ratio(long double numerator, long double denominator);

} // namespace varnel
