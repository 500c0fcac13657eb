#pragma once

#include "main/results/spreadsheet/workbook.h"
#include "main/titration/runner.h"

namespace varnel {

struct TextFileFormat {
    std::string Qualifier = "\""; ///< around a text; may be empty
    std::string Separator = ",";
};

/// A line that counts the independent variables, a line of labels, and a line for each run.
std::string FormatTitrText(const TitrResults& results, const TextFileFormat& format);

/// The same table on a sheet "Titration".
Workbook MakeTitrWorkbook(const TitrResults& results, std::string author);

/// The first TITRnnnnnn in the folder that no .bmp, .csv or .xml file has, without an extension.
std::optional<Path> MakeTitrExportName(const Path& folder);

} // namespace varnel
