#include "main/engine/organic/humic_sites.h"

namespace varnel::engine {
namespace {

/// Multidentate sites of equal abundance. Proton sites are numbered from 1 here, as in the papers.
struct SiteGroup {
    double Share;
    std::vector<std::vector<int>> Combinations;
};

std::vector<SiteGroup> MultidentateGroups(OrganicModel model) {
    switch (model) {
    case OrganicModel::Model5:
        return {{1.0 / 16,
                 {{1, 2}, {1, 4}, {1, 6}, {1, 8}, {2, 3}, {2, 5}, {2, 7}, {3, 4}, {3, 6}, {3, 8}, {4, 5}, {4, 7}}}};
    case OrganicModel::Model6:
        // Tipping (1998): pairs of two type A sites, of one of each type, of two type B; and triplets of three, two,
        // one and no type A sites.
        return {{1.0 / 6, {{1, 2}, {3, 4}}},
                {1.0 / 12, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
                {1.0 / 24, {{5, 6}, {7, 8}}},
                {1.0 / 27, {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}},
                {1.5 / 27, {{1, 2, 5}, {3, 4, 6}, {1, 3, 7}, {2, 4, 8}}},
                {0.75 / 27, {{1, 5, 6}, {2, 7, 8}, {3, 5, 7}, {4, 6, 8}}},
                {0.125 / 27, {{5, 6, 7}, {5, 6, 8}, {5, 7, 8}, {6, 7, 8}}}};
    default:
        return {{1.0 / 8, {{1, 2}, {3, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}},
                {1.0 / 16, {{1, 2, 5}, {1, 2, 6}, {1, 2, 7}, {1, 2, 8}, {3, 4, 5}, {3, 4, 6}, {3, 4, 7}, {3, 4, 8}}}};
    }
}

void Append(std::vector<HumicSite>& sites, HumicSite site) {
    site.FirstMember = sites.empty() ? 0 : sites.back().FirstMember + sites.back().Dentates();
    sites.push_back(std::move(site));
}

void AppendStrengthClasses(std::vector<HumicSite>& sites, const HumicSite& site) {
    constexpr std::array classShares{0.901, 0.09, 0.009};
    for (int strength = 0; strength < std::ssize(classShares); ++strength)
        Append(sites, {.Members = site.Members,
                       .StrengthClass = strength,
                       .Share = site.Share * classShares[strength],
                       .Label = site.Label + '-' + static_cast<char>('A' + strength)});
}

std::vector<HumicSite> ListSites(OrganicModel model) {
    std::vector<HumicSite> sites;
    for (int site = 0; site < ProtonSiteCount; ++site)
        Append(sites, {.Members = {site}, .Share = 0.25, .Label = std::to_string(site + 1)});

    int pairs = 0, triplets = 0;
    for (const SiteGroup& group : MultidentateGroups(model)) {
        for (const std::vector<int>& combination : group.Combinations) {
            HumicSite site{.Share = group.Share};
            for (const int number : combination)
                site.Members.push_back(number - 1);
            site.Label = site.Dentates() == 2 ? "bi-" + std::to_string(++pairs) : "tri-" + std::to_string(++triplets);
            if (model == OrganicModel::Model5)
                Append(sites, site);
            else
                AppendStrengthClasses(sites, site);
        }
    }
    return sites;
}

bool IsTypeA(int protonSite) {
    return protonSite < ProtonSiteCount / 2;
}

/// The four sites of a type lie evenly over its spread: at −1/2, −1/6, +1/6 and +1/2 of it from the median.
double PlaceInSpread(int protonSite) {
    return (2 * (protonSite % 4) - 3) / 6.0;
}

/// The database holds a metal's constant for type A sites; each model derives that for type B from it.
double MonodentateLogK(int protonSite, const Equilibrium& binding, Acid acid, const AcidParameters& parameters) {
    const double constant = binding.LogK;
    const bool typeA = IsTypeA(protonSite);
    switch (binding.Model) {
    case OrganicModel::Model5: // a pK
        return typeA ? -constant : acid == Fulvic ? -3.96 * constant : 3 - 3 * constant;
    case OrganicModel::Model6:
        return (typeA ? constant : 3.39 * constant - 1.15) + PlaceInSpread(protonSite) * binding.Extra1;
    default:
        return typeA ? constant : constant * parameters.PkB / parameters.PkA;
    }
}

} // namespace

std::span<const HumicSite> SitesOf(OrganicModel model) {
    static const std::array sites{ListSites(HumicModels[0]), ListSites(HumicModels[1]), ListSites(HumicModels[2])};
    return sites[HumicModelIndex(model)];
}

double SiteDensity(const HumicSite& site, const AcidParameters& acid) {
    if (site.Dentates() == 1)
        return (IsTypeA(site.Members.front()) ? acid.SitesA : acid.SitesB) *
               (1 - acid.BidentateFraction - acid.TridentateFraction) * site.Share;
    return acid.SitesA * (site.Dentates() == 2 ? acid.BidentateFraction : acid.TridentateFraction) * site.Share;
}

double ProtonationLogK(int protonSite, const AcidParameters& acid) {
    return IsTypeA(protonSite) ? acid.PkA + PlaceInSpread(protonSite) * acid.SpreadA
                               : acid.PkB + PlaceInSpread(protonSite) * acid.SpreadB;
}

double MetalLogK(const HumicSite& site, const Equilibrium& binding, Acid acid, const AcidParameters& parameters) {
    double sum = 0;
    for (const int member : site.Members)
        sum += MonodentateLogK(member, binding, acid, parameters);
    // Each strength class adds ΔLK2 to a pair, and one and a half times that to a triplet.
    return sum + site.StrengthClass * site.Dentates() / 2.0 * binding.Extra2;
}

} // namespace varnel::engine
