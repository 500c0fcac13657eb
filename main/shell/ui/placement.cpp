#include "main/shell/ui/placement.h"

#include "common/platform/setting_keys.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace varnel {
namespace {

/// The window along one axis of the screen.
struct Span {
    int Start;
    int Length;
};

Span RestoreSpan(const SettingValues& settings, const SettingKey& startKey, const SettingKey& lengthKey, Span area) {
    const int start = std::clamp(settings.Integer(startKey), area.Start, area.Start + area.Length * 3 / 4);
    const int room = area.Start + area.Length - start;
    return {start, settings.Has(lengthKey) ? std::min(settings.Integer(lengthKey), room) : room};
}

/// A size does not include the window's frame, which is known only when the window is first drawn. Without this, the
/// title bar of a window as large as the work area would push its status bar off the screen.
class FrameFitter : public QObject {
public:
    explicit FrameFitter(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Fit(); });
        }
        return false;
    }

private:
    void Fit() const {
        const QRect frame = window_.frameGeometry();
        const QPoint excess = frame.bottomRight() - window_.screen()->availableGeometry().bottomRight();
        if (!window_.isMaximized())
            window_.resize(window_.size() - QSize(excess.x(), excess.y()).expandedTo({0, 0}));
    }

    QWidget& window_;
};

} // namespace

void RestoreMainWindowPlacement(QWidget& window, const SettingValues& settings) {
    const SettingValues stored = settings.IfRemembered(keys::RememberWindows);
    const QRect area = window.screen()->availableGeometry();
    const Span across = RestoreSpan(stored, keys::MainWindowLeft, keys::MainWindowWidth, {area.left(), area.width()});
    const Span down = RestoreSpan(stored, keys::MainWindowTop, keys::MainWindowHeight, {area.top(), area.height()});
    window.move(across.Start, down.Start);
    window.resize(across.Length, down.Length);
    new FrameFitter(window);
}

void StoreMainWindowPlacement(const QWidget& window, SettingValues& settings) {
    if (!settings.IsOn(keys::RememberWindows))
        return;
    constexpr int normal = 1;
    constexpr int maximised = 3;
    const QRect place = window.isMaximized() || window.isMinimized() ? window.screen()->availableGeometry()
                                                                     : QRect(window.pos(), window.size());
    settings.SetNumber(keys::MainWindowState, window.isMaximized() ? maximised : normal);
    settings.SetNumber(keys::MainWindowLeft, std::max(place.left(), 0));
    settings.SetNumber(keys::MainWindowTop, std::max(place.top(), 0));
    settings.SetNumber(keys::MainWindowWidth, place.width());
    settings.SetNumber(keys::MainWindowHeight, place.height());
}

} // namespace varnel
