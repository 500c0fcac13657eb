#include "main/shell/ui/placement.h"

#include "common/platform/setting_keys.h"

#include <QScreen>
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

} // namespace

void RestoreMainWindowPlacement(QWidget& window, const SettingValues& settings) {
    const SettingValues stored = settings.IfRemembered(keys::RememberWindows);
    const QRect area = window.screen()->availableGeometry();
    const Span across = RestoreSpan(stored, keys::MainWindowLeft, keys::MainWindowWidth, {area.left(), area.width()});
    const Span down = RestoreSpan(stored, keys::MainWindowTop, keys::MainWindowHeight, {area.top(), area.height()});
    window.move(across.Start, down.Start);
    window.resize(across.Length, down.Length);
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
