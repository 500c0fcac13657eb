#pragma once

#include "common/platform/settings.h"
#include "main/results/result_set.h"

#include <QFont>
#include <QMarginsF>

namespace varnel {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

enum class TableStyle { Grid = 0, Empty = 1, HorizontalLines = 2, VerticalLines = 3, Stylish = 4 };

/// mm
inline constexpr int LargestMargin = 50;

/// Everything that a print-out depends on besides the result and the output options.
struct PrintSettings {
    std::string Printer; ///< a system printer, or the path of a PDF file
    PageOrientation Orientation = PageOrientation::Portrait;
    std::string Font = "Arial";
    double FontSize = 10; ///< points
    bool Bold = false;
    bool Italic = false;
    QMarginsF Margins{10, 10, 10, 10}; ///< mm
    varnel::TableStyle TableStyle = TableStyle::Grid;
    bool PrintSummary = true;
    bool PrintDetails = true;
    bool OtherInfo = true;
    bool InclGraphs = true;
    std::vector<bool> IncludeInPrint; ///< one for each component of the result

    /// The chosen face, size and style.
    QFont BodyFont() const;
};

/// Cations and ligands, which the user can leave out of a print-out.
bool IsSelectable(const ResultComponent& component);

/// Stored values that make no sense take their defaults.
PrintSettings ReadPrintSettings(const SettingValues& stored, const ResultSet& result);
/// Does nothing while the output settings are not to be remembered.
void StorePrintSettings(SettingValues& stored, const PrintSettings& settings, const ResultSet& result);

} // namespace varnel
