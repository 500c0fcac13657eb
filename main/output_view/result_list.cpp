#include "main/output_view/result_list.h"

#include "common/forms/icons.h"
#include "common/forms/qt_text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace varnel {
namespace {

constexpr QSize ArrowSize(24, 16);
/// A text of more characters may be cut short, and so has a tooltip.
constexpr int LongText = 60;

/// Gives every cell some air and a grid line on two sides.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // AutoSizeColumns leaves room for the padding at the sides.
        const int width = QStyledItemDelegate::sizeHint(option, index).width();
        return {width, std::max(option.fontMetrics.height(), ArrowSize.height()) + Padding};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle& style = *option.widget->style();
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, option.widget);
        cell.rect.adjust(Padding, 0, -Padding, 0);
        style.drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

        const QColor grid(0, 0, 0, 28);
        const QRect& box = option.rect;
        painter->fillRect(box.left(), box.bottom(), box.width(), 1, grid);
        painter->fillRect(box.right(), box.top(), 1, box.height() - 1, grid);
    }

private:
    static constexpr int Padding = 4;
};

void OpenEquilibrium(const QModelIndex& firstCell) {
    if (const auto open = firstCell.data(Qt::UserRole).value<std::function<void()>>())
        open();
}

} // namespace

ResultList::ResultList(const char* name, const QStringList& titles) : ListView(titles) {
    setObjectName(name);
    setIconSize(ArrowSize);
    setItemDelegate(new GridDelegate(this));
    header()->setStretchLastSection(false);
    header()->setStyleSheet("QHeaderView::section { padding: 2px 5px; }");
    connect(this, &ResultList::clicked, this, OpenEquilibrium);
}

QTreeWidgetItem* ResultList::AddCells(const ResultCells& cells, const QColor& background) {
    QStringList texts;
    for (const ResultCell& cell : cells)
        texts.append(ToQt(cell.Text).replace('\n', ' '));
    QTreeWidgetItem* row = AddRow(texts, background);
    for (int column = 0; column < texts.size(); ++column)
        if (texts[column].size() > LongText)
            row->setToolTip(column, Qt::convertFromPlainText(ToQt(cells[column].Text), Qt::WhiteSpaceNormal));
    return row;
}

void ResultList::FitColumns() {
    AutoSizeColumns();
    for (int column = 0; column + 1 < columnCount(); ++column)
        setColumnWidth(column, std::min(columnWidth(column), LongText * fontMetrics().averageCharWidth()));
}

void ResultList::LinkToEquilibrium(QTreeWidgetItem& row, const std::function<void()>& open) {
    row.setIcon(0, Icon("eq-arrows").pixmap(ArrowSize));
    row.setData(0, Qt::UserRole, QVariant::fromValue(open));
}

void ResultList::Indent(QTreeWidgetItem& row) {
    QPixmap blank = Icon("eq-arrows").pixmap(ArrowSize);
    blank.fill(Qt::transparent);
    row.setIcon(0, blank);
}

void ResultList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OpenEquilibrium(currentIndex().siblingAtColumn(0));
    else
        ListView::keyPressEvent(event);
}

} // namespace varnel
