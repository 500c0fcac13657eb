#include "main/printing/print_settings.h"

#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "common/text/number_text.h"

#include <QPrinterInfo>

namespace varnel {
namespace {

enum FontStyleBit { BoldBit = 1, ItalicBit = 2 };
enum Tables { SummaryOnly = 0, DetailsOnly = 1 };

std::string IncludeKeyName(const ResultComponent& component) {
    return "Include " + component.Name;
}

double NumberWithin(const SettingValues& stored, const SettingKey& key, double least, double most) {
    const double value = stored.Number(key);
    return value >= least && value <= most ? value : SettingValues().Number(key);
}

} // namespace

QFont PrintSettings::BodyFont() const {
    QFont font(ToQt(Font), -1, Bold ? QFont::Bold : QFont::Normal, Italic);
    font.setPointSizeF(FontSize);
    return font;
}

bool IsSelectable(const ResultComponent& component) {
    return component.Type == ComponentType::Cation || component.Type == ComponentType::Ligand;
}

PrintSettings ReadPrintSettings(const SettingValues& stored, const ResultSet& result) {
    const SettingValues values = stored.IfRemembered(keys::RememberOutput);
    const auto margin = [&](int i) { return NumberWithin(values, keys::Margins[i], 0, LargestMargin); };

    PrintSettings settings;
    settings.Printer = values.Text(keys::Printer);
    if (settings.Printer.empty())
        settings.Printer = QPrinterInfo::defaultPrinterName().toStdString();
    settings.Orientation = PageOrientation{NearestInteger(NumberWithin(values, keys::Orientation, 1, 2))};
    if (const std::string font = values.Text(keys::Font); !font.empty())
        settings.Font = font;
    settings.FontSize = NumberWithin(values, keys::FontSize, 1, 512); // the range of the font dialog
    settings.Bold = (values.Integer(keys::FontStyle) & BoldBit) != 0;
    settings.Italic = (values.Integer(keys::FontStyle) & ItalicBit) != 0;
    settings.Margins = {margin(0), margin(2), margin(1), margin(3)}; // stored as left, right, top, bottom
    settings.TableStyle = TableStyle{NearestInteger(NumberWithin(values, keys::TableStyle, 0, 4))};
    settings.PrintSummary = values.Integer(keys::OutputSumm) != DetailsOnly;
    settings.PrintDetails = values.Integer(keys::OutputSumm) != SummaryOnly;
    settings.OtherInfo = values.IsOn(keys::OtherInfo);
    settings.InclGraphs = values.IsOn(keys::InclGraphs);
    for (const ResultComponent& component : result.Components)
        settings.IncludeInPrint.push_back(stored.IsOn({"Output", IncludeKeyName(component), "1"}));
    return settings;
}

void StorePrintSettings(SettingValues& stored, const PrintSettings& settings, const ResultSet& result) {
    if (!stored.IsOn(keys::RememberOutput))
        return;
    const char* details = settings.PrintSummary ? "2 'summary and details" : "1 'details only";
    stored.SetText(keys::OutputSumm, settings.PrintDetails ? details : "0 'summary only");
    for (std::size_t i = 0; i < result.Components.size(); ++i)
        if (IsSelectable(result.Components[i]))
            stored.SetNumber({"Output", IncludeKeyName(result.Components[i]), ""}, settings.IncludeInPrint[i] ? 1 : 0);
    stored.SetNumber(keys::OtherInfo, settings.OtherInfo ? 1 : 0);
    stored.SetNumber(keys::InclGraphs, settings.InclGraphs ? 1 : 0);
    stored.SetText(keys::Printer, settings.Printer);
    stored.SetNumber(keys::Orientation, static_cast<int>(settings.Orientation));
    stored.SetText(keys::Font, settings.Font);
    stored.SetNumber(keys::FontSize, settings.FontSize);
    stored.SetNumber(keys::FontStyle, (settings.Bold ? BoldBit : 0) | (settings.Italic ? ItalicBit : 0));
    const QMarginsF& margins = settings.Margins;
    const std::array storedOrder{margins.left(), margins.right(), margins.top(), margins.bottom()};
    for (std::size_t i = 0; i < storedOrder.size(); ++i)
        stored.SetNumber(keys::Margins[i], storedOrder[i]);
    stored.SetNumber(keys::TableStyle, static_cast<int>(settings.TableStyle));
}

} // namespace varnel
