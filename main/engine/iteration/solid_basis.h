#pragma once

#include "main/engine/iteration/iteration.h"

namespace varnel::engine {

/// Each saturated solid ties the free concentrations of its components together, and so takes one degree of freedom
/// (Gibbs's phase rule). This gives every solid one unknown that follows from the rest: its scarcest, whose balance
/// then yields the solid's amount without being drowned in the rounding of a major ion's.
class SolidBasis {
public:
    /// The formulas of the solids must be independent.
    SolidBasis(const Iteration& state, const std::vector<int>& solids);

    /// The unknowns that no solid has taken.
    const std::vector<int>& Independent() const { return independent_; }

    /// For each independent unknown, by how much ln [free] of every unknown moves with it while the solids stay
    /// saturated.
    const std::vector<Vector>& Directions() const { return directions_; }

    /// The changes of ln [free] of the unknowns that raise each solid's ln IAP by the given value.
    Vector ChangesFor(const Vector& lnIapChanges) const;

    /// The amounts of the solids that together hold these amounts of the unknowns that they have taken.
    Vector AmountsFor(const Vector& held) const;

    /// When a further solid's formula is a combination of these solids' (as a polymorph's is), the amounts of them that
    /// make one mole of it.
    std::optional<Vector> AsCombination(const Iteration& state, int solid) const;

private:
    void Eliminate(Matrix& rows, int unknown);

    int unknownCount_;
    std::vector<int> taken_; ///< one unknown for each solid
    std::vector<int> independent_;
    std::vector<Vector> directions_;
    Matrix inverse_; ///< of the solids' coefficients in the taken unknowns
};

/// Turns solids with these amounts into a new one that is a combination of them, until one runs out. Returns the place
/// of that one, which then holds the new solid's amount; NoIndex when none ever would.
int ExchangeSolids(Vector& amounts, const Vector& combination);

} // namespace varnel::engine
