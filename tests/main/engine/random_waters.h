#pragma once

#include "main/data/input_data_set.h"

namespace varnel::test {

enum class WaterRange {
    Natural, ///< pH 4 to 9.5 or calculated, major ions to 0.01 M, trace metals to 0.1 mM
    Extreme, ///< also pH 1 to 13, brines, any component of the database, free values and tight criteria
};

/// A water of the shipped database, with or without each of gas, redox, adsorption and solids. The same seed gives the
/// same water on every machine.
InputDataSet RandomWater(unsigned seed, WaterRange range, OrganicModel model);

} // namespace varnel::test
