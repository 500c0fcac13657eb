#pragma once

#include <array>
#include <string_view>

// The wording that the reader and the writer of input files share. The reader takes it in any case.

namespace varnel::inp {

inline constexpr std::string_view FirstLine = "VARNEL input file";
inline constexpr std::string_view VersionDescription = "Version description: ";
inline constexpr std::string_view VersionCode = "Version code: ";

// Keys.
inline constexpr std::string_view Description = "Description";
inline constexpr std::string_view Adsorption = "Adsorption";
inline constexpr std::string_view Precipitation = "Precipitation equilibria";
inline constexpr std::string_view Redox = "Redox equilibria";
inline constexpr std::string_view IonicStrength = "Ionic strength";
inline constexpr std::string_view Organic = "Organic complexation";
inline constexpr std::string_view Model = "Model to use";
inline constexpr std::string_view DocConcentration = "Concentration (mg/L C)";
inline constexpr std::string_view FractionFulvic = "Fraction of fulvic acids";
inline constexpr std::string_view ConcentrationOfC = "Concentration of C";
inline constexpr std::string_view SitesPerMgC = "Sites per mg C";
inline constexpr std::string_view ConcentrationOfSites = "Concentration of sites";
inline constexpr std::string_view Extrapolate = "Extrapolate";
inline constexpr std::string_view Criterion = "Convergence criterion";
inline constexpr std::array Keys{
    Description,      Adsorption,     Precipitation,    Redox,       IonicStrength,        Organic,     Model,
    DocConcentration, FractionFulvic, ConcentrationOfC, SitesPerMgC, ConcentrationOfSites, Extrapolate, Criterion};

// Values.
inline constexpr std::string_view Included = "included";
inline constexpr std::string_view NotIncluded = "not included";
inline constexpr std::string_view FixedConcentration = "included; fixed concentration";
inline constexpr std::string_view LinkedTo = "included; linked to ";
inline constexpr std::string_view AllSolids = "sum of all solids";
inline constexpr std::string_view Ratio = "; ratio";
inline constexpr std::string_view Site = "; site";
inline constexpr std::string_view Calculated = "calculated";
inline constexpr std::string_view FixedAt = "fixed at";
/// The unit after the fixed ionic strength.
inline constexpr std::string_view Molar = "M";

/// By InputType.
inline constexpr std::array<std::string_view, 5> ValueTypes{"(not specified; for OH only)", "(free concentration)",
                                                            "(free activity)", "(total concentration)",
                                                            "(partial pressure)"};

} // namespace varnel::inp
