#pragma once

#include "common/platform/files.h"

class QWidget;

namespace varnel {

/// Shows what the headers of the user's six database files say (FRMDATABASEABOUT), until the user closes the window.
void ShowDatabaseInfo(QWidget* parent, const Path& dataFolder);

} // namespace varnel
