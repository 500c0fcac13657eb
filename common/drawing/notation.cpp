#include "common/drawing/notation.h"

#include "common/text/strings.h"

namespace varnel {
namespace {

bool IsPartOfNumber(std::string_view formula, std::size_t position) {
    const auto digitAt = [&](std::size_t at) { return StartsWithDigit(formula.substr(at)); };
    if (formula[position] == '.')
        return position > 0 && digitAt(position - 1) && digitAt(position + 1);
    return digitAt(position);
}

} // namespace

std::string_view PhaseMarkOf(std::string_view name) {
    for (const std::string_view mark : {"(s)", "(g)"})
        if (name.ends_with(mark))
            return mark;
    return {};
}

Notation& Notation::Add(SpanStyle style, std::string_view text) {
    if (text.empty())
        return *this;
    if (spans_.empty() || spans_.back().Style != style)
        spans_.push_back({style, {}});
    spans_.back().Text += text;
    return *this;
}

Notation& Notation::Print(std::string_view text) {
    return Add(SpanStyle::Normal, text);
}

Notation& Notation::Print(const Notation& other) {
    for (const Span& span : other.spans_)
        Add(span.Style, span.Text);
    return *this;
}

Notation& Notation::PrintSubscript(std::string_view text) {
    return Add(SpanStyle::Subscript, text);
}

Notation& Notation::PrintSuperscript(std::string_view text) {
    return Add(SpanStyle::Superscript, text);
}

Notation& Notation::PrintFormula(std::string_view formula) {
    for (std::size_t position = 0; position < formula.size(); ++position)
        Add(IsPartOfNumber(formula, position) ? SpanStyle::Subscript : SpanStyle::Normal, formula.substr(position, 1));
    return *this;
}

Notation& Notation::PrintFormulaWithPhase(std::string_view name) {
    const std::string_view mark = PhaseMarkOf(name);
    name.remove_suffix(mark.size());
    return PrintFormula(name).Add(SpanStyle::Italic, mark);
}

Notation& Notation::PrintCharge(int charge) {
    return Add(charge == 0 ? SpanStyle::Italic : SpanStyle::Superscript, GetChargeSuffix(charge));
}

Notation& Notation::DrawEquilibriumArrow() {
    return Print("  ").Add(SpanStyle::Arrow, "⇆").Print("  ");
}

std::string Notation::PlainText() const {
    std::string text;
    for (const Span& span : spans_)
        text += span.Text;
    return text;
}

} // namespace varnel
