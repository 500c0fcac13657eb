#pragma once

#include "common/platform/settings.h"

class QWidget;

namespace varnel {

/// Puts the window where it was last, but within the work area; without a remembered place it fills that area.
void RestoreMainWindowPlacement(QWidget& window, const SettingValues& settings);
/// Does nothing while the places of windows are not to be remembered.
void StoreMainWindowPlacement(const QWidget& window, SettingValues& settings);

} // namespace varnel
