#pragma once

#include "common/platform/settings.h"

#include <QWidget>

namespace varnel {

/// A tab of the options window. Between Fill and Store, its controls hold the values.
class SettingsPage : public QWidget {
public:
    explicit SettingsPage(const char* name) { setObjectName(name); }

    /// Shows the stored values, also those that the main program ignores because they are not to be remembered.
    virtual void Fill(const SettingValues& values) = 0;
    /// Sets every key of the page, whether it was changed or not.
    virtual void Store(SettingValues& values) const = 0;
};

SettingsPage* MakeInputPage();
SettingsPage* MakeOutputPage();
SettingsPage* MakeRememberPage();
SettingsPage* MakeMiscellaneousPage(const Path& programFolder);
SettingsPage* MakeMenuColorsPage();

} // namespace varnel
