#include "main/results/other_info_blocks.h"

namespace varnel {
namespace {

OtherInfoBlock BuildGeneralResultsBlock(const ResultSet& result, const OutputOptions& options) {
    OtherInfoBlock block{.TabName = "General results", .Columns = 3};
    const auto addValue = [&](const char* label, std::optional<double> value, const char* unit = "") {
        AddOtherInfoRow(block, {TextCell(label), NumberCell(value, NumberMask(options)), TextCell(unit)});
    };
    const ResultGeneral& general = result.General;
    AddOtherInfoRow(block, {TextCell("Number of iterations:"), NumberCell(general.Iterations, "0")});
    addValue("Ionic strength:", result.Input.CalculatedIonicStrength, "M");
    addValue("Charge of positive ions:", general.CationCharge, "eq");
    addValue("Charge of negative ions:", general.AnionCharge, "eq");
    addValue("Charge difference:", general.CationCharge - general.AnionCharge, "eq");
    addValue("Charge ratio:", Ratio(general.CationCharge, general.AnionCharge));
    if (!IsHumicModel(result.Input.ModelInUse()))
        return block;

    AddOtherInfoRow(block);
    for (const Acid acid : Acids) {
        addValue(acid == Fulvic ? "Charge on fulvic acids:" : "Charge on humic acids:", general.Acids[acid].HumicCharge,
                 "eq/g");
        addValue("Ratio DDL/solution:", general.Acids[acid].DonnanFactor);
    }
    AddOtherInfoRow(block);
    AddOtherInfoRow(block, {TextCell("Volumes")});
    addValue("FA-DDL-volume", general.Acids[Fulvic].DonnanVolume, "L/L");
    addValue("HA-DDL-volume", general.Acids[Humic].DonnanVolume, "L/L");
    addValue("Solution volume", general.SolutionVolume, "L/L");
    return block;
}

} // namespace

OtherInfoTable BuildOtherInfoTable(const ResultSet& result, const OutputOptions& options) {
    OtherInfoTable table{BuildGeneralResultsBlock(result, options),   BuildOrganicComplexationBlock(result, options),
                         BuildSaturationSolidsBlock(result, options), BuildGasesBlock(result, options),
                         BuildAdsorptionBlock(result, options),       BuildInputDataBlock(result, options)};
    for (OtherInfoBlock& block : table)
        for (OtherInfoRow& row : block.Rows)
            row.Cells.resize(block.Columns);
    return table;
}

} // namespace varnel
