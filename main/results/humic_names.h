#pragma once

#include "common/database/records.h"

// How the lists name the parts of the acids of Models 5, 6 and 7.

namespace varnel {

inline std::string AcidAbbreviation(Acid acid) {
    return acid == Fulvic ? "FA" : "HA";
}

/// "FA-monodentates".
inline std::string SiteKindName(Acid acid, int dentates) {
    constexpr std::array kinds{"-monodentates", "-bidentates", "-tridentates"};
    return AcidAbbreviation(acid) + kinds.at(dentates - 1);
}

/// "FA-DDL", for the diffuse double layer.
inline std::string DonnanLayerName(Acid acid) {
    return AcidAbbreviation(acid) + "-DDL";
}

} // namespace varnel
