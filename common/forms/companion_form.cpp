#include "common/forms/companion_form.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace varnel {
namespace {

/// The user who clicks one companion wants that one on top, not the others.
bool IsCompanion(const QWindow* window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [&](const QWidget* widget) {
        return widget->windowHandle() == window && dynamic_cast<const CompanionForm*>(widget) != nullptr;
    });
}

} // namespace

CompanionForm::CompanionForm(const char* name, const QString& caption, QWidget* parent) : Form(name, caption, parent) {
    qApp->installEventFilter(this);
}

bool CompanionForm::eventFilter(QObject* watched, QEvent* event) {
    // A click on a blocked window reaches the program only as that window's focus. Each of these comes after the
    // window manager has restacked, so that raising now puts this window back on top.
    const QEvent::Type type = event->type();
    const bool lifting = type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::Move;
    if (lifting && qobject_cast<QWindow*>(watched) != nullptr && !IsCompanion(static_cast<QWindow*>(watched)) &&
        BesideFormInFront())
        QTimer::singleShot(0, this, [this] {
            if (BesideFormInFront())
                raise();
        });
    return Form::eventFilter(watched, event);
}

bool CompanionForm::BesideFormInFront() const {
    const QWidget* front = QApplication::activeModalWidget();
    return isVisible() && front != nullptr && front != this && front->windowHandle() != nullptr &&
           windowHandle() != nullptr && front->windowHandle()->isAncestorOf(windowHandle());
}

} // namespace varnel
