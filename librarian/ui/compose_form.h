#pragma once

#include "librarian/tables.h"

class QWidget;

namespace varnel {

/// Has the user compose a reaction (FRMCOMPOSE), after choosing its partner where it needs one. The result has a
/// proposed name but no constant yet; nothing after Cancel.
std::optional<Equilibrium> ShowCompose(QWidget* parent, const ManagedTables& tables, EquilibriumType type);

} // namespace varnel
