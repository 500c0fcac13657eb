#pragma once

#include <QTreeWidget>

namespace varnel {

/// A flat list with columns, in which whole rows are selected.
class ListView : public QTreeWidget {
public:
    /// Without titles the list has one column and no header.
    explicit ListView(const QStringList& titles = {}, QWidget* parent = nullptr);

    /// Aligns a column's title and the rows added from now on to the right, as numbers want.
    void AlignRight(int column);
    QTreeWidgetItem* AddRow(const QStringList& cells);
    /// A row with a background of its own, and dark text on it whatever the theme.
    QTreeWidgetItem* AddRow(const QStringList& cells, const QColor& background);
    /// Makes every column as wide as its title and its widest cell.
    void AutoSizeColumns();
    /// Lines between the rows and between the columns. The rows grow by the line and a little room above it, so that
    /// descenders and underscores stay in sight.
    void ShowGridLines();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool gridLines_ = false;
};

} // namespace varnel
