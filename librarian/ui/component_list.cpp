#include "librarian/ui/component_list.h"

#include "common/forms/qt_text.h"

#include <QKeyEvent>

namespace varnel {

ComponentList::ComponentList(const ManagedTables& tables) : tables_(tables) {
    setObjectName("components");
    setAccessibleName("Components");
}

void ComponentList::Offer(const std::vector<int>& rows, const QString& namePart) {
    for (const int row : rows)
        if (const QString name = ToQt(tables_.Components[row].KeyName()); name.contains(namePart, Qt::CaseInsensitive))
            (new QListWidgetItem(name, this))->setData(Qt::UserRole, row);
}

int ComponentList::Chosen() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? NoIndex : selected.front()->data(Qt::UserRole).toInt();
}

void ComponentList::keyPressEvent(QKeyEvent* event) {
    // The first line has the cursor without being chosen, so Down would pass it by, even when it is the only one.
    if (event->key() == Qt::Key_Down && Chosen() == NoIndex)
        setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    else
        QListWidget::keyPressEvent(event);
}

} // namespace varnel
