#pragma once

#include "common/platform/settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>

class QSpinBox;

// Controls that show keys of VARNEL.INI.

namespace varnel {

/// Stores a number without the blank that SetNumber puts before it.
void SetCompactNumber(SettingValues& values, const SettingKey& key, double number);

/// A check box for a switch.
class SwitchBox : public QCheckBox {
public:
    SwitchBox(const QString& caption, const SettingKey& key) : QCheckBox(caption), key_(key) {}

    void Fill(const SettingValues& values) { setChecked(values.IsOn(key_)); }
    void Store(SettingValues& values) const { values.SetNumber(key_, isChecked() ? 1 : 0); }

private:
    SettingKey key_;
};

/// Radio buttons for the codes 0, 1, ... of a key. Another stored code selects none of them, and is kept until the
/// user makes a choice.
class CodeButtons : public QButtonGroup {
public:
    CodeButtons(QWidget* owner, const SettingKey& key, const QStringList& captions);

    void Fill(const SettingValues& values);
    void Store(SettingValues& values) const;

private:
    SettingKey key_;
};

/// The unit, order of magnitude and decimals of concentrations, above an example of how they look.
class NumberFormatPanel : public QWidget {
public:
    NumberFormatPanel(const SettingKey& units, const SettingKey& order, const SettingKey& decimals);

    void Fill(const SettingValues& values);
    void Store(SettingValues& values) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowExample();

    CodeButtons* units_;
    CodeButtons* order_;
    SettingKey decimalsKey_;
    QSpinBox* decimals_;
    QLabel* example_;
};

/// The notes at the foot of the pages "Input" and "Output"; `subject` is "input" or "output".
QWidget* MakeDisplayNotes(const QString& subject);

} // namespace varnel
