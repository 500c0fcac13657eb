#pragma once

#include <string>

namespace varnel {

/// The local date and time now, laid out by a strftime pattern such as "%Y-%m-%d".
std::string FormatLocalTime(const char* pattern);

} // namespace varnel
