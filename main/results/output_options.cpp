#include "main/results/output_options.h"

#include "common/platform/setting_keys.h"
#include "common/text/number_mask.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "common/text/unit_prefix.h"

#include <cmath>

namespace varnel {
namespace {

constexpr std::array<std::pair<std::string_view, bool OutputDestinations::*>, 5> DestinationWords{
    {{"Screen;", &OutputDestinations::DestScreen},
     {"Printer;", &OutputDestinations::DestPrinter},
     {"File;", &OutputDestinations::DestFile},
     {"Csv;", &OutputDestinations::DestCsv},
     {"Xml", &OutputDestinations::DestXml}}};

UnitPrefix PrefixOf(const OutputOptions& options) {
    return UnitPrefix::OfCode(static_cast<int>(options.OutpOrder));
}

} // namespace

OutputOptions ReadOutputOptions(const SettingValues& settings) {
    const SettingValues values = settings.IfRemembered(keys::RememberOutput);
    return {.OutpUnits = OutputUnit{values.Integer(keys::OutpUnits)},
            .OutpOrder = OutputOrder{values.Integer(keys::OutpOrder)},
            .OutpNumDec = values.Integer(keys::OutpNumDec),
            .OutpShowAll = values.IsOn(keys::OutpShowAll),
            .OutpCutOff = values.Number(keys::OutpCutOff),
            .OutpFreeAlways = values.IsOn(keys::OutpFreeAlways)};
}

OutputDestinations ReadOutputDestinations(const SettingValues& settings) {
    const std::string names = settings.IfRemembered(keys::RememberOutput).Text(keys::OutpDest);
    OutputDestinations destinations;
    for (const auto& [word, flag] : DestinationWords)
        destinations.*flag = Contains(names, Trim(word, ";"));
    return destinations;
}

void StoreOutputDestinations(SettingValues& settings, const OutputDestinations& destinations) {
    std::string names;
    for (const auto& [word, flag] : DestinationWords)
        if (destinations.*flag)
            names += word;
    settings.SetText(keys::OutpDest, names);
}

std::string NumberMask(const OutputOptions& options) {
    return ScientificMask(options.OutpNumDec);
}

std::string CutOffPercentage(double cutOff) {
    const int decimals = cutOff > 0 ? std::max(1, NearestInteger(-std::log10(cutOff)) - 1) : 1;
    return FormatByMask(100 * std::max(0.0, cutOff), "###." + std::string(decimals, '#'));
}

std::string GetUnitText(const OutputOptions& options, Quantity quantity) {
    std::string_view base = "M";
    if (quantity == Quantity::Pressure)
        base = "atm";
    else if (quantity == Quantity::Concentration && options.OutpUnits == OutputUnit::GramsPerLitre)
        base = "g/L";
    return " " + PrefixOf(options).Before(base);
}

double ConvertMolarToDisplayOrder(const OutputOptions& options, long double value) {
    return static_cast<double>(value * PrefixOf(options).PerUnit);
}

double ConvertToOutputUnit(const OutputOptions& options, long double value, double molWeight) {
    const bool grams = options.OutpUnits == OutputUnit::GramsPerLitre;
    return ConvertMolarToDisplayOrder(options, grams ? value * molWeight : value);
}

} // namespace varnel
