#include "common/text/number_mask.h"
#include "common/text/strings.h"
#include "main/results/humic_names.h"
#include "main/results/other_info_blocks.h"

// What the organic and the adsorption sites carry.

namespace varnel {
namespace {

/// The amounts of one kind of site.
struct SiteLoadSums {
    long double Unbound = 0;
    long double Bound = 0;
    std::map<int, long double> ByCation;

    long double Total() const { return Unbound + Bound; }
};

/// A cation other than hydrogen: a site that holds protons only counts as unbound.
bool IsMetal(const ResultSet& result, int component) {
    return component != HIndex && result.Components[component].Type == ComponentType::Cation;
}

/// Adds indented rows of label, amount, unit, share and, where the block has a column for it, the model's source.
class LoadRows {
public:
    LoadRows(OtherInfoBlock& block, const ResultSet& result, const OutputOptions& options)
        : block_(block), result_(result), options_(options) {}

    void AddSeparatorUnlessFirst() {
        if (!block_.Rows.empty())
            AddOtherInfoRow(block_);
    }

    void AddLabel(int depth, const std::string& label) {
        AddOtherInfoRow(block_, {TextCell(std::string(2 * static_cast<std::size_t>(depth), ' ') + label)});
    }

    void AddAmount(int depth, const std::string& label, long double amount, long double total) {
        AddLabel(depth, label);
        ResultCells& cells = block_.Rows.back().Cells;
        cells.insert(cells.end(), {NumberCell(amount, NumberMask(options_)), TextCell("M"),
                                   NumberCell(Ratio(amount, total), PercentageMask)});
        if (cells.size() < block_.Columns)
            cells.push_back(TextCell(result_.LiteratureText(result_.Input.CitationRef[0])));
    }

    void AddAmountIfListed(int depth, const std::string& label, long double amount, long double total) {
        if (options_.OutpShowAll || amount > total * options_.OutpCutOff)
            AddAmount(depth, label, amount, total);
    }

    /// The unbound and the bound part, and below them the bound metals under the given one of their names.
    void AddLoad(int depth, const SiteLoadSums& load, std::string ResultComponent::*name) {
        AddAmount(depth, "Unbound:", load.Unbound, load.Total());
        AddAmount(depth, "Bound:", load.Bound, load.Total());
        for (int metal = 0; metal < std::ssize(result_.Components); ++metal)
            if (IsMetal(result_, metal))
                AddAmountIfListed(depth + 1, result_.Components[metal].*name,
                                  load.ByCation.contains(metal) ? load.ByCation.at(metal) : 0, load.Total());
    }

private:
    OtherInfoBlock& block_;
    const ResultSet& result_;
    const OutputOptions& options_;
};

void AddCsSiteRows(LoadRows& rows, const ResultSet& result, int site) {
    SiteLoadSums load;
    std::vector<const ResultSpecies*> complexes;
    for (const ResultSpecies& species : result.Species) {
        if (CoefficientOf(species.Terms, site) == 0)
            continue;
        const bool free = species.Terms.size() == 1;
        (free ? load.Unbound : load.Bound) += species.Conc;
        if (!free)
            complexes.push_back(&species);
    }
    rows.AddSeparatorUnlessFirst();
    rows.AddLabel(0, result.Components[site].Name);
    rows.AddAmount(1, "Unbound:", load.Unbound, load.Total());
    if (load.Bound <= 0)
        return;
    rows.AddAmount(1, "Bound:", load.Bound, load.Total());
    for (const ResultSpecies* complex : complexes)
        rows.AddAmountIfListed(2, complex->Name, complex->Conc, load.Total());
}

SiteLoadSums SumHumicSiteLoad(const ResultSet& result, Acid acid, int dentates) {
    SiteLoadSums load;
    for (const ResultSpecies& species : result.Species) {
        const auto humic = AsHumicSpecies(species.Type);
        if (!humic || humic->Acid != acid || humic->Dentates != dentates)
            continue;
        if (!humic->HoldsMetal()) {
            load.Unbound += species.Conc / dentates; // each member of an unbound site is a species of its own
            continue;
        }
        load.Bound += species.Conc;
        for (const Term& term : species.Terms)
            if (term.Coefficient > 0 && IsMetal(result, term.Component))
                load.ByCation[term.Component] += species.Conc;
    }
    return load;
}

void AddDonnanLayerRows(LoadRows& rows, const ResultSet& result, Acid acid) {
    const auto components = result.Components | std::views::drop(HIndex + 1);
    long double total = 0;
    for (const ResultComponent& component : components)
        if (component.OrganicTotal > 0 && component.Type != ComponentType::OrganicSite)
            total += component.Donnan[acid];
    rows.AddLabel(1, DonnanLayerName(acid));
    for (const ResultComponent& component : components)
        if (component.Donnan[acid] > 0)
            rows.AddAmountIfListed(2, component.DisplayName, component.Donnan[acid], total);
}

void AddAcidRows(LoadRows& rows, const ResultSet& result, Acid acid) {
    rows.AddSeparatorUnlessFirst();
    rows.AddLabel(0, acid == Fulvic ? "Fulvic acids:" : "Humic acids:");
    for (int dentates = 1; dentates <= MostDentates(result.Input.OrganicModel); ++dentates) {
        rows.AddLabel(1, SiteKindName(acid, dentates));
        rows.AddLoad(2, SumHumicSiteLoad(result, acid, dentates), &ResultComponent::DisplayName);
    }
    AddDonnanLayerRows(rows, result, acid);
}

/// A species with several metals counts for the last one.
SiteLoadSums SumAdsorptionLoad(const ResultSet& result) {
    SiteLoadSums load;
    for (const ResultSpecies& species : result.Species) {
        if (species.Type != SpeciesType::Adsorbed)
            continue;
        int metal = NoIndex;
        for (const Term& term : species.Terms)
            if (IsMetal(result, term.Component))
                metal = term.Component;
        (metal == NoIndex ? load.Unbound : load.Bound) += species.Conc;
        if (metal != NoIndex)
            load.ByCation[metal] += species.Conc;
    }
    return load;
}

} // namespace

OtherInfoBlock BuildOrganicComplexationBlock(const ResultSet& result, const OutputOptions& options) {
    if (!result.Input.OrganicIncluded)
        return {};
    OtherInfoBlock block{
        .TabName = "Organic complexation", .Heading = "Organic complexation: load of sites", .Columns = 5};
    LoadRows rows(block, result, options);
    if (result.Input.OrganicModel == OrganicModel::CabanissShuman) {
        block.Heading += Crlf + result.Input.ExtrapolationInfo;
        for (int site = 0; site < std::ssize(result.Components); ++site)
            if (result.Components[site].Type == ComponentType::OrganicSite)
                AddCsSiteRows(rows, result, site);
    } else if (IsHumicModel(result.Input.OrganicModel)) {
        for (const Acid acid : Acids)
            if (result.General.Acids[acid].AcidAmount > 0)
                AddAcidRows(rows, result, acid);
    }
    return block;
}

OtherInfoBlock BuildAdsorptionBlock(const ResultSet& result, const OutputOptions& options) {
    if (!result.Input.AdsorptionIncluded)
        return {};
    OtherInfoBlock block{.TabName = "Adsorption", .Heading = "Adsorption: load of sites", .Columns = 4};
    LoadRows(block, result, options).AddLoad(0, SumAdsorptionLoad(result), &ResultComponent::Name);
    return block;
}

} // namespace varnel
