#include "main/shell/ui/menu_help.h"

#include "common/forms/controls.h"
#include "common/forms/help_viewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

namespace varnel {
namespace {

constexpr int Gap = 5;

/// Passes the events of the whole program to a function, for its lifetime; true from it takes an event away.
class ProgramEvents : public QObject {
public:
    explicit ProgramEvents(std::function<bool(QObject*, QEvent*)> watch) : watch_(std::move(watch)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override { return watch_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> watch_;
};

bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        return true;
    default:
        return false;
    }
}

} // namespace

MenuHelp::MenuHelp(QWidget& window, QMenuBar& bar)
    : QFrame(&window, Qt::ToolTip | Qt::WindowTransparentForInput), bar_(bar), text_(MakeLabel()) {
    setObjectName("menuHelp");
    setWindowTitle("Function:");
    text_->setObjectName("menuHelpText");
    setFrameShape(QFrame::StyledPanel);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setLayout(Column({Row({MakePicture("information", 16), {MakeHeading("Function:"), 1}}), text_}));
    layout()->setContentsMargins(8, 6, 8, 6);
    layout()->setSpacing(4);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    bar.installEventFilter(this);
    connect(new QShortcut(Qt::Key_F1, &window), &QShortcut::activated, this, [this] { OpenManual(); });
}

void MenuHelp::Watch(QMenu& menu) {
    menu.installEventFilter(this);
    connect(&menu, &QMenu::aboutToHide, this, [this] { Dismiss(); });
}

void MenuHelp::Explain(QMenu& menu, QAction& item, const QString& text, int context) {
    connect(&item, &QAction::hovered, this, [=, this, &menu, &item] {
        if (text.isEmpty()) {
            Dismiss();
            return;
        }
        SetText(text, context);
        const QRect place = menu.actionGeometry(&item).translated(menu.pos());
        if (item.menu() != nullptr) // its submenu opens on the right
            ShowAt(place.bottomLeft() + QPoint(10, place.height() / 2));
        else if (place.right() + Gap <= Rightmost())
            ShowAt(place.topRight() + QPoint(Gap, Gap));
        else
            ShowAt(menu.geometry().bottomLeft() + QPoint(0, Gap));
    });
}

void MenuHelp::ExplainTitle(QAction& title, const QString& text) {
    // Only while the keyboard walks along the closed menus, which is known once the bar has handled the key.
    const auto explain = [=, this, &title] {
        if (!bar_.hasFocus() || bar_.activeAction() != &title || QApplication::activePopupWidget() != nullptr)
            return;
        SetText(text, MenusHelpContext);
        ShowAt(bar_.mapToGlobal(bar_.actionGeometry(&title).bottomLeft() + QPoint(10, 2)));
    };
    connect(&title, &QAction::hovered, this, explain, Qt::QueuedConnection);
    connect(title.menu(), &QMenu::aboutToShow, this, [this] { Dismiss(); });
}

bool MenuHelp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::FocusOut && QApplication::activePopupWidget() == nullptr)
        Dismiss();
    // An open menu keeps the keys from the window's shortcuts.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    OpenManual();
    return true;
}

void MenuHelp::SetText(const QString& text, int context) {
    context_ = context;
    text_->setText(text);
    layout()->activate();
}

int MenuHelp::Rightmost() const {
    return bar_.screen()->availableGeometry().right() - width();
}

void MenuHelp::ShowAt(const QPoint& place) {
    move(std::min(place.x(), Rightmost()), place.y());
    show();
    raise();
    if (inputWatch_ == nullptr)
        inputWatch_ = new ProgramEvents([this](QObject* watched, QEvent* event) { return WatchInput(watched, event); });
}

void MenuHelp::Dismiss() {
    context_ = MenusHelpContext;
    hide();
    if (inputWatch_ != nullptr)
        std::exchange(inputWatch_, nullptr)->deleteLater();
}

bool MenuHelp::MenusInUse() const {
    return QApplication::activePopupWidget() != nullptr || (bar_.hasFocus() && bar_.activeAction() != nullptr);
}

bool MenuHelp::WatchInput(QObject* watched, QEvent* event) {
    if (!IsUserInput(*event) || QApplication::activePopupWidget() != nullptr)
        return false;
    // The window system may not let clicks through the tip, which stands over the toolbar. So it gives way to the
    // pointer, and a click anywhere but on the menu bar ends the walk along the menus, as Escape does.
    const auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    const bool onTip = widget != nullptr && widget->window() == this;
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (click && widget != &bar_) {
        if (bar_.hasFocus())
            bar_.clearFocus(); // which ends its keyboard mode
        Dismiss();
        return onTip;
    }
    if (onTip && event->type() == QEvent::Enter) {
        Dismiss();
        return false;
    }
    // Whether the bar has left its keyboard mode is known once it has handled the key.
    QTimer::singleShot(0, this, [this] {
        if (!MenusInUse())
            Dismiss();
    });
    return false;
}

void MenuHelp::OpenManual() {
    const int context = context_;
    while (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    ShowHelpContext(parentWidget(), context);
}

} // namespace varnel
