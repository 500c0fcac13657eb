#include "common/drawing/pie.h"

#include "common/drawing/pie_colours.h"
#include "common/forms/qt_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QVector3D>

#include <algorithm>
#include <array>
#include <cmath>

namespace varnel {
namespace {

// The pie is seen from above at an angle. Both numbers are parts of its radius.
constexpr double Squash = 0.65;
constexpr double WallDepth = 0.16;

constexpr QColor OutlineColour(64, 64, 64);

/// A slice that shows. Angles are in degrees, counterclockwise from three o'clock.
struct Sector {
    double Start;
    double End;
    QColor Colour;
    QString Name;
};

/// Pure screen colours glare over a large area and print badly. Each corner of the RGB cube has a calmer stand-in here,
/// and a colour becomes their mixture by its nearness to each corner.
QColor Soften(const QColor& colour) {
    // Black, blue, green, cyan, red, magenta, yellow and white: bit 2 of the index is red and bit 0 is blue.
    constexpr std::array<QRgb, 8> corners{0x44444C, 0x3C7CC4, 0x5CB060, 0x84D4DC,
                                          0xE45840, 0xB878C8, 0xFCCC50, 0xF8F4EC};
    QVector3D mixture;
    for (unsigned corner = 0; corner < corners.size(); ++corner) {
        const auto nearness = [&](unsigned bit, float level) { return (corner & bit) != 0 ? level : 1 - level; };
        const QColor standIn(corners[corner]);
        mixture += nearness(4, colour.redF()) * nearness(2, colour.greenF()) * nearness(1, colour.blueF()) *
                   QVector3D(standIn.redF(), standIn.greenF(), standIn.blueF());
    }
    return QColor::fromRgbF(mixture.x(), mixture.y(), mixture.z());
}

std::vector<Sector> MakeSectors(std::span<const PieSlice> slices) {
    double total = 0;
    for (const PieSlice& slice : slices)
        total += slice.Value;
    if (total <= 0 || !std::isfinite(total))
        return {};

    std::vector<Sector> sectors;
    double angle = 0;
    for (const PieSlice& slice : slices) {
        const double share = slice.Value / total;
        if (share > PieThreshold)
            sectors.push_back({angle, angle + 360 * share, {}, ToQt(slice.Name).trimmed()});
        angle += 360 * share;
    }
    const std::vector<QColor> colours = MakeDistinctColours(static_cast<int>(sectors.size()));
    for (std::size_t index = 0; index < sectors.size(); ++index)
        sectors[index].Colour = Soften(colours[index]);
    return sectors;
}

QPainterPath TopFace(const QRectF& ellipse, const Sector& sector) {
    QPainterPath path;
    if (sector.End - sector.Start >= 360 * (1 - PieThreshold)) {
        path.addEllipse(ellipse);
        return path;
    }
    path.moveTo(ellipse.center());
    path.arcTo(ellipse, sector.Start, sector.End - sector.Start);
    path.closeSubpath();
    return path;
}

/// Empty for a sector that lies wholly in the back half.
QPainterPath FrontWall(const QRectF& ellipse, double depth, const Sector& sector) {
    const double start = std::max(sector.Start, 180.0);
    QPainterPath path;
    if (sector.End <= start)
        return path;
    path.arcMoveTo(ellipse, start);
    path.arcTo(ellipse, start, sector.End - start);
    path.arcTo(ellipse.translated(0, depth), sector.End, start - sector.End);
    path.closeSubpath();
    return path;
}

void DrawPie(QPainter& painter, const PieLayout& layout, const std::vector<Sector>& sectors) {
    const double depth = WallDepth * layout.Radius;
    const QSizeF size(2 * layout.Radius, 2 * Squash * layout.Radius);
    const QRectF ellipse({layout.Area.left() + layout.Margin, layout.Area.center().y() - (size.height() + depth) / 2},
                         size);
    const auto draw = [&](const Sector& sector) {
        painter.setBrush(DarkenColour(sector.Colour));
        painter.drawPath(FrontWall(ellipse, depth, sector));
        painter.setBrush(sector.Colour);
        painter.drawPath(TopFace(ellipse, sector));
    };
    // A plain pie underneath fills the places of the slices that are too thin to show.
    painter.setPen(Qt::NoPen);
    draw({0, 360, Qt::lightGray, {}});
    painter.setPen(QPen(OutlineColour, layout.Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    std::ranges::for_each(sectors, draw);
}

void ShrinkFontTo(QPainter& painter, double height) {
    const double scale = height / QFontMetricsF(painter.font(), painter.device()).height();
    if (scale >= 1)
        return;
    QFont font = painter.font();
    font.setPointSizeF(std::max(1.0, painter.fontInfo().pointSizeF() * scale));
    painter.setFont(font);
}

void DrawLegend(QPainter& painter, const PieLayout& layout, const std::vector<Sector>& sectors) {
    const double needed = static_cast<double>(sectors.size()) * (layout.Box.height() + layout.RowGap) - layout.RowGap;
    const double scale = std::min(1.0, (layout.Area.height() - 2 * layout.Inset) / needed);
    const double pitch = scale * (layout.Box.height() + layout.RowGap);
    QRectF box({layout.Area.left() + layout.Margin + 2 * layout.Radius + layout.LegendGap,
                layout.Area.center().y() - scale * needed / 2},
               scale * layout.Box);
    ShrinkFontTo(painter, pitch);

    const QFontMetricsF metrics(painter.font(), painter.device());
    const double textLeft = box.right() + layout.Inset;
    const double textWidth = layout.Area.right() - layout.Inset - textLeft;
    for (const Sector& sector : sectors) {
        painter.setPen(QPen(OutlineColour, layout.Outline));
        painter.setBrush(sector.Colour);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(textLeft, box.top(), textWidth, box.height()), Qt::AlignVCenter | Qt::TextDontClip,
                         metrics.elidedText(sector.Name, Qt::ElideRight, textWidth));
        box.translate(0, pitch);
    }
}

} // namespace

PieLayout PieLayout::OnScreen(const QRectF& area) {
    return {.Area = area, .Inset = 6, .Margin = 20, .Radius = 150, .LegendGap = 16, .Box = {30, 20}, .RowGap = 5};
}

PieLayout PieLayout::OnPaper(const QRectF& area, double pixelsPerMm) {
    const double boxHeight = 0.06 * area.height();
    return {.Area = area,
            .Inset = pixelsPerMm,
            .Margin = 0.04 * area.width(),
            .Radius = 0.3 * area.width(),
            .LegendGap = 2 * pixelsPerMm,
            .Box = {1.5 * boxHeight, boxHeight},
            .RowGap = boxHeight / 4,
            .Outline = 0.15 * pixelsPerMm};
}

void DrawPieGraph(QPainter& painter, const PieLayout& layout, std::span<const PieSlice> slices,
                  std::string_view title) {
    const bool negative = std::ranges::any_of(slices, [](const PieSlice& slice) { return slice.Value < 0; });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.drawText(layout.Area.adjusted(layout.Inset, layout.Inset, -layout.Inset, 0), Qt::TextWordWrap,
                     ToQt(negative ? "Graph can not be shown if negative numbers occur." : title));
    if (const std::vector<Sector> sectors = MakeSectors(slices); !negative && !sectors.empty()) {
        DrawPie(painter, layout, sectors);
        DrawLegend(painter, layout, sectors);
    }
    painter.restore();
}

} // namespace varnel
