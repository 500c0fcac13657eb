#pragma once

#include "librarian/tables.h"

#include <QListWidget>

namespace varnel {

/// Components to choose one from.
class ComponentList : public QListWidget {
public:
    explicit ComponentList(const ManagedTables& tables);

    /// Appends those of the rows whose name holds `namePart`, in any case.
    void Offer(const std::vector<int>& rows, const QString& namePart = {});
    /// The selected component's row, or NoIndex.
    int Chosen() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const ManagedTables& tables_;
};

} // namespace varnel
