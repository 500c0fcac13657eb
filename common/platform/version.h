#pragma once

#include <array>
#include <string>

namespace varnel {

/// Major, minor, build and revision number.
using Version = std::array<int, 4>;

inline constexpr Version ProductVersion{2020, 2, 0, 0};

/// "C2020.2"; build and revision follow only where they are needed.
std::string FormatProgramVersion();
/// The text by which input files name the program that wrote them.
std::string FormatVersionDescription();

} // namespace varnel
