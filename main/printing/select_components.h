#pragma once

#include "main/results/result_set.h"

class QWidget;

namespace varnel {

/// Lets the user tick the cations and ligands to print (SELECTCOMPONFORM). Only OK changes `includeInPrint`, which has
/// a flag for each component of the result.
void SelectPrintComponents(QWidget* parent, const ResultSet& result, std::vector<bool>& includeInPrint);

} // namespace varnel
