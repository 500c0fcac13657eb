#include "main/titration/ui/concentration_table.h"

#include "common/forms/controls.h"
#include "common/forms/qt_text.h"

namespace varnel {
namespace {

constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

QLabel* MakeFinalLabel(int row) {
    QLabel* label = MakeLabel(UnknownFinalValue);
    label->setObjectName(QString("final%1").arg(row + 1));
    label->setAlignment(Right);
    label->setIndent(4);
    return label;
}

} // namespace

ConcentrationTable::ConcentrationTable(int rows, const std::function<void()>& onChange)
    : final_(new TitrValueEdit("final", onChange)) {
    for (int row = 0; row < rows; ++row)
        rows_.push_back({MakeLabel("Name:"), new TitrValueEdit(("initial" + std::to_string(row + 1)).c_str(), onChange),
                         row == 0 ? static_cast<QWidget*>(final_) : MakeFinalLabel(row)});
}

void ConcentrationTable::AddTo(QGridLayout& grid) {
    grid.addWidget(headings_[0], 0, 1, Right);
    grid.addWidget(headings_[1], 0, 2, Right);
    for (int line = 1; const TableRow& row : rows_) {
        for (int column = 0; QWidget * cell : std::initializer_list<QWidget*>{row.Name, row.Initial, row.Final}) {
            cell->setEnabled(cell == row.Name);
            KeepPlaceWhenHidden(cell);
            grid.addWidget(cell, line, column++);
        }
        ++line;
    }
    grid.addWidget(mark_, 1, 3);
}

void ConcentrationTable::SetComponent(int row, const std::string& name, long double value) {
    const auto& [caption, initial, final] = rows_[row];
    caption->setText(ToQt(name));
    initial->setEnabled(true);
    final->setEnabled(true);
    initial->setText(TitrValueText(value));
}

void ConcentrationTable::ShowRows(int count) {
    for (int row = 0; row < std::ssize(rows_); ++row) {
        rows_[row].Name->setVisible(row < count);
        rows_[row].Initial->setVisible(row < count);
        rows_[row].Final->setVisible(row < count);
    }
}

void ConcentrationTable::EnableCaptions(bool enabled) {
    for (QLabel* heading : headings_)
        heading->setEnabled(enabled);
    for (const TableRow& row : rows_)
        row.Name->setEnabled(enabled);
}

std::vector<TitrIndepVar> ConcentrationTable::WithValues(std::vector<TitrIndepVar> variables,
                                                         const RouteFields& route) const {
    static_cast<Series&>(variables.front()) = route.Between(*rows_.front().Initial, *final_);
    for (std::size_t row = 1; row < variables.size(); ++row)
        variables[row].InitialValue = rows_[row].Initial->Value();
    return variables;
}

void ConcentrationTable::ShowFinalValue(int row, const QString& text) {
    static_cast<QLabel*>(rows_[row].Final)->setText(text);
}

} // namespace varnel
