#pragma once

#include "main/engine/safeguard/balance_solver.h"

namespace varnel::engine {

/// Whether the pH is calculated, and the head of a redox chain follows from a given member by way of it.
bool ChainFollowsCalculatedPh(const Calculation& tables);

/// Takes over where the ordinary iteration stalls or cycles. It solves the same equations in the same tables, but each
/// of its iterations closes the mass balances completely, and then takes one Newton step for the medium: the few
/// quantities that the balances depend on and that in turn follow from the species.
class SafeguardedIteration {
public:
    enum class Progress { Going, Complete, Failed };

    explicit SafeguardedIteration(Iteration& state);

    /// One iteration, of at most so much more BalanceSolver::Work.
    Progress Advance(long long allowance);
    long long Work() const { return balances_.Work(); }

private:
    /// Each is scaled so that a change of 1 is a large step.
    enum class Quantity {
        LnIonicStrength,
        LnChainHydrogen, ///< the [H] from which the head of a chain with a given member is derived
        Charge,          ///< meq/g
        LnDonnanFactor,
    };
    struct Variable {
        Quantity Kind = Quantity::LnIonicStrength;
        varnel::Acid Acid = Fulvic;
    };

    long double StartingValue(const Variable& variable) const;
    long double ImpliedValue(const Variable& variable) const;
    void Impose(const Vector& medium);
    std::optional<Vector> Mismatch(const Vector& medium);
    std::optional<Vector> NewtonStep(const Vector& mismatch);
    void TakeStep(Vector step);
    bool BalancesHold();

    Iteration& state_;
    BalanceSolver balances_;
    std::vector<Variable> variables_;
    Vector medium_;
    Vector lastStep_;
    long double stepLimit_ = 1;
};

} // namespace varnel::engine
