#include "main/results/spreadsheet/worksheet.h"

#include "common/text/number_mask.h"
#include "common/text/number_text.h"
#include "main/results/spreadsheet/cell_xml.h"

#include <algorithm>

namespace varnel {
namespace {

std::string Margin(std::string_view name, double inches) {
    return XmlAttribute(name, FormatByMask(inches, "0.00"));
}

std::string OptionsXml(const SheetPageSetup& page) {
    const std::string layout = std::string(page.CenterHorizontally ? "x:CenterHorizontal=\"1\"" : "") +
                               (page.CenterVertically ? " x:CenterVertical=\"1\"" : "") +
                               (page.Landscape ? " x:Orientation=\"Landscape\"" : "");
    std::string xml = " <WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\r\n"
                      "   <PageSetup>\r\n";
    if (!layout.empty())
        xml += "   <Layout " + layout + "/>\r\n";
    xml += "    <Header" + Margin("x:Margin", page.HeaderMargin) + "/>\r\n";
    xml += "    <Footer" + Margin("x:Margin", page.FooterMargin) + "/>\r\n";
    xml += "    <PageMargins" + Margin("x:Bottom", page.BottomMargin) + Margin("x:Left", page.LeftMargin) +
           Margin("x:Right", page.RightMargin) + Margin("x:Top", page.TopMargin) + "/>\r\n";
    xml += "   </PageSetup>\r\n";
    if (page.FitToPage)
        xml += "   <FitToPage/>\r\n";
    return xml + "   <Unsynced/>\r\n"
                 "   <ProtectObjects>False</ProtectObjects>\r\n"
                 "   <ProtectScenarios>False</ProtectScenarios>\r\n"
                 " </WorksheetOptions>\r\n";
}

} // namespace

SpreadsheetCell& Worksheet::SetCell(int row, int column, CellValue value, const CellStyle& style) {
    // Sheets are filled in reading order, for which the hint saves the search.
    const std::size_t index = cellAt_.try_emplace(cellAt_.end(), {row, column}, cells_.size())->second;
    PlacedCell& cell = index < cells_.size() ? cells_[index] : cells_.emplace_back();
    cell.Row = row;
    cell.Column = column;
    cell.Value = std::move(value);
    cell.Style = std::ranges::find(styles_, style) - styles_.begin();
    if (cell.Style == styles_.size())
        styles_.push_back(style);
    return cell;
}

void Worksheet::AppendXml(std::string& xml, const std::vector<int>& styleIds) const {
    int rows = 0;
    int columns = 0;
    for (const PlacedCell& cell : cells_) {
        rows = std::max(rows, cell.Row + 1);
        columns = std::max(columns, cell.Column + 1 + std::max(cell.MergeAcross, 0));
    }
    xml += "<Worksheet" + XmlAttribute("ss:Name", Name) + ">\r\n";
    xml += " <Table" + XmlAttribute("ss:ExpandedColumnCount", std::to_string(columns)) +
           XmlAttribute("ss:ExpandedRowCount", std::to_string(rows)) + " x:FullColumns=\"1\"\r\n";
    xml += "  x:FullRows=\"1\" ss:DefaultRowHeight=\"14.55\">\r\n";
    constexpr int widthDigits = 7;
    for (const auto& [column, width] : ColumnWidths)
        if (width > 0)
            xml += "  <Column" + XmlAttribute("ss:Index", std::to_string(column + 1)) +
                   XmlAttribute("ss:Width", CompactNumber(width, widthDigits)) + "/>\r\n";
    AppendRows(xml, styleIds);
    xml += " </Table>\r\n" + OptionsXml(PageSetup) + "</Worksheet>\r\n";
}

// A row or cell only states its place when it does not follow the one before it.
void Worksheet::AppendRows(std::string& xml, const std::vector<int>& styleIds) const {
    int nextRow = 0;
    for (auto place = cellAt_.begin(); place != cellAt_.end();) {
        const int row = cells_[place->second].Row;
        xml += "  <Row";
        if (row != nextRow)
            xml += XmlAttribute("ss:Index", std::to_string(row + 1));
        xml += " ss:AutoFitHeight=\"0\">\r\n";
        for (int nextColumn = 0; place != cellAt_.end() && cells_[place->second].Row == row; ++place) {
            const PlacedCell& cell = cells_[place->second];
            xml += "    ";
            AppendCellXml(xml, cell,
                          {.Index = cell.Column == nextColumn ? 0 : cell.Column + 1,
                           .StyleId = styleIds[place->second],
                           .HasNumberFormat = !styles_[cell.Style].NumberFormat.empty()});
            xml += "\r\n";
            nextColumn = cell.Column + 1;
        }
        xml += "    </Row>\r\n";
        nextRow = row + 1;
    }
}

} // namespace varnel
