#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varnel {

/// Major, minor, build and revision number.
using Version = std::array<int, 4>;

inline constexpr Version ProductVersion{2020, 2, 0, 0};

/// "C2020.2"; build and revision follow only where they are needed.
std::string FormatProgramVersion();
/// The text by which input files name the program that wrote them.
std::string FormatVersionDescription();

/// Precedes the version inside each program and library of the suite (see varnel_stamp_version in the build).
#define VARNEL_VERSION_MARK "@(#)Varnel Atlas file version "

/// The "a.b.c.d" that the bytes of a program or library carry; empty when they carry none.
std::string FindStampedVersion(std::string_view fileBytes);

} // namespace varnel
