#pragma once

#include "common/database/user_data.h"

namespace varnel {

struct UserTables {
    RecordTables Tables;
    /// A line for each added equilibrium that was left out because it needs a removed component.
    std::vector<std::string> LeftOut;
    /// The added components and equilibria that are in the tables.
    std::size_t Additions = 0;
};

/// The shipped tables with the user's removals, changes and additions. What depends on a removed component goes with
/// it, added records follow the shipped ones of their type, and references that nothing cites are dropped.
/// Fails, with one problem to a line, when the changes name something unknown or the result could not be loaded.
Outcome<UserTables> ApplyUserData(const RecordTables& shipped, const UserData& changes);

} // namespace varnel
