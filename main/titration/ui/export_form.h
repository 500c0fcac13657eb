#pragma once

#include "common/platform/folders.h"
#include "main/titration/ui/progress_form.h"

namespace varnel {

/// Lets the user save the plot and the results of a finished titration (TITROUTPFORM). It is modal, but the axes of the
/// plot can still be switched.
void ShowTitrExport(QWidget* parent, TitrProgressForm& titration, const Folders& folders);

} // namespace varnel
