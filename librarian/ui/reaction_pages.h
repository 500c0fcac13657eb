#pragma once

#include "common/drawing/notation_page.h"
#include "librarian/tables.h"

class QWidget;

namespace varnel {

/// Opens a window with the reaction and the definition of its constant (FRMEQDEF), and does not wait for it.
void ShowEquilibriumDefinition(QWidget* parent, const ManagedTables& tables, int row);

/// A reaction as far as it has been composed, with a note on what it still lacks.
NotationPage ComposedReactionPage(const ManagedTables& tables, const Equilibrium& equilibrium);

} // namespace varnel
