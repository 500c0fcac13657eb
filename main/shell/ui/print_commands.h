#pragma once

#include "main/shell/workspace.h"

class QWidget;

namespace varnel {

/// The print dialog, for the current result.
void OfferPrinting(QWidget* parent, Workspace& workspace);
/// Prints the current result with the stored settings, without waiting for the end.
void StartPrinting(QWidget* parent, Workspace& workspace);
/// /PRINT: opens an output file, prints it with the stored settings and says how that went.
void PrintOutputFile(QWidget* parent, Workspace& workspace, const Path& file);

} // namespace varnel
