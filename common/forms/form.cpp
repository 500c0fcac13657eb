#include "common/forms/form.h"

#include "common/forms/help_viewer.h"

#include <QKeyEvent>
#include <QScreen>

namespace varnel {

Form::Form(const char* name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
}

int Form::RunModal() {
    return exec();
}

void Form::ShowModeless() {
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    activateWindow(); // beside a modal parent it would not get the keys otherwise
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
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && helpContext_ != 0)
        ShowHelp();
    else
        QDialog::keyPressEvent(event);
}

} // namespace varnel
