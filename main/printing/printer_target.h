#pragma once

#include "main/printing/print_settings.h"

#include <QPrinter>

#include <functional>
#include <memory>

namespace varnel {

/// The name is the path of a PDF file rather than a system printer.
bool IsPdfPrinter(std::string_view name);

/// The printer of the settings, with its default paper in the chosen orientation. Page coordinates span the whole
/// sheet.
Outcome<std::unique_ptr<QPrinter>> AttachPrinter(const PrintSettings& settings);

/// Lets `draw` fill the pages and hands them to the printer or the PDF file of the settings. When that fails, nothing
/// is printed and an existing file stays as it was. `draw` may be called twice.
Status PrintPages(const PrintSettings& settings, const std::function<Status(QPrinter&, QPainter&)>& draw);

} // namespace varnel
