#pragma once

#include <string>
#include <string_view>
#include <vector>

// All texts are UTF-8. Case is folded for ASCII letters only, which covers every keyword of the file formats.

namespace varnel {

/// The line end of every file and message that the suite writes.
inline constexpr const char* Crlf = "\r\n";

/// Without the given characters at either end.
std::string_view Trim(std::string_view text, std::string_view characters = " \t");
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);
bool StartsWithDigit(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The pieces between the separators; an empty text is one empty piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
/// Lines ended by LF or CR LF, without their ends. The last line needs no end.
std::vector<std::string_view> SplitLines(std::string_view text);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Between double quotes, as it is.
std::string Quoted(std::string_view text);

/// Whether the text is well-formed UTF-8.
bool IsUtf8(std::string_view text);
/// For a message that names a file: UTF-8 as it stands, and each byte outside it as "\xFF", so that a name which is
/// not text still shows which bytes it holds.
std::string EscapeNonUtf8(std::string_view text);

/// At most `characters` characters (not bytes) from the start.
std::string CutText(std::string_view text, std::size_t characters);
/// Removes the UTF-8 byte-order mark at the start of a file's bytes, if there is one.
void DropByteOrderMark(std::string& bytes);
/// A file's bytes as UTF-8: unchanged but for a byte-order mark when valid, else taken as Windows-1252.
std::string DecodeText(std::string bytes);

/// What follows a species name for its charge: " 2+", " +", " (aq)", " -", " 3-".
std::string GetChargeSuffix(int charge);

} // namespace varnel
