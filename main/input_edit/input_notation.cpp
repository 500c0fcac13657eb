#include "main/input_edit/input_notation.h"

#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"
#include "common/text/unit_prefix.h"

namespace varnel {
namespace {

UnitPrefix PrefixOf(const InputDisplaySettings& display) {
    return UnitPrefix::OfCode(static_cast<int>(display.InpOrder));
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
    const char* concentration = display.InpUnits == InputUnits::GramsPerLitre ? "g/L" : "M";
    return ToQt(PrefixOf(display).Before(type == ComponentType::Gas ? "atm" : concentration));
}

} // namespace varnel
