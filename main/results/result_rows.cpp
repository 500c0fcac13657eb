#include "main/results/result_rows.h"

#include "common/text/number_mask.h"
#include "common/text/strings.h"
#include "main/results/humic_names.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

/// What a component's percentages refer to.
long double ShareBase(const ResultComponent& component) {
    return component.GivenTotal > 0 ? component.GivenTotal : component.CalcTotal;
}

/// The protons that the given totals of hydroxide and of redox species lack. It is worked out from the input rows so
/// that it is also known for a result from a file.
long double RedoxProtonExcess(const ResultSet& result) {
    long double excess = 0;
    for (const ResultSpecies& species : result.Species) {
        const bool hydroxide = species.Type == SpeciesType::Hydroxide;
        if (!hydroxide && species.Type != SpeciesType::Redox && species.Type != SpeciesType::RedoxSolid)
            continue;
        const auto given = std::ranges::find(result.InputValues, NameWithoutFree(species), &ResultInputValue::Name);
        if (given != result.InputValues.end() && (hydroxide || given->InputType == InputType::Total))
            excess -= std::min(CoefficientOf(species.Terms, HIndex), 0) * static_cast<long double>(given->Value);
    }
    return excess;
}

/// Hydrogen's parts are only shares of something when its balance aims at a total other than 0.
bool HydrogenHasShares(const ResultSet& result) {
    constexpr long double fileRounding = 1e-13;
    const long double given = result.Components[HIndex].GivenTotal;
    return result.Input.ProtonTotalGiven &&
           std::fabs(given - RedoxProtonExcess(result)) > fileRounding * std::fabs(given);
}

/// Nothing for the species that are never listed singly: the electron, the organic sites and the humic complexes.
std::optional<RowColour> ColourOf(SpeciesType type) {
    using enum SpeciesType;
    if (IsDissolved(type))
        return RowColour::Dissolved;
    if (type == Adsorbed)
        return RowColour::Adsorbed;
    if (type == RedoxSolid || type == Solid)
        return RowColour::Solid;
    if (type == CsComplex || type == CsExtrapolated)
        return RowColour::Organic;
    return std::nullopt;
}

bool IsListed(SpeciesType type, long double conc, const ResultComponent& component, const OutputOptions& options) {
    using enum SpeciesType;
    if (options.OutpShowAll)
        return type != Solid || conc > 0;
    const bool free = type == Free || type == Hydroxide || type == Redox || type == RedoxSolid;
    return conc > std::fabs(component.CalcTotal) * options.OutpCutOff || (free && options.OutpFreeAlways);
}

/// Of the reaction as the database writes it, which is not always the one that was calculated with.
long double ConditionalDbLogK(const ResultSpecies& species, double daviesF) {
    if (species.DbLogK == species.LogK)
        return species.CondLogK;
    // Hydroxide holds the Davies value of water's dissociation, the reverse of the database's reaction.
    return species.DbLogK + (species.Type == SpeciesType::Hydroxide ? -daviesF : daviesF) * species.DbDavies;
}

DetailRow SpeciesRow(const ResultSet& result, int index, RowColour colour, long double conc) {
    const ResultSpecies& species = result.Species[index];
    DetailRow row{.Text = species.Name, .Colour = colour, .Conc = conc};
    if (colour == RowColour::Dissolved || colour == RowColour::Adsorbed)
        row.Text += GetChargeSuffix(species.Charge);
    if (colour == RowColour::Dissolved)
        row.Activity = static_cast<double>(species.Activity);
    if (species.Type != SpeciesType::Free) {
        row.IntrinsicLogK = static_cast<double>(species.DbLogK);
        row.ConditionalLogK = static_cast<double>(ConditionalDbLogK(species, result.General.DaviesF));
        row.Literature = result.LiteratureText(species.LitRef);
        row.Species = index;
    }
    return row;
}

/// The many complexes of a humic model are listed as sums: by acid and kind of site, and the acid's Donnan layer.
void AddHumicBoundRows(std::vector<DetailRow>& rows, const ResultSet& result, int index, const OutputOptions& options) {
    PerAcid<std::array<long double, 3>> sums{};
    for (const ResultSpecies& species : result.Species)
        if (CoefficientOf(species.Terms, index) != 0)
            if (const auto humic = AsHumicSpecies(species.Type); humic && humic->HoldsMetal())
                sums[humic->Acid][humic->Dentates - 1] += species.Conc;

    const ResultComponent& component = result.Components[index];
    const auto addRow = [&](std::string text, long double conc) {
        if (options.OutpShowAll || conc > component.GivenTotal * options.OutpCutOff)
            rows.push_back({.Text = std::move(text),
                            .Colour = RowColour::Organic,
                            .Conc = conc,
                            .Percentage = Ratio(conc, ShareBase(component)),
                            .Literature = result.LiteratureText(result.Input.CitationRef[0])});
    };
    for (const Acid acid : Acids) {
        for (int dentates = 1; dentates <= MostDentates(result.Input.OrganicModel); ++dentates)
            addRow(SiteKindName(acid, dentates), sums[acid][dentates - 1]);
        addRow(DonnanLayerName(acid), component.Donnan[acid]);
    }
}

ResultCells AmountCells(const std::string& text, long double conc, std::optional<double> share,
                        const ResultComponent& component, const OutputOptions& options) {
    return {TextCell(text), NumberCell(ConvertToOutputUnit(options, conc, component.MolWeight), NumberMask(options)),
            TextCell(GetUnitText(options, Quantity::Concentration)), NumberCell(share, PercentageMask)};
}

} // namespace

bool SummaryHasPercentages(const ResultSet& result, int component) {
    return component != HIndex || HydrogenHasShares(result);
}

std::vector<SummaryRow> BuildSummaryRows(const ResultSet& result, int component) {
    const ResultComponent& amounts = result.Components[component];
    const bool percentagesShown = SummaryHasPercentages(result, component);
    std::vector<SummaryRow> rows;
    const auto addRow = [&](const char* label, RowColour colour, long double value) {
        rows.push_back({label + amounts.DisplayName, colour, value,
                        percentagesShown ? Ratio(value, ShareBase(amounts)) : std::nullopt});
    };
    if (amounts.Dissolved > 0 || component == HIndex)
        addRow("Dissolved ", RowColour::Dissolved, amounts.Dissolved);
    if (amounts.Adsorbed != 0)
        addRow("Adsorbed ", RowColour::Adsorbed, amounts.Adsorbed);
    if (amounts.Solid != 0)
        addRow("Solid ", RowColour::Solid, amounts.Solid);
    if (amounts.OrganicTotal != 0)
        addRow("Organic bound ", RowColour::Organic, amounts.OrganicTotal);
    addRow("Total ", RowColour::Total, amounts.CalcTotal);
    return rows;
}

std::vector<DetailRow> BuildDetailRows(const ResultSet& result, int component, const OutputOptions& options) {
    const ResultComponent& amounts = result.Components[component];
    std::vector<DetailRow> rows;
    for (int index = 0; index < std::ssize(result.Species); ++index) {
        const ResultSpecies& species = result.Species[index];
        const auto colour = ColourOf(species.Type);
        if (!colour)
            continue;
        const int coefficient = CoefficientOf(species.Terms, component);
        const long double conc = result.General.SolutionVolume * species.Conc;
        if (coefficient == 0 || !IsListed(species.Type, conc, amounts, options))
            continue;
        rows.push_back(SpeciesRow(result, index, *colour, conc));
        rows.back().Percentage = Ratio(coefficient * conc, ShareBase(amounts));
    }
    if (IsHumicModel(result.Input.ModelInUse()))
        AddHumicBoundRows(rows, result, component, options);
    rows.push_back({.Text = "Total " + amounts.DisplayName,
                    .Conc = amounts.CalcTotal,
                    .Percentage = Ratio(amounts.CalcTotal, ShareBase(amounts))});

    if (component == HIndex) // its species count with either sign
        for (DetailRow& row : rows)
            row.Percentage.reset();
    return rows;
}

ResultCells CellsOf(const SummaryRow& row, const ResultComponent& component, const OutputOptions& options) {
    return AmountCells(row.Text, row.Value, row.Percentage, component, options);
}

ResultCells CellsOf(const DetailRow& row, const ResultComponent& component, const OutputOptions& options) {
    constexpr std::string_view logKMask = "###.###";
    ResultCells cells = AmountCells(row.Text, row.Conc, row.Percentage, component, options);
    cells.push_back(row.Activity ? NumberCell(ConvertMolarToDisplayOrder(options, *row.Activity), NumberMask(options))
                                 : ResultCell());
    cells.push_back(TextCell(row.Activity ? GetUnitText(options, Quantity::Molar) : ""));
    cells.push_back(NumberCell(row.IntrinsicLogK, logKMask));
    cells.push_back(NumberCell(row.ConditionalLogK, logKMask));
    cells.push_back(TextCell(row.Literature));
    return cells;
}

} // namespace varnel
