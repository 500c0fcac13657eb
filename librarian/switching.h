#pragma once

#include "common/text/outcome.h"
#include "librarian/tables.h"

// Switching records on and off. Throughout, an equilibrium is on only while every component that it needs is on.

namespace varnel {

/// Why the user cannot switch a record, as a sentence without its full stop; empty when it can be switched.
std::string WhyFixed(const ManagedTables& tables, TablePart part, int row);

/// Switches off the equilibria that need the component as well, and returns the lines of the report on them.
std::vector<std::string> SwitchOffComponent(ManagedTables& tables, int row);
/// Also brings back those equilibria that need the component and can be on.
void SwitchOnComponent(ManagedTables& tables, int row);
/// Changes nothing when it fails.
Status SwitchOnEquilibrium(ManagedTables& tables, int row);

} // namespace varnel
