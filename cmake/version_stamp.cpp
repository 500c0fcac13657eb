#include "common/platform/version.h"

namespace {

// Nothing in the program refers to this: FindStampedVersion looks for it in the file.
[[gnu::used, gnu::retain]] constexpr std::array Stamp = std::to_array(VARNEL_VERSION_MARK VARNEL_FILE_VERSION);

} // namespace
