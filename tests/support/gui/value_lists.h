#pragma once

#include <QTableWidget>

/// Works the lists of components in the Edit input window. These throw when a row or a choice is not there.
namespace varnel::test::value_lists {

enum Column { Name, Value, Unit, Type };

QTableWidgetItem& Cell(QWidget& form, const QString& component, Column column);
void ClickCell(QWidget& form, const QString& component, Column column);
/// Types into whatever has the focus, which may change from key to key.
void TypeKeys(const QString& text);
/// Leaves the editor open.
void TypeValue(QWidget& form, const QString& component, const QString& text);
/// Picks from the list that drops down from a cell.
void Choose(QWidget& form, const QString& component, Column column, const QString& text);

} // namespace varnel::test::value_lists
