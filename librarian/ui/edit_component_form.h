#pragma once

#include "librarian/tables.h"

class QWidget;

namespace varnel {

/// Edits a component or, for NoIndex, adds one (FRMEDITCOMPON). Returns its row; NoIndex after Cancel.
int ShowEditComponent(QWidget* parent, ManagedTables& tables, int row);

} // namespace varnel
