#pragma once

#include "librarian/tables.h"

class QWidget;

namespace varnel {

/// Asks for the reduced species of a redox couple, or for the gas of a gas solution equilibrium (FRMCORRESPCOMP).
/// Returns the component's row; NoIndex after Cancel.
int AskPartner(QWidget* parent, const ManagedTables& tables, EquilibriumType type);

} // namespace varnel
