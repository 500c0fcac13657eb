#include "main/results/spreadsheet/cell_xml.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <array>
#include <cmath>

namespace varnel {
namespace {

/// Nothing for an empty value.
std::string StyleAttribute(std::string_view name, std::string_view value) {
    return value.empty() ? "" : XmlAttribute(name, ReplaceAll(value, "*", "\""));
}

std::string BordersXml(const CellStyle& style) {
    std::string borders;
    for (const auto& [drawn, side] : {std::pair{style.BorderLeft, "Left"}, std::pair{style.BorderTop, "Top"},
                                      std::pair{style.BorderRight, "Right"}, std::pair{style.BorderBottom, "Bottom"}})
        if (drawn)
            borders +=
                "   <Border" + XmlAttribute("ss:Position", side) + " ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r\n";
    return borders.empty() ? "" : "  <Borders>\r\n" + borders + "  </Borders>\r\n";
}

void AppendData(std::string& xml, const CellValue& value, bool hasNumberFormat) {
    xml += "<Data ss:Type=";
    if (const std::string* text = std::get_if<std::string>(&value)) {
        const bool isDate = hasNumberFormat && !text->empty();
        xml.append(isDate ? "\"DateTime\">" : "\"String\">").append(EscapeXml(*text));
        xml += isDate ? "T00:00:00.000" : "";
    } else if (const double number = std::get<double>(value); std::isfinite(number)) {
        xml += "\"Number\">";
        AppendCompactNumber(xml, number);
    } else {
        xml += "\"String\">";
    }
    xml += "</Data>";
}

} // namespace

std::string EscapeXml(std::string_view text) {
    std::string escaped;
    while (!text.empty()) {
        const char c = text.front();
        const bool control = static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\r' && c != '\n';
        const bool nonCharacter = text.starts_with("\uFFFE") || text.starts_with("\uFFFF");
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += control || nonCharacter ? ' ' : c;
        text.remove_prefix(nonCharacter ? 3 : 1);
    }
    return escaped;
}

std::string XmlAttribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=" + Quoted(EscapeXml(value));
}

std::string FontAttributes(const CellStyle& style) {
    return StyleAttribute("ss:FontName", style.Font.Name) +
           StyleAttribute("ss:Size", style.Font.Size > 0 ? std::to_string(style.Font.Size) : "") +
           StyleAttribute("ss:Color", style.Font.Color) + StyleAttribute("ss:Bold", style.Bold ? "1" : "") +
           StyleAttribute("ss:Italic", style.Italic ? "1" : "") +
           StyleAttribute("ss:Underline", style.Underline ? "Single" : "");
}

std::string StyleXml(const CellStyle& style) {
    constexpr std::array alignments{"", "Left", "Right", "Center"};
    std::string xml;
    const auto addElement = [&](std::string_view name, const std::string& attributes, std::string_view more = "") {
        if (!attributes.empty())
            xml.append("  <").append(name).append(attributes).append(more).append("/>\r\n");
    };
    addElement("Font", FontAttributes(style));
    addElement("Interior", StyleAttribute("ss:Color", style.InteriorColor), " ss:Pattern=\"Solid\"");
    xml += BordersXml(style);
    addElement("Alignment", StyleAttribute("ss:Horizontal", alignments.at(static_cast<std::size_t>(style.Alignment))),
               " ss:Vertical=\"Bottom\"");
    addElement("NumberFormat", StyleAttribute("ss:Format", style.NumberFormat));
    return xml;
}

void AppendCellXml(std::string& xml, const SpreadsheetCell& cell, const CellContext& context) {
    xml += "<Cell";
    if (context.Index > 0)
        xml += XmlAttribute("ss:Index", std::to_string(context.Index));
    if (cell.MergeAcross > 0)
        xml += XmlAttribute("ss:MergeAcross", std::to_string(cell.MergeAcross));
    if (context.StyleId != 0)
        xml += XmlAttribute("ss:StyleID", "s" + std::to_string(context.StyleId));
    if (!cell.Formula.empty())
        xml += XmlAttribute("ss:Formula", cell.Formula);
    xml += '>';
    AppendData(xml, cell.Value, context.HasNumberFormat);
    xml += "</Cell>";
}

} // namespace varnel
