#include "common/text/strings.h"
#include "main/results/other_info_blocks.h"
#include "main/results/saturation_index.h"

#include <algorithm>

// The solids and the gases.

namespace varnel {
namespace {

/// By the index as it is shown, so that the two never contradict each other.
std::string_view SaturationStatus(double index, const std::string& shown) {
    if (shown == "0.000")
        return InEquilibrium;
    return index > 0 ? Oversaturated : Undersaturated;
}

void AddConstants(ResultCells& cells, long double logK, long double condLogK, std::string literature) {
    cells.insert(cells.end(),
                 {NumberCell(logK, FixedMask), NumberCell(condLogK, FixedMask), TextCell(std::move(literature))});
}

void AddSaturation(ResultCells& cells, double index) {
    cells.push_back(NumberCell(index, FixedMask));
    cells.push_back(TextCell(std::string(SaturationStatus(index, cells.back().Text))));
}

/// With its unit. Solids and gases are never shown in g/L.
void AddAmount(ResultCells& cells, long double amount, Quantity quantity, const OutputOptions& options) {
    cells.push_back(NumberCell(ConvertMolarToDisplayOrder(options, amount), NumberMask(options)));
    cells.push_back(TextCell(GetUnitText(options, quantity)));
}

void AddCalculatedSolids(OtherInfoBlock& block, const ResultSet& result, const OutputOptions& options) {
    for (int index = 0; index < std::ssize(result.Species); ++index) {
        const ResultSpecies& solid = result.Species[index];
        if (solid.Type != SpeciesType::Solid)
            continue;
        OtherInfoRow& row = AddOtherInfoRow(block, {TextCell(solid.Name)});
        row.Species = index;
        AddAmount(row.Cells, result.General.SolutionVolume * solid.Conc, Quantity::Molar, options);
        AddSaturation(row.Cells, ComputeSaturationIndex(result, index));
        AddConstants(row.Cells, solid.DbLogK, solid.DbLogK + solid.DbDavies * result.General.DaviesF,
                     result.LiteratureText(solid.LitRef));
    }
}

void AddPossibleSolids(OtherInfoBlock& block, const ResultSet& result) {
    for (int index = 0; index < std::ssize(result.SaturationSolids); ++index) {
        const ResultSaturationSolid& solid = result.SaturationSolids[index];
        OtherInfoRow& row = AddOtherInfoRow(block, {TextCell(solid.Name)});
        row.SaturationSolid = index;
        AddSaturation(row.Cells, solid.SaturationIndex);
        AddConstants(row.Cells, solid.LogK, solid.CondLogK, solid.Literature);
    }
}

constexpr std::string_view GasLigandSeparator = " / ";

/// "a gas pressure" or "gas pressures".
std::string OneOrMore(std::size_t count, const std::string& thing) {
    return count == 1 ? "a " + thing : thing + "s";
}

/// Returns the heading's line about them.
std::optional<std::string> AddGivenPressures(OtherInfoBlock& block, const ResultSet& result,
                                             const OutputOptions& options) {
    std::vector<std::string> gases;
    for (int index = 0; index < std::ssize(result.Components); ++index) {
        const ResultComponent& gas = result.Components[index];
        if (gas.Type != ComponentType::Gas)
            continue;
        const auto ligand = std::ranges::find_if(result.Species, [&](const ResultSpecies& species) {
            return species.Type == SpeciesType::GasLigand && CoefficientOf(species.Terms, index) != 0;
        });
        if (ligand == result.Species.end())
            continue;
        std::string name = gas.Name;
        name.append(GasLigandSeparator).append(NameWithoutFree(*ligand)).append(GetChargeSuffix(ligand->Charge));
        OtherInfoRow& row = AddOtherInfoRow(block, {TextCell(std::move(name))});
        row.Species = static_cast<int>(ligand - result.Species.begin());
        AddAmount(row.Cells, gas.InputValue, Quantity::Pressure, options);
        AddAmount(row.Cells, result.General.SolutionVolume * ligand->Conc, Quantity::Molar, options);
        // The ligand is formed from the gas; the table shows the formation of the gas.
        AddConstants(row.Cells, -ligand->LogK, -ligand->CondLogK, result.LiteratureText(ligand->LitRef));
        gases.push_back(gas.Name);
    }
    if (gases.empty())
        return std::nullopt;
    return "User provided " + OneOrMore(gases.size(), "gas pressure") + " for " + Join(gases, "; ") +
           ". See table below for details.";
}

/// Returns the heading's line about them.
std::string AddCorrespondingPressures(OtherInfoBlock& block, const ResultSet& result, const OutputOptions& options) {
    std::vector<std::string> gases;
    std::vector<std::string> ligands;
    for (const ResultGasLigand& ligand : result.GasLigands) {
        ResultCells& cells = AddOtherInfoRow(block, {TextCell(ligand.Name)}).Cells;
        AddAmount(cells, ligand.GasPressure, Quantity::Pressure, options);
        AddAmount(cells, ligand.FreeLigand, Quantity::Molar, options);
        AddConstants(cells, ligand.LogK, ligand.CondLogK, ligand.Literature);
        const auto names = Split(ligand.Name, GasLigandSeparator);
        gases.emplace_back(names.front());
        ligands.emplace_back(names.back());
    }
    return "For " + std::to_string(ligands.size()) + (ligands.size() == 1 ? " ligand (" : " ligands (") +
           Join(ligands, "; ") + "), " + OneOrMore(gases.size(), "corresponding gas pressure") + " (" +
           Join(gases, "; ") + ") could be calculated.";
}

} // namespace

OtherInfoBlock BuildSaturationSolidsBlock(const ResultSet& result, const OutputOptions& options) {
    OtherInfoBlock block{.TabName = "Saturation solids",
                         .Heading = "Information about saturation solids",
                         .ColumnHeaders = {"Name", "Saturation index", "Status", "Intrinsic K", "Conditional K",
                                           "Literature reference"}};
    if (result.Input.PrecipitationIncluded) {
        block.ColumnHeaders.insert(block.ColumnHeaders.begin() + 1, {"'Concentration'", "Unit"});
        AddCalculatedSolids(block, result, options);
    } else if (result.SaturationSolids.empty()) {
        return {};
    } else {
        block.Heading += " were not considered. FYI, SI's are given below.";
        AddPossibleSolids(block, result);
    }
    block.Columns = block.ColumnHeaders.size();
    if (block.Rows.empty()) {
        block.Heading += " were set to 'included' but none were found for this input set.";
        block.ColumnHeaders.clear();
    }
    return block;
}

OtherInfoBlock BuildGasesBlock(const ResultSet& result, const OutputOptions& options) {
    OtherInfoBlock block{.TabName = "Gases",
                         .ColumnHeaders = {"Gas", "Partial pressure", "Unit", "[Free ligand]", "Unit", "Intrinsic K",
                                           "Conditional K", "Literature reference"},
                         .Columns = 8};
    std::vector<std::string> heading;
    if (const auto given = AddGivenPressures(block, result, options))
        heading.push_back(*given);
    if (!result.GasLigands.empty()) {
        if (!block.Rows.empty())
            AddOtherInfoRow(block);
        heading.push_back(AddCorrespondingPressures(block, result, options));
    }
    block.Heading = Join(heading, Crlf);
    return heading.empty() ? OtherInfoBlock() : block;
}

} // namespace varnel
