#pragma once

#include "main/results/other_info.h"

namespace varnel::test {

/// A hand-written result file with round numbers: copper and chloride with a gas, an adsorption site and Model 5's
/// fulvic acid, whose Donnan layer takes half the volume.
std::string SmallResultText();
/// Throws when the text is refused.
ResultSet ParseResult(const std::string& text);
ResultSet SmallResult();

/// Each row's texts, joined by "|" and without the empty ones at the end.
std::vector<std::string> TextsOf(const OtherInfoBlock& block);
std::vector<std::string> SummaryTexts(const ResultSet& result, int component, const OutputOptions& options = {});
std::vector<std::string> DetailTexts(const ResultSet& result, int component, const OutputOptions& options = {});

} // namespace varnel::test
