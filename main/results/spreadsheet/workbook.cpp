#include "main/results/spreadsheet/workbook.h"

#include "common/platform/clock.h"
#include "main/results/spreadsheet/cell_xml.h"

#include <algorithm>

namespace varnel {
namespace {

/// The styles of one workbook, numbered from 1 as the cells first use them.
class StyleTable {
public:
    explicit StyleTable(const CellStyle& defaultStyle) : default_(defaultStyle) {}

    /// The style number of each of the sheet's cells; 0 for the default style.
    std::vector<int> AssignStyles(const Worksheet& sheet) {
        std::vector<CellStyle> styles;
        for (const CellStyle& style : sheet.Styles())
            styles.push_back(AsWritten(style));
        const CellStyle plain{.Bold = default_.Bold, .Italic = default_.Italic, .Underline = default_.Underline};
        std::vector<int> ids;
        ids.reserve(sheet.Cells().size());
        for (const Worksheet::PlacedCell& cell : sheet.Cells())
            ids.push_back(styles[cell.Style] == plain ? 0 : NumberOf(styles[cell.Style], {cell.Row, cell.Column}));
        return ids;
    }

    std::string Xml() const {
        std::string xml = "<Styles>\r\n"
                          " <Style ss:ID=\"Default\" ss:Name=\"Normal\">\r\n"
                          "  <Alignment ss:Vertical=\"Bottom\"/>\r\n"
                          "  <Borders/>\r\n";
        xml += "  <Font" + FontAttributes(default_) + "/>\r\n";
        xml += "  <Interior/>\r\n"
               "  <NumberFormat/>\r\n"
               "  <Protection/>\r\n"
               " </Style>\r\n";
        int id = 0;
        for (const NumberedStyle& numbered : styles_)
            xml += " <Style" + XmlAttribute("ss:ID", "s" + std::to_string(++id)) + ">\r\n" + StyleXml(numbered.Style) +
                   " </Style>\r\n";
        return xml + "</Styles>\r\n";
    }

private:
    using Place = std::pair<int, int>;
    struct NumberedStyle {
        CellStyle Style;
        Place Owner;
    };

    /// A font of the cell's own is written whole, the default font not at all.
    CellStyle AsWritten(CellStyle style) const {
        CellFont& font = style.Font;
        if (font.Name.empty())
            font.Name = default_.Font.Name;
        if (font.Size == 0)
            font.Size = default_.Font.Size;
        if (font.Color.empty())
            font.Color = default_.Font.Color;
        if (font == default_.Font)
            font = {};
        return style;
    }

    /// A cell shares the number of the first cell with its style, unless it has a font of its own or stands at that
    /// cell's place on a later sheet.
    int NumberOf(const CellStyle& style, Place place) {
        const bool ownFont = style.Font != CellFont{};
        const auto first = ownFont ? styles_.end() : std::ranges::find(styles_, style, &NumberedStyle::Style);
        if (first != styles_.end() && first->Owner != place)
            return static_cast<int>(first - styles_.begin()) + 1;
        styles_.push_back({style, place});
        return static_cast<int>(styles_.size());
    }

    const CellStyle& default_;
    std::vector<NumberedStyle> styles_;
};

constexpr std::string_view Prologue = "<?xml version=\"1.0\"?>\r\n"
                                      "<?mso-application progid=\"Excel.Sheet\"?>\r\n"
                                      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
                                      " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
                                      " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
                                      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
                                      " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\r\n";

constexpr std::string_view DocumentSettings =
    "<OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\">\r\n"
    " <AllowPNG/>\r\n"
    "</OfficeDocumentSettings>\r\n"
    "<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">\r\n"
    " <WindowHeight>7416</WindowHeight>\r\n"
    " <WindowWidth>17220</WindowWidth>\r\n"
    " <WindowTopX>0</WindowTopX>\r\n"
    " <WindowTopY>48</WindowTopY>\r\n"
    " <ProtectStructure>False</ProtectStructure>\r\n"
    " <ProtectWindows>False</ProtectWindows>\r\n"
    "</ExcelWorkbook>\r\n";

std::string PropertiesXml(const std::string& author, const std::string& company) {
    const auto element = [](const std::string& name, const std::string& text) {
        return " <" + name + ">" + EscapeXml(text) + "</" + name + ">\r\n";
    };
    const std::string today = FormatLocalTime("%Y-%m-%dT00:00:00Z");
    return "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\r\n" + element("Author", author) +
           element("LastAuthor", author) + element("Created", today) + element("LastSaved", today) +
           element("Company", company) + element("Version", "14.00") + "</DocumentProperties>\r\n";
}

} // namespace

std::string Workbook::Xml() const {
    StyleTable styles(DefaultStyle);
    std::vector<std::vector<int>> styleIds;
    styleIds.reserve(sheets_.size());
    for (const Worksheet& sheet : sheets_)
        styleIds.push_back(styles.AssignStyles(sheet));

    std::string xml(Prologue);
    xml.append(PropertiesXml(Author, Company)).append(DocumentSettings).append(styles.Xml()).append("\r\n");
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        sheets_[i].AppendXml(xml, styleIds[i]);
        xml += "\r\n";
    }
    xml += "\r\n</Workbook>\r\n";
    return xml;
}

Workbook MakeExportWorkbook(std::string author) {
    Workbook workbook;
    workbook.Author = std::move(author);
    workbook.Company = "Varnel Atlas";
    workbook.DefaultStyle.Font.Name = "Arial";
    workbook.DefaultStyle.Font.Size = 10;
    return workbook;
}

} // namespace varnel
