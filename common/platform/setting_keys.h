#pragma once

#include "common/platform/settings.h"

#include <array>

// The keys of VARNEL.INI. An empty default is worked out by the key's reader. Two families have names that are made
// up when needed: the recent files (see RecentFiles) and "Include <component>" of the print settings.

namespace varnel::keys {

inline constexpr SettingKey RememberInput{"Options", "Remember-Input", "1"};
inline constexpr SettingKey RememberOutput{"Options", "Remember-Output", "1"};
inline constexpr SettingKey RememberWindows{"Options", "Remember-Windows", "1"};
inline constexpr SettingKey RememberInputFiles{"Options", "Remember-InputFiles", "1"};
inline constexpr SettingKey RememberOutputFiles{"Options", "Remember-OutputFiles", "1"};
inline constexpr SettingKey CheckUpdates{"Options", "Check_Updates", "1"};

// Colours hold red in the low byte.
inline constexpr SettingKey MenuBarLeftColor{"Options", "MenuBarLeftColor", "12632256"};
inline constexpr SettingKey MenuSelItemBackColor{"Options", "MenuSelItemBackColor", "8454143"};
inline constexpr SettingKey MenuSelItemForeColor{"Options", "MenuSelItemForeColor", "0"};

inline constexpr SettingKey MainWindowState{"Options", "MainWindow_State", ""};
inline constexpr SettingKey MainWindowLeft{"Options", "MainWindow_Left", ""};
inline constexpr SettingKey MainWindowTop{"Options", "MainWindow_Top", ""};
inline constexpr SettingKey MainWindowWidth{"Options", "MainWindow_Width", ""};
inline constexpr SettingKey MainWindowHeight{"Options", "MainWindow_Height", ""};
inline constexpr SettingKey OutputWindowWidth{"Options", "OutputWindow_Width", ""};
inline constexpr SettingKey OutputWindowHeight{"Options", "OutputWindow_Height", ""};
inline constexpr SettingKey VertBarLeft{"Options", "VertBarLeft", "175"};
inline constexpr SettingKey HorBarTop{"Options", "HorBarTop", "108"};

// Messages that the user can switch off.
inline constexpr SettingKey OfferGetStarted{"Options", "OfferGetStarted", "1"};
inline constexpr SettingKey ExplainNextStepTitr{"Options", "ExplainNextStepTitr", "1"};
inline constexpr SettingKey MsgTitrFinished{"Options", "MsgTitrFinished", "1"};
inline constexpr SettingKey WarnForGPerL{"Options", "WarnForGPerL", "1"};

inline constexpr SettingKey InpUnits{"Input", "InpUnits", "0"};
inline constexpr SettingKey InpOrder{"Input", "InpOrder", "0"};
inline constexpr SettingKey InpNumDec{"Input", "InpNumDec", "3"};
inline constexpr SettingKey EditInputSort1{"Input", "EditInputSort1", "0"};
inline constexpr SettingKey EditInputSort2{"Input", "EditInputSort2", "0"};

inline constexpr SettingKey OutpDest{"Output", "OutpDest", "Screen"};
inline constexpr SettingKey OutpUnits{"Output", "OutpUnits", "0"};
inline constexpr SettingKey OutpOrder{"Output", "OutpOrder", "0"};
inline constexpr SettingKey OutpNumDec{"Output", "OutpNumDec", "3"};
inline constexpr SettingKey OutpShowAll{"Output", "OutpShowAll", "0"};
inline constexpr SettingKey OutpCutOff{"Output", "OutpCutOff", "0.001"};
inline constexpr SettingKey OutpFreeAlways{"Output", "OutpFreeAlways", "1"};

inline constexpr SettingKey Printer{"Output", "Printer", ""};
inline constexpr SettingKey Orientation{"Output", "Orientation", "1"};
inline constexpr SettingKey Font{"Output", "Font", "Arial"};
inline constexpr SettingKey FontSize{"Output", "FontSize", "10"};
inline constexpr SettingKey FontStyle{"Output", "FontStyle", "0"};
inline constexpr std::array<SettingKey, 4> Margins{{{"Output", "Margin1", "10"},
                                                    {"Output", "Margin2", "10"},
                                                    {"Output", "Margin3", "10"},
                                                    {"Output", "Margin4", "10"}}};
inline constexpr SettingKey OutputSumm{"Output", "OutputSumm", "2"};
inline constexpr SettingKey OtherInfo{"Output", "OtherInfo", "1"};
inline constexpr SettingKey InclGraphs{"Output", "InclGraphs", "1"};
inline constexpr SettingKey TableStyle{"Output", "TableStyle", "0"};

} // namespace varnel::keys
