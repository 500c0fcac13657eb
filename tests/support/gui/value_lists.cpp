#include "tests/support/gui/value_lists.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace varnel::test::value_lists {

QTableWidgetItem& Cell(QWidget& form, const QString& component, Column column) {
    for (QTableWidget* list : form.findChildren<QTableWidget*>())
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, Name)->text() == component)
                return *list->item(row, column);
    throw std::runtime_error("no row " + component.toStdString());
}

void ClickCell(QWidget& form, const QString& component, Column column) {
    QTableWidgetItem& cell = Cell(form, component, column);
    QTableWidget& list = *cell.tableWidget();
    list.scrollToItem(&cell);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(&cell).center());
}

void TypeKeys(const QString& text) {
    for (const QChar key : text)
        QTest::keyClicks(QApplication::focusWidget(), key);
}

void TypeValue(QWidget& form, const QString& component, const QString& text) {
    ClickCell(form, component, Value);
    TypeKeys(text);
}

void Choose(QWidget& form, const QString& component, Column column, const QString& text) {
    ClickCell(form, component, column);
    if (auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* choice : list->actions())
            if (choice->text() == text)
                return QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(choice).center());
    throw std::runtime_error("no choice " + text.toStdString());
}

} // namespace varnel::test::value_lists
