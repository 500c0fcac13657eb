#pragma once

#include "common/database/records.h"

#include <optional>

namespace varnel {

/// The codes are those of the result files. Codes 13 to 76 are the species of Models 5, 6 and 7: see HumicSpecies.
enum class SpeciesType {
    Free = 1,
    Electron = 2,
    CsSite = 3, ///< free site of the Cabaniss & Shuman model
    Hydroxide = 4,
    GasLigand = 5, ///< the free ligand of a gas whose pressure is given
    Redox = 6,
    RedoxSolid = 7,
    Complex = 8,
    CsComplex = 9,
    CsExtrapolated = 10,
    Adsorbed = 11, ///< also the free adsorption site
    Solid = 12,
};

/// The inorganic species in solution, which make up the ionic strength.
constexpr bool IsDissolved(SpeciesType type) {
    using enum SpeciesType;
    return type == Free || type == Hydroxide || type == GasLigand || type == Redox || type == Complex;
}

/// What sits on a site of a humic model.
enum class SiteLoad { Empty, Proton, Metal, MetalHydroxide };

/// What the type code of a species of Model 5, 6 or 7 says.
struct HumicSpecies {
    OrganicModel Model;
    varnel::Acid Acid;
    SiteLoad Load;
    int Dentates; ///< 1, 2 or (not in Model 5) 3

    constexpr bool HoldsMetal() const { return Load == SiteLoad::Metal || Load == SiteLoad::MetalHydroxide; }
};

constexpr int MostDentates(OrganicModel model) {
    return model == OrganicModel::Model5 ? 2 : 3;
}

/// Each acid of each model has a block of codes: its empty sites by dentates, its protonated ones, and then metal and
/// metal hydroxide in turn by dentates.
constexpr SpeciesType TypeOf(const HumicSpecies& species) {
    constexpr std::array firstCode{13, 29, 53};
    const int kinds = MostDentates(species.Model);
    const int block = firstCode[HumicModelIndex(species.Model)] + (species.Acid == Humic ? 4 * kinds : 0);
    const int rank = species.Dentates - 1;
    if (species.HoldsMetal())
        return SpeciesType{block + 2 * kinds + 2 * rank + (species.Load == SiteLoad::MetalHydroxide ? 1 : 0)};
    return SpeciesType{block + (species.Load == SiteLoad::Proton ? kinds : 0) + rank};
}

/// Nothing for the types that are not of a humic model.
constexpr std::optional<HumicSpecies> AsHumicSpecies(SpeciesType type) {
    for (const OrganicModel model : HumicModels) {
        const int kinds = MostDentates(model);
        const int first = static_cast<int>(TypeOf({model, Fulvic, SiteLoad::Empty, 1}));
        if (static_cast<int>(type) < first || static_cast<int>(type) >= first + 8 * kinds)
            continue;
        const Acid acid = static_cast<int>(type) < first + 4 * kinds ? Fulvic : Humic;
        const int place = (static_cast<int>(type) - first) % (4 * kinds);
        if (place < 2 * kinds)
            return HumicSpecies{model, acid, place < kinds ? SiteLoad::Empty : SiteLoad::Proton, place % kinds + 1};
        return HumicSpecies{model, acid, place % 2 == 0 ? SiteLoad::Metal : SiteLoad::MetalHydroxide,
                            place / 2 - kinds + 1};
    }
    return std::nullopt;
}

/// Held at a surface or on the sites of Model 5, 6 or 7, sites included. Such a species has no activity coefficient of
/// its own: its activity is its concentration, whatever its charge.
constexpr bool IsBound(SpeciesType type) {
    return type == SpeciesType::Adsorbed || AsHumicSpecies(type).has_value();
}

} // namespace varnel
