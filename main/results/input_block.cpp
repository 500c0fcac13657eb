#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/results/other_info_blocks.h"

#include <algorithm>
#include <cmath>

// The input that a result was made from, for verification.

namespace varnel {
namespace {

std::string CitationOf(OrganicModel model) {
    switch (model) {
    case OrganicModel::CabanissShuman:
        return "(Cabaniss & Shuman, 1988a; 1988b)";
    case OrganicModel::Model5:
        return "(Model 5; Tipping-Hurley, 1992; 1994)";
    case OrganicModel::Model6:
        return "(Model 6; Tipping, 1998)";
    case OrganicModel::Model7:
        return "(Model 7; Tipping et al., 2011)";
    default:
        return {};
    }
}

std::string NameOf(InputType type) {
    switch (type) {
    case InputType::FreeConcentration:
        return "free concentration";
    case InputType::FreeActivity:
        return "free activity";
    case InputType::NotSpecified:
    case InputType::Total:
        return "total concentration";
    case InputType::PartialPressure:
        return "partial pressure";
    default:
        return {};
    }
}

void AddConditionRows(OtherInfoBlock& block, const ResultInput& input, const OutputOptions& options) {
    const std::string description = input.Description.substr(0, input.Description.find_last_not_of(' ') + 1);
    AddOtherInfoRow(block, {TextCell("Description:"), TextCell(description.empty() ? "(not specified)" : description)});
    AddOtherInfoRow(block, {TextCell("pH:"), TextCell(input.ProtonTotalGiven ? "calculated" : "fixed")});
    if (input.IonicStrengthFixed)
        AddOtherInfoRow(block, {TextCell("Ionic strength:"), TextCell("fixed at"),
                                NumberCell(input.FixedIonicStrength, NumberMask(options)), TextCell("M")});
    else
        AddOtherInfoRow(block, {TextCell("Ionic strength:"), TextCell("calculated")});
}

void AddIncludedRows(OtherInfoBlock& block, const ResultInput& input) {
    std::vector<std::string> included;
    if (input.PrecipitationIncluded)
        included.emplace_back("precipitation equilibria;");
    if (input.AdsorptionIncluded)
        included.emplace_back("adsorption equilibria;");
    if (input.RedoxIncluded)
        included.emplace_back("redox equilibria;");
    if (input.OrganicIncluded)
        included.insert(included.end(), {"organic complexation", CitationOf(input.OrganicModel)});
    else if (!included.empty())
        included.back().pop_back();
    for (std::size_t i = 0; i < included.size(); ++i)
        AddOtherInfoRow(block, {TextCell(i == 0 ? "Included:" : ""), TextCell(included[i])});
}

void AddRedoxRows(OtherInfoBlock& block, const ResultSet& result, const OutputOptions& options) {
    const auto electron = std::ranges::find(result.Components, ComponentType::Electron, &ResultComponent::Type);
    if (electron == result.Components.end() || electron->InputValue <= 0)
        return;
    const auto pe = static_cast<double>(-std::log10(electron->InputValue));
    const double millivolts = pe * MillivoltsPerPe;
    const double scale = std::pow(10, std::clamp(options.OutpNumDec, 0, FileDigits));
    AddOtherInfoRow(block, {TextCell("Redox (as pE)"), NumberCell(pe, FixedMask)});
    AddOtherInfoRow(block, {TextCell("Redox (in mV)"),
                            {CompactNumber(std::nearbyint(millivolts * scale) / scale), millivolts},
                            TextCell("mV")});
}

void AddValueRow(OtherInfoBlock& block, const ResultInputValue& value, const OutputOptions& options) {
    const bool pressure = value.InputType == InputType::PartialPressure;
    const double shown = pressure ? ConvertMolarToDisplayOrder(options, value.Value)
                                  : ConvertToOutputUnit(options, value.Value, value.MolWeight);
    AddOtherInfoRow(block, {TextCell(value.Name), NumberCell(shown, NumberMask(options)),
                            TextCell(GetUnitText(options, pressure ? Quantity::Pressure : Quantity::Concentration)),
                            TextCell(NameOf(value.InputType))});
}

void AddOrganicRows(OtherInfoBlock& block, const ResultInput& input, const OutputOptions& options) {
    const auto addValue = [&](const char* label, double value, const char* unit, std::string kind = "") {
        AddOtherInfoRow(block, {TextCell(label), NumberCell(value, NumberMask(options)), TextCell(unit),
                                TextCell(std::move(kind))});
    };
    if (IsHumicModel(input.ModelInUse())) {
        const HumicInput& humic = input.HumicInputs[HumicModelIndex(input.OrganicModel)];
        addValue("DOC", humic.DocConcentration, "mg/L", NameOf(InputType::Total));
        AddOtherInfoRow(block, {TextCell("Fraction of fulvic acids:"), NumberCell(humic.FractionFulvic, "##.####")});
    } else if (input.ModelInUse() == OrganicModel::CabanissShuman) {
        addValue("DOC", input.CsParameters.ConcentrationOfC, " mg/L", NameOf(InputType::Total));
        addValue("  Sites per mg C", input.CsParameters.SitesPerMgC, " M");
        addValue("  Sites per L", input.CsParameters.ConcentrationOfSites, " M");
    }
}

} // namespace

OtherInfoBlock BuildInputDataBlock(const ResultSet& result, const OutputOptions& options) {
    OtherInfoBlock block{.TabName = "Input data", .Heading = "Input data for verification", .Columns = 4};
    AddConditionRows(block, result.Input, options);
    AddIncludedRows(block, result.Input);
    AddOtherInfoRow(block);
    if (result.Input.RedoxIncluded)
        AddRedoxRows(block, result, options);
    for (const ResultInputValue& value : result.InputValues)
        if (value.Type != ComponentType::Electron && value.Type != ComponentType::OrganicSite)
            AddValueRow(block, value, options);
    AddOrganicRows(block, result.Input, options);
    return block;
}

} // namespace varnel
