#include "main/engine/organic/humic_sites.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

// The sites and constants of Models 5, 6 and 7, against values worked out by hand from the papers' rules.

namespace varnel::test {
namespace {

using engine::HumicSite;

const HumicSite& Site(OrganicModel model, std::string_view label) {
    const auto sites = engine::SitesOf(model);
    const auto site = std::ranges::find(sites, label, &HumicSite::Label);
    if (site == sites.end())
        throw std::runtime_error("no site " + std::string(label));
    return *site;
}

AcidParameters Acid() {
    return {.PkA = 4,
            .SpreadA = 3,
            .PkB = 9,
            .SpreadB = 6,
            .BidentateFraction = 0.4,
            .TridentateFraction = 0.1,
            .SitesA = 4e-3,
            .SitesB = 2e-3};
}

TEST(HumicSites, MetalConstantsFollowEachModelsRules) {
    struct Case {
        OrganicModel Model;
        varnel::Acid Acid;
        const char* Site;
        double LogK;
    };
    // K = 2 with ΔLK1 = 1.2 and ΔLK2 = 0.9 in Models 6 and 7; in Model 5, K = 1.5 is the pK of the exchange.
    for (const auto& [model, acid, site, logK] : std::vector<Case>{
             {OrganicModel::Model6, Fulvic, "1", 1.4},
             {OrganicModel::Model6, Fulvic, "4", 2.6},
             {OrganicModel::Model6, Fulvic, "5", 5.03},
             {OrganicModel::Model6, Humic, "8", 6.23},
             {OrganicModel::Model6, Fulvic, "bi-1-A", 3.2},
             {OrganicModel::Model6, Fulvic, "bi-1-C", 5.0},
             {OrganicModel::Model6, Fulvic, "tri-13-B", 5.03 + 5.43 + 5.83 + 1.35},
             {OrganicModel::Model7, Fulvic, "5", 4.5},
             {OrganicModel::Model7, Humic, "tri-1-C", 2 + 2 + 4.5 + 2.7},
             {OrganicModel::Model5, Fulvic, "2", -1.5},
             {OrganicModel::Model5, Fulvic, "5", -5.94},
             {OrganicModel::Model5, Fulvic, "bi-6", -7.44},
             {OrganicModel::Model5, Humic, "7", -1.5},
         }) {
        const Equilibrium binding{.LogK = model == OrganicModel::Model5 ? 1.5 : 2,
                                  .Model = model,
                                  .Extra1 = model == OrganicModel::Model5 ? 0 : 1.2,
                                  .Extra2 = model == OrganicModel::Model5 ? 0 : 0.9};
        EXPECT_NEAR(engine::MetalLogK(Site(model, site), binding, acid, Acid()), logK, 1e-12)
            << HumicModelIndex(model) + 5 << ' ' << site;
    }
}

TEST(HumicSites, ProtonsAndAmountsFollowTheSiteTables) {
    const AcidParameters acid = Acid();
    // The four pKs of a type lie at -1/2, -1/6, +1/6 and +1/2 of its spread from the median.
    EXPECT_THAT((std::vector{engine::ProtonationLogK(0, acid), engine::ProtonationLogK(2, acid),
                             engine::ProtonationLogK(4, acid), engine::ProtonationLogK(7, acid)}),
                testing::Pointwise(testing::DoubleNear(1e-12), std::vector{2.5, 4.5, 6.0, 12.0}));

    struct Case {
        OrganicModel Model;
        const char* Site;
        double Density;
    };
    const double monodentate = 1 - acid.BidentateFraction - acid.TridentateFraction;
    for (const auto& [model, site, density] : std::vector<Case>{
             {OrganicModel::Model5, "3", 4e-3 * 0.6 / 4},
             {OrganicModel::Model5, "bi-12", 4e-3 * 0.4 / 16},
             {OrganicModel::Model6, "6", 2e-3 * monodentate / 4},
             {OrganicModel::Model6, "bi-2-A", 4e-3 * 0.4 / 6 * 0.901},
             {OrganicModel::Model6, "bi-5-B", 4e-3 * 0.4 / 12 * 0.09},
             {OrganicModel::Model6, "bi-8-C", 4e-3 * 0.4 / 24 * 0.009},
             {OrganicModel::Model6, "tri-6-A", 4e-3 * 0.1 * 1.5 / 27 * 0.901},
             {OrganicModel::Model6, "tri-10-B", 4e-3 * 0.1 * 0.75 / 27 * 0.09},
             {OrganicModel::Model6, "tri-16-C", 4e-3 * 0.1 * 0.125 / 27 * 0.009},
             {OrganicModel::Model7, "bi-6-A", 4e-3 * 0.4 / 8 * 0.901},
             {OrganicModel::Model7, "tri-8-C", 4e-3 * 0.1 / 16 * 0.009},
         }) {
        // Model 5 has no tridentate sites, whatever the parameter holds.
        AcidParameters parameters = acid;
        if (model == OrganicModel::Model5)
            parameters.TridentateFraction = 0;
        EXPECT_NEAR(engine::SiteDensity(Site(model, site), parameters) / density, 1, 1e-12)
            << HumicModelIndex(model) + 5 << ' ' << site;
    }
}

TEST(HumicSites, Model6HasSixteenDistinctTripletsInFourGroups) {
    // Tipping (1998): four triplets each of three, two, one and no type A sites, at 1/27, 1/18, 1/36 and 1/216 of the
    // tridentate amount. Proton sites are numbered from 0 here.
    const std::map<int, double> shareByTypeA{{3, 1.0 / 27}, {2, 1.0 / 18}, {1, 1.0 / 36}, {0, 1.0 / 216}};
    std::set<std::vector<int>> distinct;
    std::map<int, int> countByTypeA;
    for (const HumicSite& site : engine::SitesOf(OrganicModel::Model6)) {
        if (site.Dentates() != 3 || site.StrengthClass != 0)
            continue;
        distinct.insert(site.Members);
        const int typeA = static_cast<int>(std::ranges::count_if(site.Members, [](int member) { return member < 4; }));
        ++countByTypeA[typeA];
        EXPECT_NEAR(site.Share / 0.901, shareByTypeA.at(typeA), 1e-15) << site.Label;
    }
    EXPECT_EQ(distinct.size(), 16);
    EXPECT_THAT(countByTypeA, testing::ElementsAre(testing::Pair(0, 4), testing::Pair(1, 4), testing::Pair(2, 4),
                                                   testing::Pair(3, 4)));
    EXPECT_EQ(Site(OrganicModel::Model6, "tri-10-A").Members, (std::vector{1, 6, 7}));
    EXPECT_EQ(Site(OrganicModel::Model6, "tri-11-C").Members, (std::vector{2, 4, 6}));
}

} // namespace
} // namespace varnel::test
