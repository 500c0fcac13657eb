#pragma once

#include "common/platform/files.h"

#include <QString>

#include <optional>
#include <string_view>

namespace varnel {

/// For display: CR LF becomes one line break.
QString ToQt(std::string_view text);
QString PathText(const Path& path);
Path ToPath(const QString& text);

/// The first character of the decimal separator of the user's locale; a point when it has none.
std::string LocaleDecimalSign();
/// A number text of common/text with the user's decimal sign.
QString LocalNumberText(std::string_view numberText);
/// The number that starts a typed text, with a point or the user's decimal sign; 0 when there is none.
long double TypedNumber(const QString& text);
/// The same, but none when the text does not start with a number.
std::optional<long double> TypedLeadingNumber(const QString& text);
/// The same, but only when the whole text is one finite number.
std::optional<long double> TypedWholeNumber(const QString& text);

} // namespace varnel
