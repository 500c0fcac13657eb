#pragma once

#include "common/forms/list_view.h"
#include "main/results/result_cell.h"

#include <functional>

namespace varnel {

/// A table of result cells with grid lines, in which a row can lead to its equilibrium.
class ResultList : public ListView {
public:
    ResultList(const char* name, const QStringList& titles);

    QTreeWidgetItem* AddCells(const ResultCells& cells, const QColor& background = Qt::white);
    /// Fits the columns to their cells, but does not let a long text push the later ones out of sight.
    void FitColumns();
    /// Marks a row with the double arrow; a click on its first cell, or Enter, then calls `open`.
    static void LinkToEquilibrium(QTreeWidgetItem& row, const std::function<void()>& open);
    /// Lines the name of a row without an equilibrium up with those that have one.
    static void Indent(QTreeWidgetItem& row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace varnel
