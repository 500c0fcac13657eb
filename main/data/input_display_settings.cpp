#include "main/data/input_display_settings.h"

#include "common/platform/setting_keys.h"

#include <algorithm>
#include <limits>

namespace varnel {
namespace {

template <typename Enum>
Enum ReadCode(const SettingValues& settings, const SettingKey& key, Enum last) {
    const int code = settings.Integer(key);
    return code >= 0 && code <= static_cast<int>(last) ? static_cast<Enum>(code) : Enum{};
}

} // namespace

InputDisplaySettings LoadInputDisplaySettings(const SettingValues& settings) {
    const SettingValues values = settings.IfRemembered(keys::RememberInput);
    return {
        .InpUnits = ReadCode(values, keys::InpUnits, InputUnits::GramsPerLitre),
        .InpOrder = ReadCode(values, keys::InpOrder, InputPrefix::Nano),
        .InpNumDec = std::clamp(values.Integer(keys::InpNumDec), 0, std::numeric_limits<long double>::digits10),
        .EditInputSort1 = ReadCode(values, keys::EditInputSort1, InputSortOrder::MostUsed),
        .EditInputSort2 = ReadCode(values, keys::EditInputSort2, InputSortOrder::Name),
    };
}

} // namespace varnel
