#pragma once

#include "main/results/output_options.h"
#include "main/results/result_set.h"

// The result for spreadsheets: summary and details of each cation and ligand, then the other information.
// SaveJob of output_jobs.h puts these texts in files.

namespace varnel {

std::string OutputCsvText(const ResultSet& result, const OutputOptions& options);
std::string OutputXmlText(const ResultSet& result, const OutputOptions& options, const std::string& author);

} // namespace varnel
