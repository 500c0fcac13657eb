#include "main/input_edit/input_notation.h"

#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"

namespace varnel {
namespace {

struct Prefix {
    const char* Symbol;
    long double PerUnit;
};

Prefix PrefixOf(const InputDisplaySettings& display) {
    constexpr std::array<Prefix, 4> prefixes{{{"", 1}, {"m", 1e3L}, {"µ", 1e6L}, {"n", 1e9L}}};
    return prefixes[static_cast<std::size_t>(display.InpOrder)];
}

} // namespace

QString ScientificText(long double value, const InputDisplaySettings& display) {
    return LocalNumberText(FormatByMask(value, ScientificMask(display.InpNumDec)));
}

QString FixedPointText(long double value, const InputDisplaySettings& display) {
    return LocalNumberText(FormatByMask(value, "#." + std::string(std::max(display.InpNumDec, 2), '#')));
}

long double DisplayFactor(const Component& component, const InputDisplaySettings& display) {
    const bool byWeight = display.InpUnits == InputUnits::GramsPerLitre && component.Type != ComponentType::Gas;
    return PrefixOf(display).PerUnit * (byWeight ? component.MolWeight : 1);
}

QString GetInputUnitText(ComponentType type, const InputDisplaySettings& display) {
    const QString prefix = PrefixOf(display).Symbol;
    if (type == ComponentType::Gas)
        return prefix + (prefix.isEmpty() ? "atm" : "-atm");
    return prefix + (display.InpUnits == InputUnits::GramsPerLitre ? "g/L" : "M");
}

} // namespace varnel
