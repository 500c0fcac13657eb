#pragma once

#include "main/data/database.h"
#include "main/data/input_display_settings.h"

#include <QString>

// How the Edit input window shows numbers and units, with the user's decimal sign.

namespace varnel {

/// "1.000E-004"
QString ScientificText(long double value, const InputDisplaySettings& display);
/// "0.010", with at least two decimals.
QString FixedPointText(long double value, const InputDisplaySettings& display);

/// The number of shown units in 1 mol/L of a component, or in 1 atm of a gas.
long double DisplayFactor(const Component& component, const InputDisplaySettings& display);
/// "mM", "µg/L"; for a gas "atm", "n-atm".
QString GetInputUnitText(ComponentType type, const InputDisplaySettings& display);

} // namespace varnel
