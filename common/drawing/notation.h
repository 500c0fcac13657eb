#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnel {

enum class SpanStyle { Normal, Italic, Subscript, Superscript, Arrow };

/// A run of text in one style.
struct Span {
    SpanStyle Style = SpanStyle::Normal;
    std::string Text;

    bool operator==(const Span&) const = default;
};

/// One line of chemical notation, put together from left to right. NotationPainter measures and draws it.
class Notation {
public:
    Notation() = default;
    explicit Notation(std::string_view text) { Print(text); }

    Notation& Print(std::string_view text);
    Notation& Print(const Notation& other);
    Notation& PrintSubscript(std::string_view text);
    Notation& PrintSuperscript(std::string_view text);
    /// Digits, and a decimal point between two of them, become subscripts.
    Notation& PrintFormula(std::string_view formula);
    /// A formula whose final "(s)" or "(g)", if it has one, is set in italics.
    Notation& PrintFormulaWithPhase(std::string_view name);
    /// Raised, or an italic "(aq)" for no charge.
    Notation& PrintCharge(int charge);
    /// The double arrow, with two blanks on each side.
    Notation& DrawEquilibriumArrow();

    const std::vector<Span>& Spans() const { return spans_; }
    /// Without the styles, for screen readers.
    std::string PlainText() const;

private:
    Notation& Add(SpanStyle style, std::string_view text);

    std::vector<Span> spans_;
};

/// The "(s)" or "(g)" with which a name ends; empty when it has neither.
std::string_view PhaseMarkOf(std::string_view name);

} // namespace varnel
