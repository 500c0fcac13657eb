#pragma once

#include "common/platform/folders.h"

class QWidget;

namespace varnel {

/// By the numbers of the utility's switches.
enum class OptionsPage { Input = 1, Output, Remember, Miscellaneous, MenuColors };

/// Runs the program Options to its end. Settings are read when they are needed, so nothing has to be refreshed here.
void LaunchOptionsUtility(QWidget* parent, const Folders& folders, OptionsPage page);

} // namespace varnel
