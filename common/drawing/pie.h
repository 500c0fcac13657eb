#pragma once

#include <QRectF>

#include <span>
#include <string>
#include <vector>

class QPainter;

namespace varnel {

struct PieSlice {
    double Value = 0;
    std::string Name;
};

/// A slice for each row of a result list but the last, which is their total: `SlicesOf(rows, &DetailRow::Conc)`.
template <typename Row>
std::vector<PieSlice> SlicesOf(const std::vector<Row>& rows, long double Row::*value) {
    std::vector<PieSlice> slices;
    for (std::size_t index = 0; index + 1 < rows.size(); ++index)
        slices.push_back({static_cast<double>(rows[index].*value), rows[index].Text});
    return slices;
}

/// A slice shows, in the pie and in its legend, when it is more than this part of the whole.
inline constexpr double PieThreshold = 0.001;

/// Where a pie and its legend go, in the painter's pixels. Both are centred vertically in the area, below its title.
struct PieLayout {
    QRectF Area;
    double Inset = 0;         ///< from the area's edges to the title, the message and the legend's texts
    double Margin = 0;        ///< left of the pie
    double Radius = 0;        ///< half the pie's width
    double LeastRadius = 0;   ///< to which the pie may shrink, to make room for its legend and title
    double LegendGap = 0;     ///< between the pie and its legend
    QSizeF Box;               ///< of a legend entry; entries shrink when they would not all fit
    double RowGap = 0;        ///< between legend entries
    bool TextFitsBox = false; ///< the legend's font is as high as its boxes, rather than the painter's font
    double Outline = 1;

    /// A pie of fixed size and place; the legend takes the rest of the window.
    static PieLayout OnScreen(const QRectF& area);
    /// A pie in proportion to its area, which should be 0.6 times as high as it is wide.
    static PieLayout OnPaper(const QRectF& area, double pixelsPerMm);
};

/// Draws the title in the painter's font, the pie, and its legend. A legend's text is shortened only where it does not
/// fit beside the smallest pie. With a negative value it draws only a message that says so, and with a total of 0 only
/// the title. It draws no frame and no background, and leaves the painter as it was.
void DrawPieGraph(QPainter& painter, const PieLayout& layout, std::span<const PieSlice> slices,
                  std::string_view title = {});

} // namespace varnel
