#pragma once

#include <string>
#include <variant>

namespace varnel {

/// Colours are "#RRGGBB". What is empty or 0 comes from the workbook's default font.
struct CellFont {
    std::string Name;
    int Size = 0; ///< points
    std::string Color;

    bool operator==(const CellFont&) const = default;
};

enum class CellAlignment { None, Left, Right, Center };

/// In the texts of a style, "*" stands for a double quote.
struct CellStyle {
    CellFont Font;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::string InteriorColor;
    std::string NumberFormat; ///< such as "0.00%"; a text that has one is taken for a date, yyyy-mm-dd
    bool BorderLeft = false;
    bool BorderTop = false;
    bool BorderRight = false;
    bool BorderBottom = false;
    CellAlignment Alignment = CellAlignment::None;

    bool operator==(const CellStyle&) const = default;
};

/// A number that is not finite is written as an empty cell.
using CellValue = std::variant<std::string, double>;

struct SpreadsheetCell {
    CellValue Value;
    std::string Formula;
    int MergeAcross = 0; ///< how many further columns it spans
};

} // namespace varnel
