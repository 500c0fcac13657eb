#pragma once

#include "common/platform/files.h"
#include "main/results/spreadsheet/worksheet.h"

namespace varnel {

/// A file in the XML Spreadsheet 2003 format.
class Workbook {
public:
    /// The reference lasts as long as the workbook.
    Worksheet& AddWorksheet(std::string name) { return sheets_.emplace_back(std::move(name)); }

    /// The whole file, in UTF-8 and dated today.
    std::string Xml() const;
    /// The reason of a failure is the system's; the caller names the file.
    Status SaveWorkbook(const Path& file) const { return WriteFileSafely(file, Xml()); }

    std::string Author;
    std::string Company;
    /// Only its font and emphasis are used.
    CellStyle DefaultStyle{.Font = {"Calibri", 11, "#000000"}};

private:
    std::deque<Worksheet> sheets_;
};

/// An empty workbook with the company and the font of all the suite's exports.
Workbook MakeExportWorkbook(std::string author);

} // namespace varnel
