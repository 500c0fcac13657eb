#include "main/titration/ui/plot.h"

#include "common/forms/qt_text.h"
#include "common/text/strings.h"

#include <QPainter>

#include <utility>

namespace varnel {
namespace {

constexpr QSize PlotSize(700, 400);
constexpr QRgb Background = qRgb(251, 251, 251);
constexpr int Margin = 4;
constexpr int TickLength = 4;
constexpr int MarkerReach = 4;                 ///< from its centre
constexpr int MarkerBox = 2 * MarkerReach + 3; ///< with room for the pen
constexpr int LegendTextWidth = 150;
constexpr std::size_t LegendTextLength = 35;

// Eight colours and five shapes make forty different markers, which is all that a legend can tell apart.
constexpr std::array SeriesColours{qRgb(0, 69, 134), qRgb(255, 66, 14),   qRgb(255, 211, 32), qRgb(87, 157, 28),
                                   qRgb(126, 0, 33), qRgb(131, 202, 255), qRgb(0, 0, 0),      qRgb(255, 0, 255)};
enum Shape { Square, Plus, Circle, Cross, Asterisk, ShapeCount };
constexpr std::size_t DistinctMarkers = SeriesColours.size() * ShapeCount;

QImage MakeImage(QSize size, double pixelRatio, QImage::Format format, const QColor& colour) {
    QImage image(size * pixelRatio, format);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(colour);
    return image;
}

/// A marker is drawn once and then copied, which is many times faster than drawing it smoothly for every point.
QImage MakeMarker(std::size_t variable, double pixelRatio) {
    QImage image = MakeImage({MarkerBox, MarkerBox}, pixelRatio, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(MarkerBox / 2.0, MarkerBox / 2.0);
    const QColor colour(SeriesColours[variable % SeriesColours.size()]);
    painter.setPen(QPen(colour, 1.2));
    painter.setBrush(colour);

    constexpr int r = MarkerReach;
    const auto shape = static_cast<Shape>(variable % ShapeCount);
    if (shape == Square)
        painter.fillRect(QRectF(-0.5 - r, -0.5 - r, 2 * r, 2 * r), colour);
    if (shape == Circle)
        painter.drawEllipse(QPointF(), r - 0.3, r - 0.3);
    if (shape == Plus || shape == Asterisk)
        painter.drawLines(QList<QLine>{{-r, 0, r, 0}, {0, -r, 0, r}});
    if (shape == Cross || shape == Asterisk)
        painter.drawLines(QList<QLine>{{-r, r, r, -r}, {-r, -r, r, r}});
    return image;
}

/// Draws a line of text so that the side or the centre that `alignment` names lies at the point.
void DrawTextAt(QPainter& painter, QPoint point, Qt::Alignment alignment, const QString& text) {
    painter.drawText(QRectF(point, point), static_cast<int>(alignment) | Qt::TextDontClip, text);
}

} // namespace

TitrPlot::TitrPlot(const TitrResults& results, const Series& series) : results_(results) {
    setObjectName("plot");
    setFixedSize(PlotSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    x_.Title = results.IndepNames.front();
    x_.Span.Include(series.InitialValue);
    x_.Span.Include(series.FinalValue);
    for (const std::string& name : results.DepNames | std::views::take(DistinctMarkers))
        legend_ << ToQt(CutText(name, LegendTextLength));
    y_.Title = legend_.size() == 1 ? results.DepNames.front() : "(" + std::to_string(legend_.size()) + " variables)";
}

void TitrPlot::SetLogarithmic(bool x, bool y) {
    x_.Logarithmic = x;
    y_.Logarithmic = y;
    update();
}

const QImage& TitrPlot::Picture() {
    for (const TitrRun& run : results_.Runs | std::views::drop(drawnRuns_)) {
        x_.Span.Include(run.IndepValues.front());
        for (const std::optional<double>& value : run.DepValues)
            if (value)
                y_.Span.Include(*value);
    }
    bool outdated = picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatioF();
    for (Axis* axis : {&x_, &y_}) {
        const AxisRange range = RoundTitrAxisRange(axis->Span, axis->Logarithmic);
        outdated = std::exchange(axis->Range, range) != range || outdated;
    }
    if (outdated)
        StartPicture();

    QPainter painter(&picture_);
    for (; drawnRuns_ < results_.Runs.size(); ++drawnRuns_)
        DrawRun(painter, results_.Runs[drawnRuns_]);
    return picture_;
}

void TitrPlot::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).drawImage(0, 0, Picture());
}

void TitrPlot::StartPicture() {
    picture_ = MakeImage(PlotSize, devicePixelRatioF(), QImage::Format_RGB32, Background);
    drawnRuns_ = 0;
    markers_.clear();
    int textWidth = 0;
    for (const QString& entry : legend_) {
        markers_.push_back(MakeMarker(markers_.size(), devicePixelRatioF()));
        textWidth = std::max(textWidth, std::min(fontMetrics().horizontalAdvance(entry), LegendTextWidth));
    }
    const int legendWidth = MarkerBox + textWidth + 2 * Margin;

    QPainter painter(&picture_);
    painter.setFont(font());
    painter.setPen(Qt::black);
    DrawAxes(painter, legendWidth);
    DrawLegend(painter, PlotSize.width() - legendWidth);
}

void TitrPlot::DrawAxes(QPainter& painter, int legendWidth) {
    const QFontMetrics metrics = fontMetrics();
    const auto widthOf = [&](const std::string& label) { return metrics.horizontalAdvance(ToQt(label)); };
    const auto titleOf = [&](const Axis& axis, int room) {
        return metrics.elidedText(ToQt(axis.Title + (axis.Logarithmic ? " (log-scale)" : "")), Qt::ElideMiddle, room);
    };
    const int line = metrics.height();
    const int gap = TickLength + Margin;
    frame_.setCoords(2 * Margin + line + std::max(widthOf(y_.Range.MinLabel), widthOf(y_.Range.MaxLabel)) + gap,
                     Margin + line / 2, PlotSize.width() - legendWidth - widthOf(x_.Range.MaxLabel) / 2 - Margin,
                     PlotSize.height() - Margin - 2 * line - gap);

    painter.drawRect(frame_.adjusted(0, 0, -1, -1));
    for (const auto& [corner, label] :
         {std::pair(frame_.topLeft(), y_.Range.MaxLabel), std::pair(frame_.bottomLeft(), y_.Range.MinLabel)}) {
        painter.drawLine(corner, corner - QPoint(TickLength, 0));
        DrawTextAt(painter, corner - QPoint(gap, 0), Qt::AlignRight | Qt::AlignVCenter, ToQt(label));
    }
    for (const auto& [corner, label] :
         {std::pair(frame_.bottomLeft(), x_.Range.MinLabel), std::pair(frame_.bottomRight(), x_.Range.MaxLabel)}) {
        painter.drawLine(corner, corner + QPoint(0, TickLength));
        DrawTextAt(painter, corner + QPoint(0, gap), Qt::AlignHCenter | Qt::AlignTop, ToQt(label));
    }
    DrawTextAt(painter, {frame_.center().x(), PlotSize.height() - Margin}, Qt::AlignHCenter | Qt::AlignBottom,
               titleOf(x_, frame_.width()));
    painter.rotate(-90);
    DrawTextAt(painter, {-frame_.center().y(), Margin}, Qt::AlignHCenter | Qt::AlignTop, titleOf(y_, frame_.height()));
    painter.resetTransform();
}

/// A long legend gets smaller letters, so that all its entries show.
void TitrPlot::DrawLegend(QPainter& painter, int left) const {
    const int entries = static_cast<int>(legend_.size());
    const int line = std::min(fontMetrics().height(), PlotSize.height() / entries);
    if (line < fontMetrics().height()) {
        QFont small = font();
        small.setPixelSize(line - 1);
        painter.setFont(small);
    }
    const int top = std::max(0, frame_.center().y() - entries * line / 2);
    for (int entry = 0; entry < entries; ++entry) {
        const int y = top + entry * line + line / 2;
        DrawTitrPlotMarker(painter, entry, QPoint(left + MarkerBox / 2, y));
        DrawTextAt(painter, {left + MarkerBox + Margin, y}, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(legend_[entry], Qt::ElideMiddle, LegendTextWidth));
    }
}

void TitrPlot::DrawRun(QPainter& painter, const TitrRun& run) const {
    const std::optional<double> x = x_.Range.Position(run.IndepValues.front());
    for (std::size_t variable = 0; x && variable < run.DepValues.size(); ++variable) {
        const std::optional<double>& value = run.DepValues[variable];
        if (const std::optional<double> y = value ? y_.Range.Position(*value) : std::nullopt)
            DrawTitrPlotMarker(
                painter, variable,
                {frame_.left() + *x * (frame_.width() - 1), frame_.bottom() - *y * (frame_.height() - 1)});
    }
}

void TitrPlot::DrawTitrPlotMarker(QPainter& painter, std::size_t variable, QPointF centre) const {
    painter.drawImage(centre.toPoint() - QPoint(MarkerBox / 2, MarkerBox / 2), markers_[variable % DistinctMarkers]);
}

} // namespace varnel
