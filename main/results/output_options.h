#pragma once

#include "common/platform/settings.h"

namespace varnel {

enum class OutputUnit { MolPerLitre = 0, GramsPerLitre = 1 };
/// Any other stored value counts as None.
enum class OutputOrder { None = 0, Milli = 1, Micro = 2, Nano = 3 };

/// How results are shown. The fields start at the defaults.
struct OutputOptions {
    OutputUnit OutpUnits = OutputUnit::MolPerLitre;
    OutputOrder OutpOrder = OutputOrder::None;
    int OutpNumDec = 3;
    bool OutpShowAll = false;
    double OutpCutOff = 0.001;  ///< a species up to this fraction of its component is left out
    bool OutpFreeAlways = true; ///< but not a free one

    bool operator==(const OutputOptions&) const = default;
};

/// Where a result goes after a calculation.
struct OutputDestinations {
    bool DestScreen = true;
    bool DestPrinter = false;
    bool DestFile = false; ///< the .rsq2 file
    bool DestCsv = false;
    bool DestXml = false;

    bool operator==(const OutputDestinations&) const = default;
};

// Both give the defaults while the output options are not to be remembered.
OutputOptions ReadOutputOptions(const SettingValues& settings);
OutputDestinations ReadOutputDestinations(const SettingValues& settings);

void StoreOutputDestinations(SettingValues& settings, const OutputDestinations& destinations);

/// For saturation indexes and log K values.
inline constexpr std::string_view FixedMask = "#####.###";
/// For concentrations and other results: scientific, with the chosen number of decimals.
std::string NumberMask(const OutputOptions& options);
/// A cut-off as a percentage of about two digits, without the sign: 0.001 is "0.10".
std::string CutOffPercentage(double cutOff);

/// A concentration follows the chosen unit, a molar quantity (such as an activity) only its order of magnitude.
enum class Quantity { Concentration, Molar, Pressure };

/// With one leading blank: " mM", " µg/L", " m-atm".
std::string GetUnitText(const OutputOptions& options, Quantity quantity);
/// A molar quantity or a pressure in the chosen order of magnitude.
double ConvertMolarToDisplayOrder(const OutputOptions& options, long double value);
/// A concentration in mol/L in the chosen unit and order of magnitude.
double ConvertToOutputUnit(const OutputOptions& options, long double value, double molWeight);

} // namespace varnel
