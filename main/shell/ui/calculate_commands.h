#pragma once

#include "main/shell/workspace.h"

class QWidget;

namespace varnel {

/// Calculates the current input and sends the result to the output destinations. A calculation that is refused, fails
/// or is cancelled leaves the earlier result.
void CalculateCurrentInput(QWidget* parent, Workspace& workspace);

void TitrateCurrentInput(QWidget* parent, Workspace& workspace);

} // namespace varnel
