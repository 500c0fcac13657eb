#include "librarian/ui/record_list.h"

#include "common/forms/icons.h"
#include "common/forms/qt_text.h"
#include "librarian/switching.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace varnel {
namespace {

constexpr int IconSize = 20;
constexpr int IconColumnWidth = 36;

struct RowLook {
    QIcon Switch;
    QIcon Properties;
    QColor Background;
    const char* Description;
};

/// Frames the current row instead of filling it, since a row's colour tells its state.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        plain.decorationPosition = QStyleOptionViewItem::Top;
        plain.decorationSize.setHeight(option.rect.height());
        QStyledItemDelegate::paint(painter, plain, index);
        if (!option.state.testFlag(QStyle::State_Selected))
            return;
        const int width = static_cast<const QAbstractScrollArea*>(option.widget)->viewport()->width();
        painter->save();
        painter->setClipRect(option.rect);
        painter->setPen(QPen(option.widget->hasFocus() ? QColor(16, 60, 96) : QColor(Qt::darkGray), 2, Qt::SolidLine,
                             Qt::SquareCap, Qt::MiterJoin));
        painter->drawRect(1, option.rect.top() + 1, width - 3, option.rect.height() - 2);
        painter->restore();
    }
};

} // namespace

class RecordList::Model : public QAbstractTableModel {
public:
    Model(const ManagedTables& tables, TablePart part, QObject* parent)
        : QAbstractTableModel(parent), tables_(tables), part_(part), rows_(tables.Rows(part)) {}

    int RowOf(int line) const { return rows_[line]; }
    QModelIndex NameCell(int row) const { return index(row - rows_.front(), NameColumn); }
    bool IsOn(int line) const {
        return With(line, [](const auto& record) { return record.On; });
    }

    /// Records are only ever added, at the end.
    void Refresh() {
        if (const auto rows = tables_.Rows(part_); rows.size() > rows_.size()) {
            beginInsertRows({}, rowCount({}), static_cast<int>(rows.size()) - 1);
            rows_ = rows;
            endInsertRows();
        }
        if (!rows_.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount({}) - 1, ColumnCount - 1));
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& cell, int role) const override {
        if (role == Qt::BackgroundRole)
            return Look(cell.row()).Background;
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        if (role == Qt::AccessibleDescriptionRole)
            return Look(cell.row()).Description;
        if (cell.column() == NameColumn)
            return role == Qt::DisplayRole ? Name(cell.row()) : QVariant();
        if (role == Qt::DecorationRole)
            return cell.column() == SwitchColumn ? Look(cell.row()).Switch : Look(cell.row()).Properties;
        if (role == Qt::ToolTipRole)
            return QString("<p style='white-space:pre'><b>" + Name(cell.row()).toHtmlEscaped() + ":</b><br>" +
                           Tip(cell) + "</p>");
        return {};
    }

private:
    template <typename Use>
    std::invoke_result_t<Use, ManagedComponent> With(int line, Use use) const {
        return HoldsComponents(part_) ? use(tables_.Components[RowOf(line)]) : use(tables_.Equilibria[RowOf(line)]);
    }

    QString Name(int line) const {
        return With(line, [](const auto& record) { return ToQt(DisplayName(record)); });
    }

    const RowLook& Look(int line) const {
        if (!IsOn(line))
            return off_;
        return With(line, [](const auto& record) { return record.IsModified(); }) ? modified_ : on_;
    }

    QString Tip(const QModelIndex& cell) const {
        const bool isOn = IsOn(cell.row());
        if (cell.column() == PropertiesColumn)
            return isOn ? "Click to view and optionally modify properties"
                        : "Please switch on first (one column to the left) before you can view properties";
        if (const std::string reason = WhyFixed(tables_, part_, RowOf(cell.row())); !reason.empty())
            return ToQt(reason);
        return QString("Click to switch %1 this %2")
            .arg(isOn ? "OFF" : "ON", HoldsComponents(part_) ? "component" : "equilibrium");
    }

    const ManagedTables& tables_;
    TablePart part_;
    std::ranges::iota_view<int, int> rows_;
    RowLook on_{Icon("included"), Icon("properties"), Qt::white, "on"};
    RowLook modified_{Icon("included-modified"), Icon("properties-modified"), ModifiedColour, "on, modified by user"};
    RowLook off_{Icon("excluded"), Icon("properties-gray"), SwitchedOffColour, "off"};
};

RecordList::RecordList(const ManagedTables& tables, TablePart part) : model_(new Model(tables, part, this)) {
    setObjectName(PartName(part));
    setAccessibleName(PartName(part));
    setModel(model_);
    setItemDelegate(new RowDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setMouseTracking(true);
    setIconSize({IconSize, IconSize});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(std::max(IconSize, fontMetrics().height()) + 5);
    horizontalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(IconColumnWidth);
    horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    connect(this, &QTableView::entered, this, [this] { ShowRowTooltip(); });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& cell) {
        const int column = cell.column();
        Use(cell.row(), column);
        if (column == SwitchColumn)
            ShowRowTooltip();
    });
    Refresh();
}

void RecordList::Refresh() {
    model_->Refresh();
    setEnabled(model_->rowCount({}) > 0);
}

void RecordList::GoTo(int row, ScrollHint hint) {
    setCurrentIndex(model_->NameCell(row));
    scrollTo(currentIndex(), hint);
}

QRect RecordList::NameCellOnScreen(int row) const {
    const int line = model_->NameCell(row).row();
    return {viewport()->mapToGlobal(QPoint(0, rowViewportPosition(line))),
            QSize(columnWidth(NameColumn), rowHeight(line))};
}

void RecordList::keyboardSearch(const QString& typed) {
    typingName_.setRemainingTime(QApplication::keyboardInputInterval());
    QTableView::keyboardSearch(typed);
}

QModelIndex RecordList::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    // As in a plain list, Home and End lead to the first and the last record, which a table does only with Ctrl.
    return QTableView::moveCursor(action, Qt::ControlModifier).siblingAtColumn(NameColumn);
}

void RecordList::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Shows which record the keys will work on.
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecordList::keyPressEvent(QKeyEvent* event) {
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool isSwitch = event->key() == Qt::Key_Space && typingName_.hasExpired();
    if (currentIndex().isValid() && (isEnter || isSwitch))
        Use(currentIndex().row(), isEnter ? PropertiesColumn : SwitchColumn);
    else
        QTableView::keyPressEvent(event);
}

void RecordList::Use(int line, int column) {
    // Typing finds a record by the current column's text.
    setCurrentIndex(model_->index(line, NameColumn));
    if (column == SwitchColumn)
        OnSwitch(model_->RowOf(line));
    else if (column == PropertiesColumn && model_->IsOn(line))
        OnProperties(model_->RowOf(line));
}

void RecordList::ShowRowTooltip() {
    const QModelIndex cell = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    QToolTip::showText(QCursor::pos(), cell.data(Qt::ToolTipRole).toString(), viewport(), visualRect(cell));
}

} // namespace varnel
