#pragma once

#include "main/printing/print_settings.h"

class QWidget;

namespace varnel {

/// Lets the user choose the settings' printer, or a PDF file, and the orientation (PRINTERFORM). False after Cancel.
bool AskPrinter(QWidget* parent, const Path& outputFolder, PrintSettings& settings);

} // namespace varnel
