#pragma once

#include <string>
#include <vector>

// tests/reference/expected.tsv: what a separate solver of the same equations finds for the example waters.

namespace varnel::test {

enum class ReferenceQuantity {
    IonicStrength,   ///< from the species, also where the input fixes it
    Species,         ///< its concentration
    Solid,           ///< its amount; a solid that is not listed is absent
    SaturationIndex, ///< of a solid, with precipitation off
    OrganicTotal,    ///< of a component, Donnan layers included
    HumicCharge,     ///< eq/g, of "fulvic" or "humic"
    DonnanVolume,    ///< L/L, of "fulvic" or "humic"
};

struct ReferenceAnswer {
    ReferenceQuantity Quantity;
    std::string Name;
    double Value = 0;
    double Tolerance = 0; ///< absolute
};

/// `ReferenceAnswers("river")`. Throws for a water that has none.
const std::vector<ReferenceAnswer>& ReferenceAnswers(const std::string& water);

} // namespace varnel::test
