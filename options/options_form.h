#pragma once

#include "common/platform/folders.h"

namespace varnel {

/// Lets the user change VARNEL.INI and the file associations (FRMDISPLAYOPTIONS). `pageSwitch`, "/1" to "/5", chooses
/// the page that is shown first.
void ShowOptionsForm(const Folders& folders, std::string_view pageSwitch);

} // namespace varnel
