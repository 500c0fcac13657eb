#pragma once

#include "common/database/database_files.h"

#include <optional>

namespace varnel {

// Far beyond any chemistry, and small enough that no sum of ν·z² overflows and no power of ten is infinite.
inline constexpr int LargestCoefficient = 200;
inline constexpr int LargestCharge = 100;
inline constexpr int LargestLogK = 4000;
inline constexpr int LargestMolWeight = 1'000'000'000;

struct BrokenRule {
    DatabaseFile File = ComponentFile;
    int Record = NoIndex; ///< NoIndex when a record is missing
    std::string Reason;
};

/// The first thing in the tables that a calculation could not work with. The rules are:
/// - records stand in ascending order of type, and the organic ones of a model together;
/// - H is the first component, and there is one electron;
/// - the first equilibrium, and no other, is that of water: H and one ligand, OH;
/// - every equilibrium has components, and every component, partner and reference that it names exists;
/// - the partner of a gas equilibrium is a gas, and that of a redox couple a cation, ligand or redox solid;
/// - coefficients, charges, weights and constants are within the limits above.
std::optional<BrokenRule> FindBrokenRule(const RecordTables& tables);

/// Why an organic model cannot be calculated with tables that keep the rules above. They still serve all other waters.
std::optional<std::string> FindModelFault(const RecordTables& tables, OrganicModel model);

} // namespace varnel
