#include "common/forms/companion_form.h"

#include "common/forms/application.h"
#include "common/forms/window_hints.h"

#include <QPointer>
#include <QWindow>

namespace varnel {

CompanionForm::CompanionForm(const char* name, const QString& caption, QWidget* parent) : Form(name, caption, parent) {}

void CompanionForm::MoveTo(QWidget& owner) {
    // The owner is the transient parent of the window; the parent widget, with which the window ends, stays. Qt takes
    // the owner to tell which windows a modal form blocks, and hands it to the window system when it shows a window;
    // one on the screen already has to be told. A window that is not shown yet is made now. That marks it native,
    // which leaves its siblings as they are only because the application asks for that (see Application): native
    // siblings left the keys with a window that a modal form blocks under Mutter.
    winId();
    QWindow& window = *windowHandle();
    QWindow& ownerWindow = *owner.window()->windowHandle();
    if (window.transientParent() == &ownerWindow)
        return;
    window.setTransientParent(&ownerWindow);
    if (!isVisible())
        return;
    SetOwnerHint(window, ownerWindow);
    // IceWM takes the new owner, but restacks the window above it only when it is next lifted.
    LiftAboveOwner(window, ownerWindow);
    if (&owner == parentWidget()) {
        StepBack();
        return;
    }
    // An owner that has only just been shown lies where the program asked for it, and not yet where the window manager
    // puts it, which may differ by a title bar's height (IceWM).
    WhenFramed(ownerWindow, this, [this, owner = QPointer<const QWidget>(&owner), &ownerWindow] {
        if (owner && windowHandle()->transientParent() == &ownerWindow)
            StepAsideFromTitleBar(*owner);
    });
}

void CompanionForm::StepAsideFromTitleBar(const QWidget& owner) {
    // The owner has only just been put on the screen, and its frame may not be known yet; this window's frame is, and
    // the window manager gives both the same. A window's position is that of its frame.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    const QRect client = owner.geometry();
    const QRect titleBar(client.left() - frame.left(), client.top() - frame.top(),
                         client.width() + frame.left() + frame.right(), frame.top());
    if (!frameGeometry().intersects(titleBar))
        return;
    aside_ = Step{.From = pos(), .To = QPoint(pos().x(), client.top())};
    move(aside_->To);
}

void CompanionForm::StepBack() {
    // A window that the user has moved meanwhile stays where the user put it.
    if (aside_ && pos() == aside_->To)
        move(aside_->From);
    aside_.reset();
}

} // namespace varnel
