#include "common/forms/companion_form.h"

namespace varnel {

CompanionForm::CompanionForm(const char* name, const QString& caption, QWidget* parent) : Form(name, caption, parent) {}

void CompanionForm::MoveTo(QWidget& owner) {
    if (parentWidget() == &owner)
        return;
    // The window system learns of a new owner only as the window is put on the screen again.
    const QPoint place = pos();
    const bool shown = isVisible();
    setParent(&owner, windowFlags());
    move(place);
    if (shown)
        ShowModelessInactive();
}

} // namespace varnel
