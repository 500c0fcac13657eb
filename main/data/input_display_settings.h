#pragma once

#include "common/platform/settings.h"

namespace varnel {

enum class InputUnits { Molar = 0, GramsPerLitre = 1 };
enum class InputPrefix { None = 0, Milli = 1, Micro = 2, Nano = 3 };
enum class InputSortOrder { Database = 0, Name = 1, MostUsed = 2 };

/// How input values are shown. They are always held in mol/L and atm.
struct InputDisplaySettings {
    InputUnits InpUnits = InputUnits::Molar;
    InputPrefix InpOrder = InputPrefix::None;
    int InpNumDec = 3; ///< decimals, at least 0
    InputSortOrder EditInputSort1 = InputSortOrder::Database;
    InputSortOrder EditInputSort2 = InputSortOrder::Database; ///< among those that are used equally often

    bool operator==(const InputDisplaySettings&) const = default;
};

/// The built-in values while the input settings are not to be remembered, and in place of an unknown code.
InputDisplaySettings LoadInputDisplaySettings(const SettingValues& settings);

} // namespace varnel
