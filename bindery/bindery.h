#pragma once

#include "common/text/outcome.h"

#include <cstdint>
#include <string>

/// The one export of libBindery.so. Makes the six .DAT files in the user's Data folder, which must exist, from the .RAW
/// files beside the library and the user's changes (see BuildDatFiles). Every problem is appended to `messages`.
/// Returns -1 when `messages` is empty afterwards, else 0.
///
/// It takes the Data folder's FolderLock, so the caller must not hold that.
extern "C" [[gnu::visibility("default")]] std::int16_t CANBINDERYFILES(std::string& messages);

namespace varnel {

/// Starts each line about an added equilibrium that needs a removed component. Such lines are the only messages after
/// which the files have been replaced.
inline constexpr std::string_view LeftOutMark = "Left out: ";

/// CANBINDERYFILES for a caller that must know which files are in place. After a failure they are the old ones; else
/// they are new, and the value names what was left out of them, if anything.
inline Outcome<std::string> BuildUserDatabase() {
    std::string messages;
    if (CANBINDERYFILES(messages) == 0 && !messages.starts_with(LeftOutMark))
        return Failure{messages};
    return messages;
}

} // namespace varnel
