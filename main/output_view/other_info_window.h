#pragma once

#include "main/output_view/equilibrium_info.h"
#include "main/output_view/pie_windows.h"
#include "main/results/output_options.h"

namespace varnel {

/// Shows a page for each block of other information that applies (FRMOTHERINFO), until the user closes the window.
void ShowOtherInfoWindow(QWidget* parent, const ResultSet& result, const OutputOptions& options,
                         EquilibriumInfo& equilibriumInfo, PieWindows& pies);

} // namespace varnel
