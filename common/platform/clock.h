#pragma once

#include "common/platform/files.h"

#include <optional>
#include <string>

namespace varnel {

/// The local date and time now, laid out by a strftime pattern such as "%Y-%m-%d".
std::string FormatLocalTime(const char* pattern);
/// The same for the moment at which a file was last written; nothing when the file cannot be read.
std::optional<std::string> FormatFileTime(const Path& file, const char* pattern);

} // namespace varnel
