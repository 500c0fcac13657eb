#include "common/forms/application.h"

#include "common/forms/icons.h"
#include "common/forms/qt_text.h"
#include "common/forms/window_hints.h"
#include "common/platform/folders.h"
#include "common/platform/process.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProxyStyle>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <iostream>
#include <set>

namespace varnel {
namespace {

/// Fusion, without its stock pictures on OK and Cancel, which do not go with the suite's icons.
class SuiteStyle : public QProxyStyle {
public:
    SuiteStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 0 : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

/// Drops what the user does to any window, for its lifetime.
class InputBlocker : public QObject {
public:
    InputBlocker() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Close:
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }
};

/// Some window managers give the keyboard to a window that a modal form blocks when it is clicked, where no key then
/// does anything. The keyboard goes back to the form in front, with one request however many of the window's widgets
/// Qt tells of the activation.
class ModalFocusKeeper : public QObject {
public:
    explicit ModalFocusKeeper(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::WindowBlocked:
            if (blocked_.insert(watched).second)
                connect(watched, &QObject::destroyed, this, [this](QObject* gone) { blocked_.erase(gone); });
            break;
        case QEvent::WindowUnblocked:
            if (blocked_.erase(watched) != 0)
                disconnect(watched, &QObject::destroyed, this, nullptr);
            break;
        case QEvent::WindowActivate:
            if (QWidget* modal = QApplication::activeModalWidget();
                modal != nullptr && blocked_.contains(watched) && modal != asking_) {
                asking_ = modal;
                QTimer::singleShot(0, modal, [this, modal] {
                    asking_ = nullptr;
                    if (QWindow* window = modal->windowHandle())
                        ActivateForUser(*window);
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::set<const QObject*> blocked_;
    QPointer<QWidget> asking_; ///< the form for which a request is on its way
};

/// Qt aborts when it cannot reach the display, as after a lost remote login.
void ExitInsteadOfAborting(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    if (type != QtFatalMsg) {
        std::cerr << text.toStdString() << '\n';
        return;
    }
    std::cerr << "This program needs a display to show its window, and could not reach one.\n";
    std::_Exit(EXIT_FAILURE);
}

} // namespace

Application::Application(const char* programName, Path programFolder, const char* iconName)
    : NoArguments(programName), QApplication(Count, Values.data()), programFolder_(std::move(programFolder)) {
    qInstallMessageHandler(nullptr); // the display was reached
    setOrganizationName("Varnel Atlas");
    // Qt's own settings, such as the file dialogs' recent folders, stay with the user's other files of the suite.
    if (const Path userFolder = Folders::OfThisProgram().UserFolder; !userFolder.empty())
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, PathText(userFolder));
    setStyle(new SuiteStyle);
    setWindowIcon(Icon(iconName));
    // Dialogs come and go before a main window is shown, so a program says itself when it ends.
    setQuitOnLastWindowClosed(false);
    // A window whose X id is asked for (a companion that changes owner, a form that belongs to another program's
    // window) is made native; without this Qt would make every widget beside it in its parent native too.
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    installEventFilter(new ModalFocusKeeper(this));
}

Application::~Application() {
    // The manual's window has no parent to end with, and holds a temporary folder.
    for (QWidget* window : topLevelWidgets())
        if (window->testAttribute(Qt::WA_DeleteOnClose))
            window->deleteLater();
    sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Path Application::HelpFile() {
    return FindFileIgnoringCase(dynamic_cast<Application&>(*instance()).programFolder_, "VARNEL2.qch");
}

bool RequireDisplay(const char* programName) {
    if (HasDisplay()) {
        qInstallMessageHandler(ExitInsteadOfAborting);
        return true;
    }
    std::cerr << programName << " needs a display to show its window, and there is none.\n";
    return false;
}

void PumpWaitingMessages() {
    QCoreApplication::processEvents();
}

void WaitUntil(const std::function<bool()>& done) {
    if (done())
        return;
    const InputBlocker blocker;
    QEventLoop loop;
    QTimer poll;
    bool finished = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        finished = finished || done();
        if (finished)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    while (!finished && !done()) // the application was told to quit, which ends every loop
        QThread::msleep(10);
}

bool IsFramed(const QWindow& window) {
    const QMargins margins = window.frameMargins();
    return window.isExposed() && !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 &&
           margins.right() >= 0 && margins.bottom() >= 0;
}

void WhenFramed(QWindow& window, QObject* context, std::function<void()> then) {
    // The timer goes with the window, and with the context.
    auto* poll = new QTimer(&window);
    QObject::connect(context, &QObject::destroyed, poll, &QObject::deleteLater);
    QObject::connect(
        poll, &QTimer::timeout, context,
        [poll, &window, patience = QDeadlineTimer(std::chrono::milliseconds(500)), then = std::move(then)] {
            if (!IsFramed(window) && !patience.hasExpired())
                return;
            poll->stop();
            poll->deleteLater();
            then();
        });
    poll->start(10);
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

bool FrameTimer::IsDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return false;
    next_ = now + std::chrono::milliseconds(33);
    return true;
}

} // namespace varnel
