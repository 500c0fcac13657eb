#include "common/drawing/notation_page.h"

#include "common/forms/qt_text.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <QPainter>
#include <QTextLayout>

namespace varnel {

/// Runs down a page block by block. It draws when it has a painter and only measures without one, so the two agree.
class NotationPage::Layout {
public:
    Layout(const NotationPage& page, const NotationPainter& notation, double width, QPainter* painter)
        : notation_(notation), painter_(painter), width_(width), margin_(0.75 * notation.TextHeight()), y_(margin_) {
        for (const Block& block : page.blocks_)
            std::visit([this](const auto& content) { Place(content); }, block);
    }

    double NeededWidth() const { return widest_ + 2 * margin_; }
    double Height() const { return y_ + margin_; }

private:
    void Put(const Notation& line, double x, double y) {
        widest_ = std::max(widest_, x + notation_.Width(line));
        if (painter_ != nullptr)
            notation_.Draw(*painter_, {margin_ + x, y}, line);
    }

    /// On whole pixels, so that all bars look equally thick.
    void DrawBar(QPointF start, double length, const QColor& colour) {
        painter_->fillRect(QRect(start.toPoint(), QSize(qRound(length), std::max(1, qRound(notation_.StrokeWidth())))),
                           colour);
    }

    void Place(const Notation& line) {
        Put(line, 0, y_);
        y_ += notation_.LineHeight();
    }

    void Place(const std::string& text) {
        QTextLayout paragraph(ToQt(text), notation_.Font(), painter_ != nullptr ? painter_->device() : nullptr);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        paragraph.setTextOption(option);
        paragraph.beginLayout();
        for (QTextLine line = paragraph.createLine(); line.isValid(); line = paragraph.createLine()) {
            line.setLineWidth(width_ - 2 * margin_);
            line.setPosition({margin_, y_ + (notation_.LineHeight() - notation_.TextHeight()) / 2});
            y_ += notation_.LineHeight();
        }
        paragraph.endLayout();
        if (painter_ != nullptr)
            paragraph.draw(painter_, {});
    }

    void Place(Rule /*unused*/) {
        if (painter_ != nullptr)
            DrawBar({0, y_ + 0.6 * margin_}, width_, QColor(192, 192, 192));
        y_ += 1.2 * margin_;
    }

    void Place(const Fraction& fraction) {
        const Notation left("K = ");
        const double start = notation_.Width(left);
        const double above = notation_.Width(fraction.Numerator);
        const double below = notation_.Width(fraction.Denominator);
        const double bar = std::max(above, below) + notation_.TextHeight();
        const double line = notation_.LineHeight();
        const double gap = 0.15 * line;
        const double barY = y_ + line + 2 * gap;

        Put(left, 0, barY - 0.52 * line);
        Put(fraction.Numerator, start + (bar - above) / 2, barY - gap - line);
        Put(fraction.Denominator, start + (bar - below) / 2, barY + gap);
        if (painter_ != nullptr)
            DrawBar({margin_ + start, barY}, bar, painter_->pen().color());
        widest_ = std::max(widest_, start + bar);
        y_ = barY + 2 * gap + line;
    }

    const NotationPainter& notation_;
    QPainter* painter_;
    double width_;
    double margin_;
    double y_;
    double widest_ = 0;
};

NotationPage& NotationPage::AddLine(Notation line) {
    blocks_.emplace_back(std::move(line));
    return *this;
}

NotationPage& NotationPage::AddText(std::string text) {
    blocks_.emplace_back(std::move(text));
    return *this;
}

NotationPage& NotationPage::AddRule() {
    blocks_.emplace_back(Rule{});
    return *this;
}

NotationPage& NotationPage::AddDefinition(const Reaction& reaction, std::string headingOfK) {
    AddText("Equilibrium reaction:").AddLine(PrintReaction(reaction)).AddRule().AddText(std::move(headingOfK));
    blocks_.emplace_back(Fraction{PrintReactionSide(reaction), PrintKDefinition(reaction)});
    return *this;
}

NotationPage& NotationPage::AddConstant(double logK, std::string_view reference) {
    AddRule().AddLine(Notation("Value of log").PrintSubscript("10").Print("(K): " + NumberWithLeadingZero(logK)));
    return reference.empty() ? *this : AddRule().AddText("Literature reference: " + std::string(reference));
}

double NotationPage::NeededWidth(const NotationPainter& notation) const {
    constexpr double roomForAnyText = 1e6;
    return Layout(*this, notation, roomForAnyText, nullptr).NeededWidth();
}

double NotationPage::Height(const NotationPainter& notation, double width) const {
    return Layout(*this, notation, width, nullptr).Height();
}

void NotationPage::Draw(QPainter& painter, const NotationPainter& notation, double width) const {
    Layout(*this, notation, width, &painter);
}

std::string NotationPage::PlainText() const {
    std::vector<std::string> lines;
    for (const Block& block : blocks_) {
        if (const auto* line = std::get_if<Notation>(&block))
            lines.push_back(line->PlainText());
        else if (const auto* text = std::get_if<std::string>(&block))
            lines.push_back(*text);
        else if (const auto* k = std::get_if<Fraction>(&block))
            lines.push_back("K = (" + k->Numerator.PlainText() + ") / (" + k->Denominator.PlainText() + ")");
    }
    return Join(lines, "\n");
}

} // namespace varnel
