#pragma once

#include "main/engine/iteration/solid_basis.h"

namespace varnel::engine {

/// Closes the mass balances and finds the solids while the medium (activity coefficients, humic charges and Donnan
/// layers) stands still.
///
/// In x = ln [free], the balances are then the gradient of the convex function Σ c(x) − Σ total·x, and each solid is a
/// linear bound on x whose multiplier is its amount. There is one minimum, and a descent finds it from any start
/// (Smith & Missen, 1982, Chemical Reaction Equilibrium Analysis). Solids come and go as the variables do in the
/// non-negative least squares of Lawson & Hanson (1974), which cannot cycle.
class BalanceSolver {
public:
    explicit BalanceSolver(Iteration& state) : state_(state) {}

    /// Leaves the solution in the tables. False when there is none within the range of the numbers, or of the work.
    bool Solve();

    /// How many species have been computed: a measure of time that is the same on every machine.
    long long Work() const { return work_; }
    void SetWorkLimit(long long limit) { workLimit_ = limit; }

private:
    void Evaluate();
    void Move(const Vector& lnChanges, long double share);
    Vector Gradient(const SolidBasis& basis) const;
    std::optional<Vector> NewtonStep(const SolidBasis& basis, const Vector& gradient) const;
    void SearchLine(const SolidBasis& basis, const Vector& gradient, const Vector& step);
    bool CloseBalances(const SolidBasis& basis);
    bool AdvanceAmounts(const SolidBasis& basis);
    bool Admit(const SolidBasis& basis, int solid);

    Iteration& state_;
    std::vector<int> solids_;
    Vector amounts_; ///< of solids_, per litre of the whole water
    long long work_ = 0;
    long long workLimit_ = 0;
};

} // namespace varnel::engine
