#include "main/engine/organic/humic_binding.h"

#include "main/engine/iteration/mass_balances.h"
#include "main/engine/iteration/ratio_step.h"
#include "main/engine/organic/humic_sites.h"

#include <algorithm>

namespace varnel::engine {
namespace {

/// The sites of one acid, in the tables. Sites are numbered as in SitesOf; members run through all sites in turn.
class AcidSites {
public:
    AcidSites(const Iteration& state, Acid acid)
        : state_(state), acid_(state.Tables.Acids[acid]),
          sites_(acid_.Present() ? SitesOf(state.Model) : std::span<const HumicSite>()) {}

    std::span<const HumicSite> All() const { return sites_; }

    CalcComponent& Component(int member) const { return state_.Tables.Components[acid_.FirstSiteComponent + member]; }
    long double& Empty(int member) const { return state_.Tables.Species[acid_.FirstSiteSpecies + member].Conc; }
    long double& Protonated(int member) const { return state_.Tables.Species[acid_.FirstProtonSpecies + member].Conc; }

    /// protonated / empty, for a proton site and for every member that stands on it
    long double ProtonRatio(int protonSite) const {
        return state_.Constants[acid_.FirstProtonSpecies + protonSite].Conditional * state_.FreeConc(HIndex);
    }

    /// The amount of a site that holds no metal: the mean over its members, which agree at equilibrium.
    long double Unbound(const HumicSite& site) const {
        long double sum = 0;
        for (int member = site.FirstMember; member < site.FirstMember + site.Dentates(); ++member)
            sum += Empty(member) + Protonated(member);
        return sum / site.Dentates();
    }

    /// Gives the members the free concentrations at which so much of the site holds no metal.
    void SetUnbound(const HumicSite& site, long double unbound) const {
        int member = site.FirstMember;
        for (const int protonSite : site.Members)
            Component(member++).FreeConc = unbound / (1 + ProtonRatio(protonSite));
    }

    void CalcProtonSpecies() const;
    Vector MetalActivities() const;
    Vector Availabilities() const;
    /// [complex] = K' × metal activity × `available`, for the metals of all blocks on all sites.
    void CalcMetalComplexes(const Vector& activities, const Vector& available) const;

private:
    const Iteration& state_;
    const AcidState& acid_;
    std::span<const HumicSite> sites_;
};

void AcidSites::CalcProtonSpecies() const {
    for (const HumicSite& site : sites_) {
        int member = site.FirstMember;
        for (const int protonSite : site.Members) {
            Empty(member) = Component(member).FreeConc;
            Protonated(member) = Empty(member) * ProtonRatio(protonSite);
            ++member;
        }
    }
}

/// For each block, the activity of the metal or the metal hydroxide that it binds.
Vector AcidSites::MetalActivities() const {
    const Calculation& tables = state_.Tables;
    Vector activities;
    for (const int block : acid_.MetalBlocks) {
        const CalcSpecies& complex = tables.Species[block];
        const int metal = state_.Db.Equilibria[complex.DbEquilibrium].Composition.front().Component;
        activities.push_back(
            GetSpeciesActivity(tables, complex.OrgLink1 != NoIndex ? complex.OrgLink1 : tables.Uses[metal].Species));
    }
    return activities;
}

/// For each site, the share of its unbound amount that a metal reacts with. In Models 6 and 7 that is the share with
/// all members empty. In Model 5 the metal displaces protons: the share with all members protonated, over {H} for each.
Vector AcidSites::Availabilities() const {
    const long double hydrogen = GetSpeciesActivity(state_.Tables, HIndex);
    std::array<long double, ProtonSiteCount> shares{};
    for (int protonSite = 0; protonSite < ProtonSiteCount; ++protonSite) {
        const long double ratio = ProtonRatio(protonSite);
        shares[protonSite] = (state_.Model == OrganicModel::Model5 ? ratio / hydrogen : 1) / (1 + ratio);
    }
    Vector availabilities;
    availabilities.reserve(sites_.size());
    for (const HumicSite& site : sites_) {
        long double product = 1;
        for (const int protonSite : site.Members)
            product *= shares[protonSite];
        availabilities.push_back(product);
    }
    return availabilities;
}

void AcidSites::CalcMetalComplexes(const Vector& activities, const Vector& available) const {
    for (std::size_t block = 0; block < activities.size(); ++block) {
        for (std::size_t site = 0; site < sites_.size(); ++site) {
            const std::size_t species = acid_.MetalBlocks[block] + site;
            state_.Tables.Species[species].Conc =
                state_.Constants[species].Conditional * activities[block] * available[site];
        }
    }
}

template <typename Action>
void ForEachAcid(const Iteration& state, Action action) {
    for (const Acid acid : Acids)
        if (state.Tables.Acids[acid].Present())
            action(AcidSites(state, acid), state.Tables.Acids[acid]);
}

/// A site is in one of several states, each with its own load of the unknowns. The derivative of the mean load of a
/// with respect to ln [b] is the covariance of the two loads, Σ c·ν(a)·ν(b) − load(a)·load(b) / total.
void AddSiteCovariance(const Iteration& state, const AcidSites& sites, const AcidState& acid, int place,
                       Matrix& derivatives) {
    const HumicSite& site = sites.All()[place];
    Vector loads(state.Unknowns.size());
    for (const int block : acid.MetalBlocks) {
        const CalcSpecies& complex = state.Tables.Species[block + place];
        AddSpeciesDerivatives(state, complex.Terms, complex.Conc, derivatives);
        for (const Term& term : complex.Terms)
            if (const int unknown = state.UnknownOfComponent[term.Component]; unknown != NoIndex)
                loads[unknown] += term.Coefficient * complex.Conc;
    }
    if (state.Tables.ProtonTotalGiven) {
        long double mean = 0, variance = 0; // of the number of protons on an unbound site
        for (const int protonSite : site.Members) {
            const long double empty = 1 / (1 + sites.ProtonRatio(protonSite));
            mean += 1 - empty;
            variance += empty * (1 - empty);
        }
        loads[HIndex] += sites.Unbound(site) * mean;
        derivatives(HIndex, HIndex) += sites.Unbound(site) * (variance + mean * mean);
    }
    for (int row = 0; row < std::ssize(loads); ++row) {
        if (loads[row] == 0)
            continue;
        const long double meanLoad = loads[row] / sites.Component(site.FirstMember).GivenTotal;
        for (int column = 0; column < std::ssize(loads); ++column)
            derivatives(row, column) -= meanLoad * loads[column];
    }
}

} // namespace

int SiteMemberCount(const Iteration& state, Acid acid) {
    const std::span<const HumicSite> sites = AcidSites(state, acid).All();
    return sites.empty() ? 0 : sites.back().FirstMember + sites.back().Dentates();
}

long double BoundToMetals(const Iteration& state, Acid acid, int member) {
    const std::span<const HumicSite> sites = AcidSites(state, acid).All();
    const auto place = std::ranges::upper_bound(sites, member, {}, &HumicSite::FirstMember) - sites.begin() - 1;
    long double bound = 0;
    for (const int block : state.Tables.Acids[acid].MetalBlocks)
        bound += state.Tables.Species[block + place].Conc;
    return bound;
}

void SetInitialSiteEstimates(Iteration& state) {
    ForEachAcid(state, [](const AcidSites& sites, const AcidState&) {
        for (const HumicSite& site : sites.All())
            if (const CalcComponent& first = sites.Component(site.FirstMember); !std::isnormal(first.FreeConc))
                sites.SetUnbound(site, first.GivenTotal);
    });
}

void CalcHumicSpecies(Iteration& state) {
    ForEachAcid(state, [](const AcidSites& sites, const AcidState&) {
        sites.CalcProtonSpecies();
        Vector available = sites.Availabilities();
        for (std::size_t place = 0; place < available.size(); ++place)
            available[place] *= sites.Unbound(sites.All()[place]);
        sites.CalcMetalComplexes(sites.MetalActivities(), available);
    });
}

void StepHumicSites(Iteration& state) {
    ForEachAcid(state, [&](const AcidSites& sites, const AcidState& acid) {
        for (const HumicSite& site : sites.All()) {
            if (site.Dentates() == 1) {
                UpdateFreeConcByRatio(state, acid.FirstSiteComponent + site.FirstMember);
                continue;
            }
            long double calculated = 0;
            for (int member = 0; member < site.Dentates(); ++member)
                calculated += sites.Component(site.FirstMember + member).CalcTotal / site.Dentates();
            if (calculated > 0)
                sites.SetUnbound(site, sites.Unbound(site) * sites.Component(site.FirstMember).GivenTotal / calculated);
        }
    });
}

void EquilibrateHumicSites(Iteration& state) {
    ForEachAcid(state, [&](const AcidSites& sites, const AcidState& acid) {
        const Vector activities = sites.MetalActivities();
        Vector available = sites.Availabilities();
        for (std::size_t place = 0; place < available.size(); ++place) {
            long double affinity = 0;
            for (std::size_t block = 0; block < activities.size(); ++block)
                affinity += state.Constants[acid.MetalBlocks[block] + place].Conditional * activities[block];
            const HumicSite& site = sites.All()[place];
            const long double unbound =
                sites.Component(site.FirstMember).GivenTotal / (1 + affinity * available[place]);
            sites.SetUnbound(site, unbound);
            available[place] *= unbound;
        }
        sites.CalcProtonSpecies();
        sites.CalcMetalComplexes(activities, available);
    });
}

void AddSiteDerivatives(const Iteration& state, Matrix& derivatives) {
    ForEachAcid(state, [&](const AcidSites& sites, const AcidState& acid) {
        for (int place = 0; place < std::ssize(sites.All()); ++place)
            AddSiteCovariance(state, sites, acid, place, derivatives);
    });
}

} // namespace varnel::engine
