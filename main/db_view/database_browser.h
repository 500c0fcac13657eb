#pragma once

class QWidget;

namespace varnel {

struct Database;

/// Shows the database browser (FRMDATABASEVIEW) until the user closes it.
void ViewDatabase(QWidget* parent, const Database& database);

} // namespace varnel
