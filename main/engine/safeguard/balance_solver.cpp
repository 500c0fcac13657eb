#include "main/engine/safeguard/balance_solver.h"

#include "main/engine/iteration/mass_balances.h"
#include "main/engine/iteration/solids.h"
#include "main/engine/organic/donnan_layer.h"
#include "main/engine/organic/humic_binding.h"

#include <algorithm>

namespace varnel::engine {
namespace {

// Steps are changes of ln [free].
constexpr long double UsualStep = 4;
constexpr long double LongestStep = 30;
/// Over a shorter step the balances are as good as linear.
constexpr long double SafeStep = 0.001L;

constexpr int MostNewtonSteps = 1000;
constexpr int MostSolidChanges = 1000;
constexpr long double SaturationTolerance = 1e-11L;

/// The sum of the sizes of all that enters an unknown's calculated total.
long double Turnover(const Iteration& state, int component) {
    return state.Sums[component].Total + (component == HIndex ? state.ProtonAcceptors.Total : 0);
}

/// The change of every unknown for a step of the independent ones.
Vector ChangesAlong(const SolidBasis& basis, const Vector& step) {
    Vector changes(basis.Directions().front().size());
    for (std::size_t row = 0; row < step.size(); ++row)
        for (std::size_t unknown = 0; unknown < changes.size(); ++unknown)
            changes[unknown] += step[row] * basis.Directions()[row][unknown];
    return changes;
}

/// Dᵀ·matrix·D for the directions D.
Matrix Project(const Matrix& matrix, const std::vector<Vector>& directions) {
    const int size = static_cast<int>(directions.size());
    Matrix projected(size, size);
    for (int row = 0; row < size; ++row) {
        Vector image(matrix.Columns());
        for (int unknown = 0; unknown < matrix.Rows(); ++unknown)
            if (const long double weight = directions[row][unknown]; weight != 0)
                for (int other = 0; other < matrix.Columns(); ++other)
                    image[other] += weight * matrix(unknown, other);
        for (int column = 0; column < size; ++column)
            projected(row, column) = Dot(image, directions[column]);
    }
    return projected;
}

/// The gross amount behind a combination of balances, which sets the size of its rounding error.
long double TurnoverAlong(const Iteration& state, const Vector& direction) {
    long double turnover = 0;
    for (std::size_t unknown = 0; unknown < direction.size(); ++unknown)
        if (direction[unknown] != 0)
            turnover += std::abs(direction[unknown] * Turnover(state, state.Unknowns[unknown].Component));
    return turnover;
}

} // namespace

/// The totals of all but the solids.
void BalanceSolver::Evaluate() {
    CalcMassActionSpecies(state_);
    if (IsHumicModel(state_.Model)) {
        EquilibrateHumicSites(state_);
        FillDonnanLayers(state_);
    }
    CalcMassBalances(state_);
    // The matrices take about as long as a species for each cell.
    work_ += std::ssize(state_.Constants) + std::ssize(state_.Unknowns) * std::ssize(state_.Unknowns);
}

void BalanceSolver::Move(const Vector& lnChanges, long double share) {
    for (std::size_t unknown = 0; unknown < lnChanges.size(); ++unknown)
        if (lnChanges[unknown] != 0)
            state_.FreeConc(state_.Unknowns[unknown].Component) *= std::exp(share * lnChanges[unknown]);
    Evaluate();
}

/// For each independent unknown, the excess in the combination of balances that the solids' amounts drop out of. One
/// that is lost in rounding counts as 0, so that a major ion's noise cannot hide the error of a trace metal.
Vector BalanceSolver::Gradient(const SolidBasis& basis) const {
    Vector gradient;
    for (const Vector& direction : basis.Directions()) {
        long double found = 0, wanted = 0;
        for (std::size_t unknown = 0; unknown < direction.size(); ++unknown) {
            if (direction[unknown] == 0)
                continue;
            const int component = state_.Unknowns[unknown].Component;
            found += direction[unknown] * state_.Tables.Components[component].CalcTotal;
            wanted += direction[unknown] * state_.TargetTotal(component);
        }
        const bool noise = std::abs(found - wanted) < RoundingNoise * TurnoverAlong(state_, direction);
        gradient.push_back(noise ? 0 : found - wanted);
    }
    return gradient;
}

/// Raising the diagonal by the error itself (Levenberg, 1944) keeps a step of usual size where the matrix is nearly
/// singular, and fades as the solution comes near.
std::optional<Vector> BalanceSolver::NewtonStep(const SolidBasis& basis, const Vector& gradient) const {
    const Matrix derivatives = BalanceDerivatives(state_, static_cast<int>(state_.Unknowns.size()));
    Matrix curvature = Project(derivatives, basis.Directions());
    Vector descent;
    for (int row = 0; row < curvature.Rows(); ++row) {
        curvature(row, row) +=
            std::abs(gradient[row]) / UsualStep + RoundingNoise * TurnoverAlong(state_, basis.Directions()[row]);
        descent.push_back(-gradient[row]);
    }
    return SolveLinear(std::move(curvature), std::move(descent));
}

/// Goes on while the function still falls steeply, and goes back while it clearly rises.
void BalanceSolver::SearchLine(const SolidBasis& basis, const Vector& gradient, const Vector& step) {
    const Vector changes = ChangesAlong(basis, step);
    const long double length = LargestMagnitude(changes);
    long double share = std::min(1.0L, UsualStep / length);
    Move(changes, share);
    if (length < SafeStep)
        return;

    const long double steepness = std::abs(Dot(gradient, step));
    const auto slope = [&] { return Dot(Gradient(basis), step) / steepness; };
    // A species far above its total falls only by a factor e in a Newton step.
    const bool tooShort = slope() < -0.25L;
    for (; tooShort && slope() < 0 && 2 * share * length < LongestStep; share *= 2)
        Move(changes, share);
    while (!(slope() <= (tooShort ? 0 : 0.1L)) && share * length > SafeStep) {
        share /= 2;
        Move(changes, -share);
    }
}

/// With the solids of the basis saturated, whatever amounts that takes.
bool BalanceSolver::CloseBalances(const SolidBasis& basis) {
    Vector lnShortfalls;
    for (const int solid : solids_)
        lnShortfalls.push_back(-Ln10 * SaturationIndex(state_, solid));
    Move(basis.ChangesFor(lnShortfalls), 1);

    for (int count = 0; count < MostNewtonSteps && work_ < workLimit_; ++count) {
        const Vector gradient = Gradient(basis);
        if (LargestMagnitude(gradient) == 0)
            return true;
        const std::optional<Vector> step = NewtonStep(basis, gradient);
        if (!step)
            return false;
        SearchLine(basis, gradient, *step);
    }
    return false;
}

/// Takes the amounts towards what the balances leave over. False when a solid ran out on the way, and was dropped.
bool BalanceSolver::AdvanceAmounts(const SolidBasis& basis) {
    Vector leftOver;
    for (const Unknown& unknown : state_.Unknowns)
        leftOver.push_back(state_.TargetTotal(unknown.Component) -
                           state_.Tables.Components[unknown.Component].CalcTotal);
    const Vector wanted = basis.AmountsFor(leftOver);

    long double share = 1;
    int exhausted = NoIndex;
    for (int place = 0; place < std::ssize(wanted); ++place) {
        if (wanted[place] >= 0)
            continue;
        if (const long double reach = amounts_[place] / (amounts_[place] - wanted[place]); reach <= share) {
            share = reach;
            exhausted = place;
        }
    }
    for (int place = 0; place < std::ssize(wanted); ++place)
        amounts_[place] = place == exhausted ? 0 : std::max(0.0L, std::lerp(amounts_[place], wanted[place], share));
    if (exhausted == NoIndex)
        return true;
    solids_.erase(solids_.begin() + exhausted);
    amounts_.erase(amounts_.begin() + exhausted);
    return false;
}

/// False when the given free values would make the solid precipitate without end.
bool BalanceSolver::Admit(const SolidBasis& basis, int solid) {
    if (const std::optional<Vector> combination = basis.AsCombination(state_, solid)) {
        const int replaced = ExchangeSolids(amounts_, *combination);
        if (replaced != NoIndex)
            solids_[replaced] = solid;
        return replaced != NoIndex;
    }
    solids_.push_back(solid);
    amounts_.push_back(0);
    return true;
}

bool BalanceSolver::Solve() {
    for (const int solid : state_.Solids)
        state_.Tables.Species[solid].Conc = 0;
    for (int change = 0; change < MostSolidChanges; ++change) {
        const SolidBasis basis(state_, solids_);
        if (!CloseBalances(basis))
            return false;
        if (!AdvanceAmounts(basis))
            continue;
        const int oversaturated = SurveySolids(state_, SaturationTolerance).WorstAbsent.Species;
        if (oversaturated == NoIndex) {
            for (std::size_t place = 0; place < solids_.size(); ++place)
                state_.Tables.Species[solids_[place]].Conc = amounts_[place] / state_.Tables.SolutionVolume;
            return true;
        }
        if (!Admit(basis, oversaturated))
            return false;
    }
    return false;
}

} // namespace varnel::engine
