#pragma once

#include "common/platform/vendor.h"
#include "common/text/message.h"

namespace varnel {

/// Downloads setup.exe from the update location and starts it, but only when setup.exe.sig beside it is the Ed25519
/// signature of its bytes by the vendor's key. Returns why it was not started; nothing when it runs.
std::optional<Message> DownloadAndStartSetup(const Vendor& vendor);

} // namespace varnel
