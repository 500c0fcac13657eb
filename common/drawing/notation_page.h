#pragma once

#include "common/drawing/notation_painter.h"
#include "common/drawing/reaction.h"

#include <QSizeF>

#include <variant>

namespace varnel {

/// Lines of notation, fractions and text, one below the other.
class NotationPage {
public:
    NotationPage& AddLine(Notation line);
    /// Plain text, which wraps at the edge of the page.
    NotationPage& AddText(std::string text);
    /// A grey line across the page.
    NotationPage& AddRule();

    /// "Equilibrium reaction:" and the reaction, a rule, and then `headingOfK` and the fraction that defines K.
    NotationPage& AddDefinition(const Reaction& reaction,
                                std::string headingOfK = "Definition of equilibrium constant:");
    /// The value of log K and the literature reference, if there is one, each below a rule.
    NotationPage& AddConstant(double logK, std::string_view reference);

    /// The width that all but the wrapping text needs, margins included.
    double NeededWidth(const NotationPainter& notation) const;
    double Height(const NotationPainter& notation, double width) const;
    /// Draws from (0, 0), in the colour of the painter's pen.
    void Draw(QPainter& painter, const NotationPainter& notation, double width) const;

    /// For screen readers: a line for each line, and a fraction as "K = (a) / (b)".
    std::string PlainText() const;

private:
    struct Rule {};
    struct Fraction {
        Notation Numerator;
        Notation Denominator;
    };
    using Block = std::variant<Notation, std::string, Rule, Fraction>;
    class Layout;

    std::vector<Block> blocks_;
};

} // namespace varnel
