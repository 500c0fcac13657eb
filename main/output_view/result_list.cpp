#include "main/output_view/result_list.h"

#include "common/forms/icons.h"
#include "common/forms/qt_text.h"

#include <QKeyEvent>
#include <QPainter>

namespace varnel {
namespace {

constexpr QSize ArrowSize(24, 16);

void OpenEquilibrium(const QModelIndex& firstCell) {
    if (const auto open = firstCell.data(Qt::UserRole).value<std::function<void()>>())
        open();
}

} // namespace

ResultList::ResultList(const char* name, const QStringList& titles) : ListView(titles) {
    setObjectName(name);
    setIconSize(ArrowSize);
    connect(this, &ResultList::clicked, this, OpenEquilibrium);
}

QTreeWidgetItem* ResultList::AddCells(const ResultCells& cells, const QColor& background) {
    QStringList texts;
    for (const ResultCell& cell : cells)
        texts.append(ToQt(cell.Text));
    return AddRow(texts, background);
}

void ResultList::LinkToEquilibrium(QTreeWidgetItem& row, std::function<void()> open) {
    row.setIcon(0, Icon("eq-arrows").pixmap(ArrowSize));
    row.setData(0, Qt::UserRole, QVariant::fromValue(std::move(open)));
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

void ResultList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    ListView::drawRow(painter, option, index);
    const QColor grid(0, 0, 0, 28);
    const QRect row = option.rect;
    painter->fillRect(0, row.bottom(), viewport()->width(), 1, grid);
    for (int column = 1; column < columnCount(); ++column)
        painter->fillRect(columnViewportPosition(column) - 1, row.top(), 1, row.height() - 1, grid);
}

} // namespace varnel
