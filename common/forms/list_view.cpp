#include "common/forms/list_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace varnel {
namespace {

constexpr int GridLine = 1; // pixels, at the foot of each row

/// Draws each cell above the grid line at its row's foot, in a row as tall as the font's line spacing and a margin.
/// The item views make a row only as tall as the text's ascent and descent, and the line would then cover the
/// lowest pixels of the text: the underscore, and the tails of g, p and y.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QFontMetrics& metrics = cell.fontMetrics;
        const int margin = std::max(1, metrics.height() / 8); // above and below the text
        size.setHeight(std::max(size.height(), metrics.lineSpacing() + 2 * margin) + GridLine);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell(option);
        cell.rect.setBottom(cell.rect.bottom() - GridLine);
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

} // namespace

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

void ListView::ShowGridLines() {
    gridLines_ = true;
    setItemDelegate(new GridCellDelegate(this));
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
