#include "main/engine/organic/humic_set_up.h"

#include "main/engine/organic/humic_sites.h"
#include "main/engine/set_up/tables.h"

#include <algorithm>

namespace varnel::engine {
namespace {

/// One acid of the model in use, while it is set up.
class AcidBuilder {
public:
    AcidBuilder(const Database& database, Calculation& calculation, Acid acid)
        : database_(database), calculation_(calculation), model_(calculation.Input.ModelInUse()), acid_(acid),
          parameters_(database.ModelParameters[HumicModelIndex(model_)][acid]), state_(calculation.Acids[acid]) {}

    void AddSites(int dbComponent);
    void AddProtonatedSites();
    void AddMetalComplexes(int equilibrium);

private:
    int NextSpecies() const { return static_cast<int>(calculation_.Species.size()); }
    std::string MemberName(const std::string& acidName, const HumicSite& site, int member) const;
    std::string ComplexName(const std::string& stem, const HumicSite& site) const;
    std::optional<CalcSpecies> BoundMetal(int equilibrium) const;

    const Database& database_;
    Calculation& calculation_;
    OrganicModel model_;
    Acid acid_;
    const AcidParameters& parameters_;
    AcidState& state_;
};

/// "FA7-3", "FA5-bi-3a" or "FA7-tri-3-B-a"
std::string AcidBuilder::MemberName(const std::string& acidName, const HumicSite& site, int member) const {
    std::string name = acidName + '-' + site.Label;
    if (site.Dentates() == 1)
        return name;
    return name + (model_ == OrganicModel::Model5 ? "" : "-") + static_cast<char>('a' + member);
}

/// Model 5 has a blank before the site's number: "Ca-FA5-bi- 3".
std::string AcidBuilder::ComplexName(const std::string& stem, const HumicSite& site) const {
    std::string suffix = (site.Dentates() == 1 ? "-mono-" : "-") + site.Label;
    if (model_ == OrganicModel::Model5)
        suffix.insert(suffix.rfind('-') + 1, " ");
    return stem + suffix;
}

void AcidBuilder::AddSites(int dbComponent) {
    state_.FirstSiteComponent = static_cast<int>(calculation_.Components.size());
    state_.FirstSiteSpecies = NextSpecies();
    calculation_.Uses[dbComponent] = {true, state_.FirstSiteComponent, state_.FirstSiteSpecies};
    for (const HumicSite& site : SitesOf(model_)) {
        for (int member = 0; member < site.Dentates(); ++member) {
            const std::string name = MemberName(database_.Components[dbComponent].Name, site, member);
            calculation_.Species.push_back({.Type = TypeOf({model_, acid_, SiteLoad::Empty, site.Dentates()}),
                                            .Name = "free " + name,
                                            .Charge = -1,
                                            .Terms = {{static_cast<int>(calculation_.Components.size()), 1}},
                                            .DbComponent = dbComponent});
            calculation_.Components.push_back({.Type = ComponentType::OrganicSite,
                                               .Name = name,
                                               .Charge = -1,
                                               .InputValue = state_.AcidAmount * SiteDensity(site, parameters_),
                                               .DbComponent = dbComponent});
        }
    }
}

void AcidBuilder::AddProtonatedSites() {
    state_.FirstProtonSpecies = NextSpecies();
    const std::string prefix = (model_ == OrganicModel::Model5 ? calculation_.Components[HIndex].Name : "H") + '-';
    const int citation = database_.CitationRef(model_)[0];
    int component = state_.FirstSiteComponent;
    for (const HumicSite& site : SitesOf(model_)) {
        for (const int protonSite : site.Members) {
            calculation_.Species.push_back({.Type = TypeOf({model_, acid_, SiteLoad::Proton, site.Dentates()}),
                                            .Name = prefix + calculation_.Components[component].Name,
                                            .Terms = {{HIndex, 1}, {component, 1}},
                                            .LogK = ProtonationLogK(protonSite, parameters_),
                                            .LitRef = citation});
            ++component;
        }
    }
}

/// The species of the inorganic complex that is the same as a humic one but for the acid.
int FindHydroxoComplex(const Database& database, const Calculation& calculation, Stoichiometry formula) {
    std::erase_if(formula, [&](const Term& term) {
        return database.Components[term.Component].Type == ComponentType::OrganicSite;
    });
    for (const int equilibrium : database.EquilibriumRange(EquilibriumType::Complex))
        if (database.Equilibria[equilibrium].Composition == formula)
            return calculation.SpeciesIndex[equilibrium];
    return NoIndex;
}

/// What the species of one equilibrium share. Nothing for a metal hydroxide that the database does not have in
/// solution: it has no activity to bind with.
std::optional<CalcSpecies> AcidBuilder::BoundMetal(int equilibrium) const {
    const Equilibrium& binding = database_.Equilibria[equilibrium];
    const Term& metal = binding.Composition.front();
    CalcSpecies species{.Charge = binding.Charge, .LitRef = binding.Ref, .DbEquilibrium = equilibrium};
    if (AddReactant(calculation_, species, metal.Component, metal.Coefficient))
        species.OrgLink2 = calculation_.Uses[metal.Component].Species;
    if (CoefficientOf(binding.Composition, database_.IndexOfOH) != 0) {
        AddTerm(species.Terms, HIndex, -1);
        species.OrgLink1 = FindHydroxoComplex(database_, calculation_, binding.Composition);
        if (species.OrgLink1 == NoIndex)
            return std::nullopt;
    }
    return species;
}

void AcidBuilder::AddMetalComplexes(int equilibrium) {
    const std::optional<CalcSpecies> metal = BoundMetal(equilibrium);
    if (!metal)
        return;
    const Equilibrium& binding = database_.Equilibria[equilibrium];
    const SiteLoad load = metal->OrgLink1 == NoIndex ? SiteLoad::Metal : SiteLoad::MetalHydroxide;
    state_.MetalBlocks.push_back(NextSpecies());
    for (const HumicSite& site : SitesOf(model_)) {
        CalcSpecies& species = calculation_.Species.emplace_back(*metal);
        species.Type = TypeOf({model_, acid_, load, site.Dentates()});
        species.Name = ComplexName(binding.Name, site);
        species.Charge -= site.Dentates() - 1;
        species.LogK = MetalLogK(site, binding, acid_, parameters_);
        species.Terms.reserve(species.Terms.size() + site.Members.size());
        for (int member = 0; member < site.Dentates(); ++member)
            species.Terms.push_back({state_.FirstSiteComponent + site.FirstMember + member, 1});
    }
}

} // namespace

void SetUpHumicSites(const Database& database, Calculation& calculation) {
    const OrganicModel model = calculation.Input.ModelInUse();
    const IndexRange dbAcids = database.ComponentRange(model);
    const auto [carbon, fulvic] = calculation.Input.HumicInputs[HumicModelIndex(model)];
    for (const Acid acid : Acids) {
        // 1 mg of carbon counts as 1 mg of binding acid.
        calculation.Acids[acid].AcidAmount = carbon * (acid == Fulvic ? fulvic : 1 - fulvic) / 1000;
        if (calculation.Acids[acid].AcidAmount > 0)
            AcidBuilder(database, calculation, acid).AddSites(acid == Fulvic ? dbAcids.front() : dbAcids.back());
    }
}

void AddHumicComplexes(const Database& database, Calculation& calculation) {
    for (const Acid acid : Acids)
        if (calculation.Acids[acid].Present())
            AcidBuilder(database, calculation, acid).AddProtonatedSites();

    const OrganicModel model = calculation.Input.ModelInUse();
    std::vector<int> equilibria;
    std::ranges::copy_if(database.EquilibriumRange(model), std::back_inserter(equilibria), [&](int equilibrium) {
        return AllComponentsIncluded(calculation, database.Equilibria[equilibrium]);
    });
    calculation.Species.reserve(calculation.Species.size() + equilibria.size() * SitesOf(model).size());
    for (const int equilibrium : equilibria) {
        const Equilibrium& binding = database.Equilibria[equilibrium];
        const Acid acid = CoefficientOf(binding.Composition, database.ComponentRange(model).front()) ? Fulvic : Humic;
        if (calculation.Acids[acid].Present())
            AcidBuilder(database, calculation, acid).AddMetalComplexes(equilibrium);
    }
}

} // namespace varnel::engine
