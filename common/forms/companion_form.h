#pragma once

#include "common/forms/form.h"

namespace varnel {

/// A modeless window that shows something about the form it belongs to, such as a pie or a reaction. That form is its
/// owner, its transient parent, and the window manager keeps it above the owner.
class CompanionForm : public Form {
public:
    CompanionForm(const char* name, const QString& caption, QWidget* parent);

    /// Makes `owner` the form that this one belongs to, and keeps its place on the screen. A modal form lets only its
    /// own windows take input, so this is done for the companions of a form when a modal one opens over it, and undone
    /// when that closes; the window manager then keeps them above the modal form as well.
    void MoveTo(QWidget& owner);
};

} // namespace varnel
