#pragma once

#include "common/drawing/notation.h"

#include <QFont>
#include <QPointF>

class QPaintDevice;
class QPainter;

namespace varnel {

/// Measures and draws notation on a widget, an image or a printer. All lengths are in that device's pixels.
class NotationPainter {
public:
    /// The italic and the small font follow from `font`.
    NotationPainter(const QFont& font, const QPaintDevice& device);

    const QFont& Font() const { return normal_; }
    /// Of a line of plain text.
    double TextHeight() const { return textHeight_; }
    /// Of a line with room for subscripts and superscripts.
    double LineHeight() const { return 1.3 * textHeight_; }
    /// Thickness of the arrow and of a fraction bar.
    double StrokeWidth() const { return textHeight_ / 14; }
    double Width(const Notation& notation) const;

    /// Draws in the colour of the painter's pen, from the top left corner of the line.
    void Draw(QPainter& painter, QPointF corner, const Notation& notation) const;

private:
    const QFont& FontOf(SpanStyle style) const;
    double Width(const Span& span) const;
    void DrawArrow(QPainter& painter, QPointF baseline) const;

    QFont normal_;
    QFont italic_;
    QFont small_;
    double textHeight_;
    double ascent_;
};

} // namespace varnel
