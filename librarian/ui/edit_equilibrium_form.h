#pragma once

#include "librarian/tables.h"

class QWidget;

namespace varnel {

/// Edits an equilibrium or, for NoIndex, adds one (FRMEDITEQUIL). Returns its row; NoIndex after Cancel.
int ShowEditEquilibrium(QWidget* parent, ManagedTables& tables, int row);

} // namespace varnel
