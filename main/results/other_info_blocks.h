#pragma once

#include "main/results/other_info.h"

// The blocks of BuildOtherInfoTable. They leave it to that function to fill their rows up with empty cells.

namespace varnel {

OtherInfoBlock BuildOrganicComplexationBlock(const ResultSet& result, const OutputOptions& options);
OtherInfoBlock BuildSaturationSolidsBlock(const ResultSet& result, const OutputOptions& options);
OtherInfoBlock BuildGasesBlock(const ResultSet& result, const OutputOptions& options);
OtherInfoBlock BuildAdsorptionBlock(const ResultSet& result, const OutputOptions& options);
OtherInfoBlock BuildInputDataBlock(const ResultSet& result, const OutputOptions& options);

inline OtherInfoRow& AddOtherInfoRow(OtherInfoBlock& block, ResultCells cells = {}) {
    block.Rows.push_back({std::move(cells)});
    return block.Rows.back();
}

} // namespace varnel
