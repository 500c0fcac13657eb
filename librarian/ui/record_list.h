#pragma once

#include "librarian/tables.h"

#include <QDeadlineTimer>
#include <QTableView>

#include <functional>

namespace varnel {

inline constexpr QColor SwitchedOffColour(192, 192, 192);
inline constexpr QColor ModifiedColour(68, 167, 249);

/// One part of the tables: for each record its name, its switch and the way to its properties. Space works the switch
/// of the current record and Enter opens its properties. Every `row` is a row of the tables, not of the list.
class RecordList : public QTableView {
public:
    enum Column { NameColumn, SwitchColumn, PropertiesColumn, ColumnCount };

    RecordList(const ManagedTables& tables, TablePart part);

    std::function<void(int row)> OnSwitch;
    /// Called only for a record that is switched on.
    std::function<void(int row)> OnProperties;

    /// After any change of the tables.
    void Refresh();
    void GoTo(int row, ScrollHint hint);
    QRect NameCellOnScreen(int row) const;

    void keyboardSearch(const QString& typed) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;

    void Use(int line, int column);
    void ShowRowTooltip();

    Model* model_;
    QDeadlineTimer typingName_; ///< until it expires, Space is part of a name that is being typed
};

} // namespace varnel
