#include "common/drawing/pie.h"

#include "common/drawing/pie_colours.h"
#include "common/forms/qt_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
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

/// Where the parts of a graph go, in the painter's pixels.
struct Placement {
    QRectF Ellipse; ///< of the top face
    double Depth = 0;
    QRectF FirstBox; ///< of the legend; the others follow it downwards
    double Pitch = 0;
};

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
    const std::vector<QColor> colours = PieColours(static_cast<int>(sectors.size()));
    for (std::size_t index = 0; index < sectors.size(); ++index)
        sectors[index].Colour = colours[index];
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

/// The painter's font at the size whose lines are so high. Font sizes come in steps, so a few tries must do.
void SetFontHeight(QPainter& painter, double height) {
    QFont font = painter.font();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double ratio = height / QFontMetricsF(font, painter.device()).height();
        if (std::abs(ratio - 1) < 0.02)
            break;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * ratio));
        else
            font.setPixelSize(std::max(1, qRound(font.pixelSize() * ratio)));
    }
    painter.setFont(font);
}

void ShrinkFontTo(QPainter& painter, double height) {
    if (QFontMetricsF(painter.font(), painter.device()).height() > height)
        SetFontHeight(painter, height);
}

double WidestName(const QPainter& painter, const std::vector<Sector>& sectors) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    double widest = 0;
    for (const Sector& sector : sectors)
        widest = std::max(widest, metrics.horizontalAdvance(sector.Name));
    return widest;
}

/// Places the pie and its legend below `top`, where the title ends, and sets the legend's font.
Placement Place(QPainter& painter, const PieLayout& layout, const std::vector<Sector>& sectors, double top) {
    const QRectF& area = layout.Area;
    const double bottom = area.bottom() - layout.Inset;

    // The legend's entries shrink together when they would not all fit in the height.
    const double rows = static_cast<double>(sectors.size());
    const double needed = rows * (layout.Box.height() + layout.RowGap) - layout.RowGap;
    const double scale = std::min(1.0, (bottom - top) / needed);
    const double pitch = scale * (layout.Box.height() + layout.RowGap);
    if (layout.TextFitsBox)
        SetFontHeight(painter, scale * layout.Box.height());
    else
        ShrinkFontTo(painter, pitch);

    // A pie that may shrink gives its legend the room to show whole names, and stays below the title.
    double radius = layout.Radius;
    if (layout.LeastRadius < layout.Radius) {
        // Eliding rounds widths, and cuts a name that fits exactly.
        const double legend =
            layout.LegendGap + scale * layout.Box.width() + 2 * layout.Inset + WidestName(painter, sectors) + 1;
        radius = std::clamp((area.width() - layout.Margin - legend) / 2, layout.LeastRadius, layout.Radius);
        radius = std::min(radius, (bottom - top) / (2 * Squash + WallDepth));
    }
    const double depth = WallDepth * radius;
    const QSizeF size(2 * radius, 2 * Squash * radius);
    const double pieTop = std::max(area.center().y() - (size.height() + depth) / 2, top);
    const double legendTop = std::max(area.center().y() - scale * needed / 2, top);
    return {.Ellipse = QRectF({area.left() + layout.Margin, pieTop}, size),
            .Depth = depth,
            .FirstBox =
                QRectF({area.left() + layout.Margin + size.width() + layout.LegendGap, legendTop}, scale * layout.Box),
            .Pitch = pitch};
}

void DrawPie(QPainter& painter, const PieLayout& layout, const Placement& place, const std::vector<Sector>& sectors) {
    const auto draw = [&](const Sector& sector) {
        painter.setBrush(DarkenColour(sector.Colour));
        painter.drawPath(FrontWall(place.Ellipse, place.Depth, sector));
        painter.setBrush(sector.Colour);
        painter.drawPath(TopFace(place.Ellipse, sector));
    };
    // A plain pie underneath fills the places of the slices that are too thin to show.
    painter.setPen(Qt::NoPen);
    draw({0, 360, Qt::lightGray, {}});
    painter.setPen(QPen(OutlineColour, layout.Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    std::ranges::for_each(sectors, draw);
}

void DrawLegend(QPainter& painter, const PieLayout& layout, const Placement& place,
                const std::vector<Sector>& sectors) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double textLeft = place.FirstBox.right() + layout.Inset;
    const double textWidth = layout.Area.right() - layout.Inset - textLeft;
    QRectF box = place.FirstBox;
    for (const Sector& sector : sectors) {
        painter.setPen(QPen(OutlineColour, layout.Outline));
        painter.setBrush(sector.Colour);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(textLeft, box.top(), textWidth, box.height()), Qt::AlignVCenter | Qt::TextDontClip,
                         metrics.elidedText(sector.Name, Qt::ElideRight, textWidth));
        box.translate(0, place.Pitch);
    }
}

} // namespace

PieLayout PieLayout::OnScreen(const QRectF& area) {
    return {.Area = area,
            .Inset = 6,
            .Margin = 20,
            .Radius = 150,
            .LeastRadius = 150,
            .LegendGap = 16,
            .Box = {30, 20},
            .RowGap = 5};
}

PieLayout PieLayout::OnPaper(const QRectF& area, double pixelsPerMm) {
    const double boxHeight = 0.06 * area.height();
    return {.Area = area,
            .Inset = pixelsPerMm,
            .Margin = 0.04 * area.width(),
            .Radius = 0.3 * area.width(),
            .LeastRadius = 0.2 * area.width(),
            .LegendGap = 2 * pixelsPerMm,
            .Box = {1.5 * boxHeight, boxHeight},
            .RowGap = boxHeight / 4,
            .TextFitsBox = true,
            .Outline = 0.15 * pixelsPerMm};
}

void DrawPieGraph(QPainter& painter, const PieLayout& layout, std::span<const PieSlice> slices,
                  std::string_view title) {
    const bool negative = std::ranges::any_of(slices, [](const PieSlice& slice) { return slice.Value < 0; });
    const QString heading = ToQt(negative ? "Graph can not be shown if negative numbers occur." : title);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    const QRectF room = layout.Area.adjusted(layout.Inset, layout.Inset, -layout.Inset, -layout.Inset);
    QRectF headingBox;
    painter.drawText(room, Qt::TextWordWrap, heading, &headingBox);
    if (const std::vector<Sector> sectors = MakeSectors(slices); !negative && !sectors.empty()) {
        const Placement place = Place(painter, layout, sectors, heading.isEmpty() ? room.top() : headingBox.bottom());
        DrawPie(painter, layout, place, sectors);
        DrawLegend(painter, layout, place, sectors);
    }
    painter.restore();
}

} // namespace varnel
