#pragma once

#include "common/database/records.h"

#include <span>

// The binding sites of an acid, and the constants of each, in
//   Model 5: Tipping & Hurley (1992), Geochim. Cosmochim. Acta 56, 3627;
//   Model 6: Tipping (1998), Aquat. Geochem. 4, 3;
//   Model 7: Tipping, Lofts & Sonke (2011), Environ. Chem. 8, 225.

namespace varnel::engine {

/// Four carboxylic (type A) sites, then four phenolic (type B) ones.
inline constexpr int ProtonSiteCount = 8;

/// One, two or three proton sites that lie close enough to bind one metal ion together.
struct HumicSite {
    std::vector<int> Members; ///< the proton sites that it is made of
    int FirstMember = 0;      ///< how many members the earlier sites have
    int StrengthClass = 0;    ///< 0, 1 or 2 for A, B or C: a few sites bind metals far more strongly than the rest
    double Share = 0;         ///< its amount, per mol of the sites that lie so close
    std::string Label;        ///< "3", "bi-3" or "tri-3-B"

    int Dentates() const { return static_cast<int>(Members.size()); }
};

/// The proton sites on their own, then the pairs, then the triplets.
std::span<const HumicSite> SitesOf(OrganicModel model);

/// mol per gram of acid
double SiteDensity(const HumicSite& site, const AcidParameters& acid);

double ProtonationLogK(int protonSite, const AcidParameters& acid);

/// The intrinsic constant of a metal on a site. In Model 5 it is that of the exchange for the site's protons.
double MetalLogK(const HumicSite& site, const Equilibrium& binding, Acid acid, const AcidParameters& parameters);

} // namespace varnel::engine
