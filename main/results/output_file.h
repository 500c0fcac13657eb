#pragma once

#include "common/platform/files.h"
#include "common/text/message.h"
#include "main/results/result_set.h"

// The .rsq2 file, which holds one whole result.

namespace varnel {

/// The version that is written, and the newest that is read.
inline constexpr int OutputFileVersion = 3;

std::string OutputFileText(const ResultSet& result);
/// The reason of a failure is the system's; the caller names the file.
Status WriteOutputFile(const ResultSet& result, const Path& path, Flush flush = Flush::Wait);

/// A failure is the complete error box for the user. The database supplies the molecular weights that the file lacks.
Outcome<SharedResult, Message> ReadOutputFile(const Path& path, const Database& database);
/// The same for a text in memory; the path is only named in the error.
Outcome<SharedResult, Message> ParseOutputFile(std::string_view text, const Path& path, const Database& database);

} // namespace varnel
