#pragma once

#include "common/forms/form.h"

#include <optional>

namespace varnel {

/// A modeless window that shows something about the form it belongs to, such as a pie or a reaction. That form is its
/// owner, its transient parent, and the window manager keeps it above the owner.
class CompanionForm : public Form {
public:
    CompanionForm(const char* name, const QString& caption, QWidget* parent);

    /// Makes `owner` the form that this one belongs to, and keeps it on the screen. A modal form lets only its own
    /// windows take input, so this is done for the companions of a form when a modal one opens over it, and undone
    /// when that closes; the window manager then keeps them above the modal form as well. The window still ends with
    /// the widget that it was made for.
    ///
    /// Above the modal form, a companion would hide that form's title bar and close box where it lies across them, so
    /// it moves down to below the title bar, and back to where it was once it belongs to its own form again.
    void MoveTo(QWidget& owner);

private:
    void StepAsideFromTitleBar(const QWidget& owner);
    void StepBack();

    struct Step {
        QPoint From;
        QPoint To;
    };
    std::optional<Step> aside_;
};

} // namespace varnel
