#include "main/input_edit/value_list.h"

#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"
#include "main/input_edit/input_notation.h"
#include "main/input_edit/number_edit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace varnel {
namespace {

constexpr int ArrowWidth = 14;
constexpr int CellPadding = 10;

constexpr std::array OfferedTypes{InputType::Total, InputType::FreeConcentration, InputType::FreeActivity};

QString GetInputTypeText(InputType type) {
    constexpr std::array texts{"total concentration", "free concentration", "free activity", "total concentration"};
    return type <= InputType::Total ? texts[static_cast<std::size_t>(type)] : "";
}

/// The display settings with each of the units that a list offers.
std::vector<InputDisplaySettings> OfferedUnits(ComponentType type, const InputDisplaySettings& display) {
    std::vector<InputDisplaySettings> offered;
    for (const InputPrefix prefix : {InputPrefix::None, InputPrefix::Milli, InputPrefix::Micro, InputPrefix::Nano}) {
        for (const InputUnits units : {InputUnits::Molar, InputUnits::GramsPerLitre}) {
            if (type == ComponentType::Gas && units != display.InpUnits)
                continue;
            offered.push_back(display);
            offered.back().InpOrder = prefix;
            offered.back().InpUnits = units;
        }
    }
    return offered;
}

std::string_view SortKey(std::string_view name) {
    name = Trim(name);
    return name.substr(name.starts_with('(') ? 1 : 0);
}

bool StartsNumber(const QString& text) {
    return text.size() == 1 && (text[0].isDigit() || QString("+-.,").contains(text));
}

} // namespace

/// Edits the values, and marks the cells that drop down with an arrow.
class ValueList::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ValueList& list) : QStyledItemDelegate(&list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new NumberField("valueEdit");
        edit->setParent(parent);
        return edit;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        list_.CommitValueEdit(index.row(), static_cast<QLineEdit*>(editor)->text());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() < UnitColumn)
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem text = option;
        text.rect.adjust(0, 0, -ArrowWidth, 0);
        QStyledItemDelegate::paint(painter, text, index);

        QStyleOptionViewItem arrow = option;
        arrow.rect.setLeft(text.rect.right() + 1);
        list_.style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &arrow, painter, &list_);
        if (option.state.testFlag(QStyle::State_Selected))
            arrow.palette.setBrush(QPalette::WindowText, option.palette.highlightedText());
        list_.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, &list_);
    }

private:
    ValueList& list_;
};

ValueList::ValueList(const char* name, WorkingCopy& copy, ComponentType type) : copy_(copy), type_(type) {
    const IndexRange components = copy.Chemistry.ComponentRange(type);
    componentOfRow_.assign(components.begin(), components.end());
    QStringList titles{"Name", type == ComponentType::Gas ? "Partial pressure" : "Concentration", "Unit"};
    if (type == ComponentType::Cation || type == ComponentType::Ligand)
        titles << "Type of input value";

    setObjectName(name);
    setRowCount(static_cast<int>(componentOfRow_.size()));
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    for (int column = 0; column < columnCount(); ++column) {
        const Qt::Alignment alignment = Qt::AlignVCenter | (column == NameColumn ? Qt::AlignLeft : Qt::AlignRight);
        horizontalHeaderItem(column)->setTextAlignment(alignment);
        for (int row = 0; row < rowCount(); ++row) {
            setItem(row, column, new QTableWidgetItem);
            item(row, column)->setTextAlignment(alignment);
            item(row, column)->setFlags(item(row, column)->flags().setFlag(Qt::ItemIsEditable, column == ValueColumn));
        }
    }
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setItemDelegate(new Delegate(*this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    Refresh();
    setCurrentCell(0, ValueColumn, QItemSelectionModel::NoUpdate);
}

void ValueList::Refresh() {
    CloseInPlaceEditor();
    SortRows();
    for (int row = 0; row < rowCount(); ++row)
        ShowRow(row);
    FitColumns();
}

/// No use is counted, so "most often used" leaves the rows as they stand.
void ValueList::SortRows() {
    const bool sortable = type_ == ComponentType::Cation || type_ == ComponentType::Ligand;
    if (!sortable || copy_.Display.EditInputSort1 == InputSortOrder::MostUsed)
        return;
    std::ranges::sort(componentOfRow_);
    if (copy_.Display.EditInputSort1 == InputSortOrder::Name)
        std::ranges::stable_sort(componentOfRow_, {},
                                 [&](int component) { return SortKey(copy_.Chemistry.Components[component].Name); });
}

void ValueList::ShowRow(int row) {
    const Component& component = copy_.Chemistry.Components[componentOfRow_[row]];
    const ComponentInput& input = copy_.Input.Components[componentOfRow_[row]];
    const std::array texts{ToQt(component.Name),
                           ScientificText(input.Value * DisplayFactor(component, copy_.Display), copy_.Display),
                           GetInputUnitText(type_, copy_.Display), GetInputTypeText(input.Type)};
    for (int column = 0; column < columnCount(); ++column)
        item(row, column)->setText(texts[column]);
    // The few components that a water holds stand out from the many that it does not.
    QFont emphasis = font();
    emphasis.setBold(input.Value != 0);
    item(row, NameColumn)->setFont(emphasis);
    item(row, ValueColumn)->setFont(emphasis);
}

/// Each column has room for whatever it may come to show, and the names take what is left.
void ValueList::FitColumns() {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    std::array widths{0, boldMetrics.horizontalAdvance(ScientificText(-1, copy_.Display)), 0, 0};
    for (int row = 0; row < rowCount(); ++row)
        widths[NameColumn] = std::max(widths[NameColumn], boldMetrics.horizontalAdvance(item(row, NameColumn)->text()));
    widths[UnitColumn] = fontMetrics().horizontalAdvance(type_ == ComponentType::Gas ? "m-atm" : "mg/L") + ArrowWidth;
    widths[TypeColumn] = fontMetrics().horizontalAdvance(GetInputTypeText(InputType::Total)) + ArrowWidth;

    naturalWidth_ = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column) {
        const int width = std::max(widths[column] + CellPadding, horizontalHeader()->sectionSizeHint(column));
        setColumnWidth(column, width);
        naturalWidth_ += width;
    }
    updateGeometry();
}

QSize ValueList::sizeHint() const {
    constexpr int fewestRows = 3;
    return {naturalWidth_,
            horizontalHeader()->sizeHint().height() + fewestRows * verticalHeader()->defaultSectionSize()};
}

/// The longest names lose a few letters before the window starts to scroll.
QSize ValueList::minimumSizeHint() const {
    return sizeHint() - QSize(2 * fontMetrics().averageCharWidth(), 0);
}

void ValueList::keyboardSearch(const QString& search) {
    // As the view itself does, a pause starts a new name.
    if (!sinceSearch_.isValid() || sinceSearch_.hasExpired(QApplication::keyboardInputInterval()))
        search_.clear();
    search_ += search;
    sinceSearch_.start();
    // The search runs down the current column.
    const int column = currentColumn();
    setCurrentCell(currentRow(), NameColumn);
    QTableWidget::keyboardSearch(search);
    setCurrentCell(currentRow(), column);
}

void ValueList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool canOpen = state() != EditingState && currentRow() >= 0;
    if (canOpen && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2 || key == Qt::Key_Space)) {
        OpenEditor(currentRow(), currentColumn());
    } else if (canOpen && StartsNumber(event->text()) && !ContinuesSearch(event->text())) {
        OpenValueEdit(currentRow());
        if (QWidget* editor = OpenValueEditor())
            QApplication::sendEvent(editor, event);
    } else {
        QTableWidget::keyPressEvent(event);
    }
}

void ValueList::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QPoint place = event->position().toPoint();
    if (event->button() != Qt::LeftButton || rowCount() == 0 || !viewport()->rect().contains(place))
        return;
    if (const QModelIndex cell = indexAt(place); cell.isValid())
        OpenEditor(cell.row(), cell.column());
    else
        OpenValueEdit(rowAt(place.y()) < 0 ? rowCount() - 1 : rowAt(place.y()));
}

bool ValueList::ContinuesSearch(const QString& typed) const {
    if (search_.isEmpty() || !sinceSearch_.isValid() || sinceSearch_.hasExpired(QApplication::keyboardInputInterval()))
        return false;
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, NameColumn)->text().startsWith(search_ + typed, Qt::CaseInsensitive))
            return true;
    return false;
}

QWidget* ValueList::OpenValueEditor() const {
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

void ValueList::CloseInPlaceEditor() {
    if (QWidget* editor = OpenValueEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ValueList::OpenEditor(int row, int column) {
    CloseInPlaceEditor();
    if (column == UnitColumn)
        OpenUnitChoice(row);
    else if (column == TypeColumn)
        OpenInputTypeChoice(row);
    else
        OpenValueEdit(row);
}

void ValueList::OpenValueEdit(int row) {
    setCurrentCell(row, ValueColumn);
    const Component& component = copy_.Chemistry.Components[componentOfRow_[row]];
    if (DisplayFactor(component, copy_.Display) > 0)
        editItem(currentItem());
    else
        ShowMessage(window(), {MessageIcon::Warning, "Not possible",
                               component.Name + " has no molecular weight, so it can not be entered in g/L." + Crlf +
                                   "Choose a unit in mol/L, or give it a molecular weight in the database manager."});
}

void ValueList::CommitValueEdit(int row, const QString& typed) {
    QTableWidgetItem* cell = item(row, ValueColumn);
    const int component = componentOfRow_[row];
    const long double perMolar = DisplayFactor(copy_.Chemistry.Components[component], copy_.Display);
    const auto fits = [perMolar](long double shown) {
        return std::isfinite(shown) && FitsIn<long double>(shown / perMolar);
    };
    if (const auto refusal = RefusalOf(typed, copy_.Chemistry.Components[component].Name, fits))
        return copy_.OnRefused(*refusal, [this, row] {
            setFocus();
            setCurrentCell(row, ValueColumn);
        });
    // The cell is rounded: the same number again must not cost the value its other digits.
    if (TypedNumber(typed) == TypedNumber(cell->text()))
        return;
    copy_.Input.Components[component].Value = TypedNumber(typed) / perMolar;
    ShowRow(row);
    // Of a text that is not wholly a number, show what was understood.
    if (TypedWholeNumber(typed))
        cell->setText(typed);
}

void ValueList::OpenUnitChoice(int row) {
    std::vector<Choice> choices;
    for (const InputDisplaySettings& offered : OfferedUnits(type_, copy_.Display))
        choices.push_back({GetInputUnitText(type_, offered), [this, offered] { copy_.OnUnitChosen(offered, type_); }});
    DropDown(row, UnitColumn, choices);
}

void ValueList::OpenInputTypeChoice(int row) {
    const int component = componentOfRow_[row];
    if (component == copy_.Chemistry.IndexOfOH)
        return ShowMessage(window(), {MessageIcon::Information, "Not possible",
                                      "For " + copy_.Chemistry.Components[component].Name +
                                          ", you can only apply total concentration, for pH-calculations. For Help, "
                                          "click the Help-button."});
    std::vector<Choice> choices;
    choices.reserve(OfferedTypes.size());
    for (const InputType type : OfferedTypes)
        choices.push_back({GetInputTypeText(type), [=, this] {
                               copy_.Input.Components[component].Type = type;
                               item(row, TypeColumn)->setText(GetInputTypeText(type));
                           }});
    DropDown(row, TypeColumn, choices);
}

void ValueList::DropDown(int row, Column column, const std::vector<Choice>& choices) {
    const QRect cell = visualItemRect(item(row, column));
    auto* list = new QMenu(this);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setMinimumWidth(cell.width());
    QAction* present = nullptr;
    for (const Choice& choice : choices) {
        QAction* action = list->addAction(choice.Text, this, choice.Apply);
        if (choice.Text == item(row, column)->text())
            present = action;
    }
    list->popup(viewport()->mapToGlobal(cell.bottomLeft()));
    list->setActiveAction(present);
}

} // namespace varnel
