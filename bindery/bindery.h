#pragma once

#include "common/text/outcome.h"

#include <cstdint>
#include <string>

namespace varnel {

/// What became of the user's six .DAT files.
enum class BuildResult : std::int16_t {
    Replaced = -1,             ///< new files, with everything that the user asked for
    Failed = 0,                ///< the old files are as they were
    ReplacedWithOmissions = 1, ///< new files, without the records that the messages name
};

} // namespace varnel

/// The one export of libBindery.so. Makes the six .DAT files in the user's Data folder, which must exist, from the .RAW
/// files beside the library and the user's changes (see BuildDatFiles). Every problem is appended to `messages`, which
/// stay as they were after Replaced.
///
/// It takes the Data folder's FolderLock, so the caller must not hold that.
extern "C" [[gnu::visibility("default")]] varnel::BuildResult CANBINDERYFILES(std::string& messages);

namespace varnel {

/// What a rebuild left out, one record to a line, or why the old files are still in place.
inline Outcome<std::string> BuildUserDatabase() {
    std::string messages;
    if (CANBINDERYFILES(messages) == BuildResult::Failed)
        return Failure{messages};
    return messages;
}

} // namespace varnel
