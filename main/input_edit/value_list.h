#pragma once

#include "main/input_edit/working_copy.h"

#include <QElapsedTimer>
#include <QTableWidget>

namespace varnel {

/// The input values of the components of one type, edited in place. A click, Enter, F2 or the space bar opens the
/// editor of a cell; a digit starts a new value, and letters find a name. A digit that goes on with a name being typed
/// (the 4 of SO4) finds that name instead.
class ValueList : public QTableWidget {
public:
    ValueList(const char* name, WorkingCopy& copy, ComponentType type);

    /// Shows the rows anew, in the order and the units of the display settings.
    void Refresh();
    /// Takes over what has been typed in an open editor.
    void CloseInPlaceEditor();

    void keyboardSearch(const QString& search) override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Delegate;
    enum Column { NameColumn, ValueColumn, UnitColumn, TypeColumn };

    struct Choice {
        QString Text;
        std::function<void()> Apply;
    };

    void SortRows();
    void ShowRow(int row);
    void FitColumns();

    void OpenEditor(int row, int column);
    void OpenValueEdit(int row);
    void CommitValueEdit(int row, const QString& typed);
    void OpenUnitChoice(int row);
    void OpenInputTypeChoice(int row);
    void DropDown(int row, Column column, const std::vector<Choice>& choices);
    QWidget* OpenValueEditor() const;
    bool ContinuesSearch(const QString& typed) const;

    WorkingCopy& copy_;
    ComponentType type_;
    std::vector<int> componentOfRow_;
    int naturalWidth_ = 0;
    QString search_; ///< the name typed so far
    QElapsedTimer sinceSearch_;
};

} // namespace varnel
