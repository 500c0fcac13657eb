#pragma once

#include "main/results/spreadsheet/cell.h"

#include <deque>
#include <map>
#include <vector>

namespace varnel {

/// Margins are in inches.
struct SheetPageSetup {
    double HeaderMargin = 0.3;
    double FooterMargin = 0.3;
    double TopMargin = 0.75;
    double LeftMargin = 0.7;
    double RightMargin = 0.7;
    double BottomMargin = 0.75;
    bool CenterVertically = false;
    bool CenterHorizontally = false;
    bool Landscape = false;
    bool FitToPage = false;
};

/// One sheet of a Workbook. Rows and columns count from 0.
class Worksheet {
public:
    struct PlacedCell : SpreadsheetCell {
        int Row = 0;
        int Column = 0;
        std::size_t Style = 0; ///< in Styles()
    };

    explicit Worksheet(std::string name) : Name(std::move(name)) {}

    /// Replaces the value and style of a cell that was set before. The reference lasts as long as the sheet.
    SpreadsheetCell& SetCell(int row, int column, CellValue value, const CellStyle& style = {});

    /// In the order in which they were first set.
    const std::deque<PlacedCell>& Cells() const { return cells_; }
    /// The distinct styles of the cells.
    const std::vector<CellStyle>& Styles() const { return styles_; }

    /// Adds the sheet's element. `styleIds` has the number of each cell's style in the workbook, 0 for the default.
    void AppendXml(std::string& xml, const std::vector<int>& styleIds) const;

    std::string Name;
    SheetPageSetup PageSetup;
    std::map<int, double> ColumnWidths; ///< in points, by column

private:
    void AppendRows(std::string& xml, const std::vector<int>& styleIds) const;

    std::deque<PlacedCell> cells_;
    std::map<std::pair<int, int>, std::size_t> cellAt_; ///< by row and column
    std::vector<CellStyle> styles_;
};

} // namespace varnel
