#include "common/drawing/notation_painter.h"

#include "common/forms/qt_text.h"

#include <QPainter>

namespace varnel {
namespace {

// Lengths are in heights of the normal text.
constexpr double SmallFontScale = 0.72;
constexpr double SubscriptDrop = 0.2;
constexpr double SuperscriptRise = 0.33;
constexpr double ArrowLength = 1.5;

QFont ScaledFont(QFont font, double scale) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

/// A raised hyphen is too small to be read as a charge, and a full blank would part the charge from its formula.
QString Typeset(const Span& span) {
    QString text = ToQt(span.Text);
    if (span.Style == SpanStyle::Superscript)
        text.replace(u'-', u'\u2212').replace(u' ', u'\u200A');
    return text;
}

double BaselineShift(SpanStyle style) {
    if (style == SpanStyle::Subscript)
        return SubscriptDrop;
    return style == SpanStyle::Superscript ? -SuperscriptRise : 0;
}

} // namespace

NotationPainter::NotationPainter(const QFont& font, const QPaintDevice& device)
    : normal_(font, &device), italic_(normal_), small_(ScaledFont(normal_, SmallFontScale)),
      textHeight_(QFontMetricsF(normal_).height()), ascent_(QFontMetricsF(normal_).ascent()) {
    italic_.setItalic(true);
}

const QFont& NotationPainter::FontOf(SpanStyle style) const {
    if (style == SpanStyle::Subscript || style == SpanStyle::Superscript)
        return small_;
    return style == SpanStyle::Italic ? italic_ : normal_;
}

double NotationPainter::Width(const Span& span) const {
    if (span.Style == SpanStyle::Arrow)
        return ArrowLength * textHeight_;
    return QFontMetricsF(FontOf(span.Style)).horizontalAdvance(Typeset(span));
}

double NotationPainter::Width(const Notation& notation) const {
    double width = 0;
    for (const Span& span : notation.Spans())
        width += Width(span);
    return width;
}

void NotationPainter::Draw(QPainter& painter, QPointF corner, const Notation& notation) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPointF baseline = corner + QPointF(0, (LineHeight() - textHeight_) / 2 + ascent_);
    for (const Span& span : notation.Spans()) {
        if (span.Style == SpanStyle::Arrow) {
            DrawArrow(painter, baseline);
        } else {
            painter.setFont(FontOf(span.Style));
            painter.drawText(baseline + QPointF(0, BaselineShift(span.Style) * textHeight_), Typeset(span));
        }
        baseline.rx() += Width(span);
    }
    painter.restore();
}

void NotationPainter::DrawArrow(QPainter& painter, QPointF baseline) const {
    painter.setPen(QPen(painter.pen().color(), StrokeWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const auto arrow = [&](double tail, double tip, double height) {
        const auto at = [&](double x, double y) { return baseline + QPointF(x, -y) * textHeight_; };
        const double barb = tip + (tail > tip ? 0.24 : -0.24);
        painter.drawLine(at(tail, height), at(tip, height));
        painter.drawPolyline(QPolygonF({at(barb, height + 0.14), at(tip, height), at(barb, height - 0.14)}));
    };
    arrow(ArrowLength, 0, 0.44);
    arrow(0, ArrowLength, 0.12);
}

} // namespace varnel
