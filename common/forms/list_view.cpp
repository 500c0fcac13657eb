#include "common/forms/list_view.h"

#include <QHeaderView>
#include <QPainter>

namespace varnel {

ListView::ListView(const QStringList& titles, QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHorizontalScrollMode(ScrollPerPixel);
    header()->setSectionsMovable(false);
    header()->setResizeContentsPrecision(-1);
    if (titles.isEmpty())
        setHeaderHidden(true);
    else
        setHeaderLabels(titles);
}

void ListView::AlignRight(int column) {
    headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

QTreeWidgetItem* ListView::AddRow(const QStringList& cells) {
    auto* row = new QTreeWidgetItem(cells);
    for (int column = 0; column < columnCount(); ++column)
        if ((headerItem()->textAlignment(column) & Qt::AlignRight) != 0)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    addTopLevelItem(row);
    return row;
}

QTreeWidgetItem* ListView::AddRow(const QStringList& cells, const QColor& background) {
    QTreeWidgetItem* row = AddRow(cells);
    for (int column = 0; column < columnCount(); ++column) {
        row->setBackground(column, background);
        row->setForeground(column, QColor(Qt::black));
    }
    return row;
}

void ListView::AutoSizeColumns() {
    constexpr int padding = 12;
    for (int column = 0; column < columnCount(); ++column) {
        const int title = isHeaderHidden() ? 0 : header()->sectionSizeHint(column);
        setColumnWidth(column, std::max(title, sizeHintForColumn(column) + padding));
    }
}

void ListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
    if (!gridLines_)
        return;
    const QRect row = option.rect;
    painter->save();
    painter->setPen(QColor(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))));
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int column = 0; column < columnCount(); ++column) {
        const int right = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
        painter->drawLine(right, row.top(), right, row.bottom());
    }
    painter->restore();
}

} // namespace varnel
