#pragma once

#include <string>
#include <string_view>

namespace varnel {

inline constexpr std::string_view PercentageMask = "##0.00%";

/// A number laid out by a mask: "#" and "0" are digit positions, "." is the point, "^^^^^" an exponent of sign and
/// three digits, and "%" shows a fraction as a percentage. Whatever follows the number's part is copied. The result
/// is not padded, and a number too wide for its mask is shown whole:
/// 0.0001 by "##.###^^^^^ M" is "1.000E-004 M"; -0.5 by "###.###" is "-0.500"; 0.25 by "##0.00%" is "25.00%".
std::string FormatByMask(long double value, std::string_view mask);

/// The scientific mask with so many decimals: "##^^^^^" for 0 or less, "##.###^^^^^" for 3.
std::string ScientificMask(int decimals);

} // namespace varnel
