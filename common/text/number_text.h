#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as the suite's files and windows hold them. Nothing here depends on the process's locale.

namespace varnel {

inline constexpr int FileDigits = 15;
/// The largest magnitude that readers accept for a type. The type's own maximum would be rounded up when it is written,
/// and then could not be read again.
template <typename Real>
inline constexpr long double LargestInFile = sizeof(Real) > sizeof(double) ? 1e4932L : 1e308L;

/// The form of the suite's files: ".5", "-.25", "1200"; "1.5E-20" when more than `digits` places would be needed on
/// either side of the point.
std::string CompactNumber(long double value, int digits = FileDigits);
void AppendCompactNumber(std::string& text, long double value, int digits = FileDigits);
/// The compact form with a blank where a minus sign would stand: " .5", "-.25".
std::string SpacedNumber(long double value, int digits = FileDigits);
/// The compact form with a zero before a leading point: "0.5", "-0.25".
std::string NumberWithLeadingZero(long double value, int digits = FileDigits);

/// The longest decimal number at the start, after blanks; 0 when there is none. "1.5 M" reads as 1.5, "1,5" as 1.
/// A magnitude beyond the type's range reads as infinity.
long double ReadNumber(std::string_view text);
/// Whether ReadNumber finds a number at the start of the text, rather than reading 0 for want of one.
bool StartsWithNumber(std::string_view text);
/// Whether more than blanks follows the number that ReadNumber finds: "1,5", "1.5 mM", "5abc". False when the text
/// starts with no number.
bool HasTextAfterNumber(std::string_view text);
/// ReadNumber, taken to the nearest integer.
int ReadInteger(std::string_view text);
/// The number when the text, but for blanks at its ends, is wholly one finite number.
std::optional<long double> ReadWholeNumber(std::string_view text);
/// Halves go to the even neighbour; values beyond the range of int stop at its ends.
int NearestInteger(long double value);

// The decimal sign is one character of UTF-8, which may take more than one byte, as the Arabic decimal separator does.

/// The decimal sign that a locale's separator gives: its first character, or a point when it is empty. A blank in its
/// place would turn the blanks of a typed number into points, so that " 1.5" read as .1.
std::string DecimalSignOf(std::string_view separator);
/// ReadNumber for typed text, in which `decimalSign` counts as a point too.
long double ParseLocaleNumber(std::string_view text, std::string_view decimalSign);
/// ParseLocaleNumber, but none when the text does not start with a number.
std::optional<long double> ParseLeadingLocaleNumber(std::string_view text, std::string_view decimalSign);
/// ReadWholeNumber for typed text, in which `decimalSign` counts as a point too.
std::optional<long double> ParseWholeLocaleNumber(std::string_view text, std::string_view decimalSign);
/// A number text with `decimalSign` for its point.
std::string WithDecimalSign(std::string_view text, std::string_view decimalSign);

} // namespace varnel
