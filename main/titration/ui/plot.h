#pragma once

#include "main/titration/plot_axis.h"
#include "main/titration/runner.h"

#include <QImage>
#include <QWidget>

namespace varnel {

/// The recorded values against the first independent variable. It keeps its picture, and adds new runs to it for as
/// long as the axes stay the same.
class TitrPlot : public QWidget {
public:
    /// The results may grow, and have to outlive the plot. `series` is that of the first variable.
    TitrPlot(const TitrResults& results, const Series& series);

    void SetLogarithmic(bool x, bool y);
    /// The picture with all runs so far.
    const QImage& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Axis {
        std::string Title;
        ValueSpan Span;
        bool Logarithmic = false;
        AxisRange Range; ///< as drawn
    };

    void StartPicture();
    void DrawAxes(QPainter& painter, int legendWidth);
    void DrawLegend(QPainter& painter, int left) const;
    void DrawRun(QPainter& painter, const TitrRun& run) const;
    void DrawTitrPlotMarker(QPainter& painter, std::size_t variable, QPointF centre) const;

    const TitrResults& results_;
    Axis x_;
    Axis y_;
    QStringList legend_;
    std::vector<QImage> markers_;

    QImage picture_;
    QRect frame_;
    std::size_t drawnRuns_ = 0;
};

} // namespace varnel
