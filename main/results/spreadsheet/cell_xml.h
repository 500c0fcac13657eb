#pragma once

#include "main/results/spreadsheet/cell.h"

#include <string_view>

// The pieces of XML that worksheets and workbooks are made of.

namespace varnel {

/// As character data. A character that XML cannot hold at all, such as most control characters, becomes a blank.
std::string EscapeXml(std::string_view text);
/// ` name="value"`, with the value escaped.
std::string XmlAttribute(std::string_view name, std::string_view value);

/// The attributes of a style's font element.
std::string FontAttributes(const CellStyle& style);
/// The lines inside a style's element.
std::string StyleXml(const CellStyle& style);

/// What a cell's element says beyond the cell's own content.
struct CellContext {
    int Index = 0;   ///< its column, counted from 1; 0 when it follows the cell before it
    int StyleId = 0; ///< 0 for the default style
    bool HasNumberFormat = false;
};

void AppendCellXml(std::string& xml, const SpreadsheetCell& cell, const CellContext& context);

} // namespace varnel
