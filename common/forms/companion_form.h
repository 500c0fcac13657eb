#pragma once

#include "common/forms/form.h"

namespace varnel {

/// A modeless window that shows something about the modal form in front, such as a pie or a reaction, and that stays
/// in front of that form. The window manager lifts a modal form over the modeless windows beside it when the form or a
/// window that it blocks is clicked or gets the focus, or when the form opens; this window then rises again above it.
/// It only does so while it takes input beside that form: as its child, or lent to it as a transient window.
class CompanionForm : public Form {
public:
    CompanionForm(const char* name, const QString& caption, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BesideFormInFront() const;
};

} // namespace varnel
