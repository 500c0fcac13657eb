#include "common/forms/selecting_edit.h"

#include <QFocusEvent>

#include <utility>

namespace varnel {

SelectingEdit::SelectingEdit(const char* name) {
    setObjectName(name);
}

void SelectingEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    enteredByClick_ = event->reason() == Qt::MouseFocusReason;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void SelectingEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (std::exchange(enteredByClick_, false))
        selectAll();
}

} // namespace varnel
