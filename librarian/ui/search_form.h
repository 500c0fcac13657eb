#pragma once

#include "librarian/tables.h"

class QWidget;

namespace varnel {

struct SearchHit {
    TablePart Part = TablePart::DefaultComponents;
    int Row = NoIndex;
};

/// Finds records by name while the user types (FRMSEARCH). Returns the one that was clicked; nothing after Cancel.
/// `useArrows` is the state of the check box, before and after.
std::optional<SearchHit> ShowSearch(QWidget* parent, const ManagedTables& tables, bool& useArrows);

} // namespace varnel
