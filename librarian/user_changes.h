#pragma once

#include "common/database/user_data.h"
#include "librarian/tables.h"

// Between the tables and the contents of UserData.ini.

namespace varnel {

/// The shipped records, all switched on.
ManagedTables ManageRecords(const RecordTables& shipped);

/// Lays the changes over tables that hold only the shipped records. Changes that name no record are passed over (see
/// FindUnmatchedKeys); returns what else had to be left out, a line each.
std::vector<std::string> ApplyUserData(ManagedTables& tables, const UserData& data);

/// Added records that are switched off are left out, as are added references that nothing cites.
UserData CollectUserData(ManagedTables tables);
/// The names of the records that CollectUserData leaves out.
std::vector<std::string> SwitchedOffAdditions(const ManagedTables& tables);

/// Drops the added references that no equilibrium cites, on or off, and renumbers the others.
void PruneUserLitRefs(ManagedTables& tables);

} // namespace varnel
