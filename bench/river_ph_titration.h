#pragma once

#include "main/titration/definition.h"
#include "tests/support/chemistry/chemistry.h"

#include <cmath>

namespace varnel {

/// From pH 4 to pH 10 in 1,000 steps, recording the free ions of five metals.
inline TitrationDefinition RiverPhTitration() {
    TitrationDefinition definition{TitrType::Single,
                                   {{{1e-4, 1e-10, false, std::pow(10, -0.006)},
                                     IndepKind::Component,
                                     test::ComponentIndex("H"),
                                     InputType::FreeActivity}}};
    for (const char* metal : {"Ni", "Cu(II)", "Zn", "Cd", "Pb"})
        definition.DepVars.push_back({TitrProperty::Concentration, {metal, test::ComponentIndex(metal)}});
    return definition;
}

} // namespace varnel
