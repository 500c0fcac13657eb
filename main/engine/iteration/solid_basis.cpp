#include "main/engine/iteration/solid_basis.h"

#include <algorithm>
#include <numeric>

namespace varnel::engine {
namespace {

/// Combinations of small whole coefficients are either zero or far above this.
constexpr long double Negligible = 1e-10L;

long double Cleaned(long double coefficient) {
    return std::abs(coefficient) < Negligible ? 0 : coefficient;
}

Vector FormulaInUnknowns(const Iteration& state, int solid) {
    Vector formula(state.Unknowns.size());
    for (const Term& term : state.Tables.Species[solid].Terms)
        if (const int unknown = state.UnknownOfComponent[term.Component]; unknown != NoIndex)
            formula[unknown] = term.Coefficient;
    return formula;
}

/// Hydrogen comes last: its total is a difference, which says nothing of how much there is.
std::vector<int> ScarcestFirst(const Iteration& state) {
    std::vector<int> order(state.Unknowns.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](int unknown) {
        const int component = state.Unknowns[unknown].Component;
        return std::tuple(component == HIndex, state.TargetTotal(component), unknown);
    });
    return order;
}

} // namespace

SolidBasis::SolidBasis(const Iteration& state, const std::vector<int>& solids)
    : unknownCount_(static_cast<int>(state.Unknowns.size())) {
    // Gauss-Jordan elimination on the formulas, beside a unit matrix that becomes the inverse.
    const int count = static_cast<int>(solids.size());
    Matrix rows(count, unknownCount_ + count);
    for (int row = 0; row < count; ++row) {
        std::ranges::copy(FormulaInUnknowns(state, solids[row]), &rows(row, 0));
        rows(row, unknownCount_ + row) = 1;
    }
    for (const int unknown : ScarcestFirst(state))
        Eliminate(rows, unknown);

    inverse_ = Matrix(count, count);
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < count; ++column)
            inverse_(row, column) = Cleaned(rows(row, unknownCount_ + column));
    for (const int unknown : independent_) {
        Vector& direction = directions_.emplace_back(unknownCount_);
        direction[unknown] = 1;
        for (int row = 0; row < std::ssize(taken_); ++row)
            direction[taken_[row]] = -Cleaned(rows(row, unknown));
    }
}

void SolidBasis::Eliminate(Matrix& rows, int unknown) {
    const int place = static_cast<int>(taken_.size());
    int pivot = place;
    while (pivot < rows.Rows() && Cleaned(rows(pivot, unknown)) == 0)
        ++pivot;
    if (pivot == rows.Rows()) {
        independent_.push_back(unknown);
        return;
    }
    rows.SwapRows(pivot, place);
    rows.ScaleRow(place, 1 / rows(place, unknown));
    for (int row = 0; row < rows.Rows(); ++row)
        if (row != place && rows(row, unknown) != 0)
            rows.AddRow(place, row, -rows(row, unknown));
    taken_.push_back(unknown);
}

Vector SolidBasis::ChangesFor(const Vector& lnIapChanges) const {
    Vector changes(unknownCount_);
    for (int row = 0; row < std::ssize(taken_); ++row)
        for (int solid = 0; solid < inverse_.Columns(); ++solid)
            changes[taken_[row]] += inverse_(row, solid) * lnIapChanges[solid];
    return changes;
}

Vector SolidBasis::AmountsFor(const Vector& held) const {
    Vector amounts(inverse_.Columns());
    for (int row = 0; row < std::ssize(taken_); ++row)
        for (int solid = 0; solid < inverse_.Columns(); ++solid)
            amounts[solid] += inverse_(row, solid) * held[taken_[row]];
    return amounts;
}

std::optional<Vector> SolidBasis::AsCombination(const Iteration& state, int solid) const {
    // It is one when no move that keeps these solids saturated changes its own saturation.
    const Vector formula = FormulaInUnknowns(state, solid);
    if (std::ranges::any_of(directions_, [&](const Vector& move) { return Cleaned(Dot(move, formula)) != 0; }))
        return std::nullopt;
    Vector combination = AmountsFor(formula);
    std::ranges::transform(combination, combination.begin(), Cleaned);
    return combination;
}

int ExchangeSolids(Vector& amounts, const Vector& combination) {
    int first = NoIndex;
    for (int place = 0; place < std::ssize(amounts); ++place)
        if (combination[place] > 0 &&
            (first == NoIndex || amounts[place] / combination[place] < amounts[first] / combination[first]))
            first = place;
    if (first == NoIndex)
        return NoIndex;
    const long double formed = amounts[first] / combination[first];
    for (int place = 0; place < std::ssize(amounts); ++place)
        amounts[place] = place == first ? formed : std::max(0.0L, amounts[place] - formed * combination[place]);
    return first;
}

} // namespace varnel::engine
