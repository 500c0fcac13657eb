#pragma once

#include <cstdint>
#include <string>

/// The one export of libBindery.so. Makes the six .DAT files in the user's Data folder, which must exist, from the .RAW
/// files beside the library and the user's changes (see BuildDatFiles). Every problem is appended to `messages`.
/// Returns -1 when `messages` is empty afterwards, else 0.
///
/// It takes the Data folder's FolderLock, so the caller must not hold that.
extern "C" [[gnu::visibility("default")]] std::int16_t CANBINDERYFILES(std::string& messages);
