#include "common/forms/form.h"

#include "common/forms/help_viewer.h"
#include "common/forms/window_hints.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace varnel {
namespace {

/// The checked one of the radio buttons that exclude each other; null when none is.
QAbstractButton* CheckedAmongPeers(const QRadioButton& button) {
    if (button.group() != nullptr)
        return button.group()->checkedButton();
    for (QRadioButton* peer : button.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (peer->group() == nullptr && peer->isChecked())
            return peer;
    return nullptr;
}

/// Whether a window had the keyboard as it left the screen. Qt takes the keyboard from a window as it hides it, once it
/// has marked it as hidden; the window system says only later which window has the keyboard now.
class KeyboardOnHiding : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate)
            Had = static_cast<QWidget*>(watched)->isHidden();
        return false;
    }

    bool Had = false;
};

} // namespace

int RunModalDialog(QDialog& dialog) {
    KeyboardOnHiding watch;
    dialog.installEventFilter(&watch);
    const int result = dialog.exec();
    dialog.removeEventFilter(&watch);
    if (watch.Had && dialog.parentWidget() != nullptr)
        dialog.parentWidget()->window()->activateWindow();
    return result;
}

Form::Form(const char* name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
}

int Form::RunModal() {
    if (parentWidget() != nullptr)
        setWindowModality(Qt::WindowModal); // blocks only the windows it stands on
    return RunModalDialog(*this);
}

void Form::ShowModeless() {
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    activateWindow(); // beside a modal parent it would not get the keys otherwise
}

void Form::ShowModelessInactive() {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget* keeper =
        parentWidget() != nullptr && parentWidget()->isActiveWindow() ? parentWidget()->window() : nullptr;
    show();
    // A window manager may give the keyboard to a window that belongs to the active one as it appears, whatever the
    // window asks (IceWM does), so the parent asks for it back.
    if (keeper != nullptr)
        keeper->activateWindow();
}

void Form::SetPreferredSize(int width, int height) {
    constexpr QSize windowFrame(16, 48);
    resize(QSize(width, height).expandedTo(minimumSizeHint()).boundedTo(screen()->availableSize() - windowFrame));
}

void Form::RemoveCloseBox() {
    closable_ = false;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void Form::AllowMaximize() {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

void Form::ShowHelp() {
    ShowHelpContext(this, helpContext_);
}

void Form::reject() {
    if (closable_)
        QDialog::reject();
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt centres a tall window without regard to its title bar, which would end up above the screen.
    constexpr int titleBar = 32;
    const int highest = screen()->availableGeometry().top() + titleBar;
    if (!event->spontaneous() && geometry().top() < highest)
        setGeometry(geometry().x(), highest, width(), height());
    // The window is put on the screen after this event; the hint can only be cleared then.
    if (!event->spontaneous() && isModal())
        QTimer::singleShot(0, this, [this] {
            if (windowHandle() != nullptr)
                ClearModalHint(*windowHandle());
        });
}

bool Form::focusNextPrevChild(bool next) {
    const QWidget* left = focusWidget();
    const bool moved = QDialog::focusNextPrevChild(next);
    // Qt stops at a group's first radio button, where the arrow keys would start from a choice that was not made.
    if (const auto* reached = qobject_cast<QRadioButton*>(focusWidget()))
        if (QAbstractButton* checked = CheckedAmongPeers(*reached); checked != nullptr && checked != left)
            checked->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return moved;
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && helpContext_ != 0)
        ShowHelp();
    else
        QDialog::keyPressEvent(event);
}

} // namespace varnel
