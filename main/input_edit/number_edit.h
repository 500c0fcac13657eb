#pragma once

#include "common/forms/selecting_edit.h"
#include "main/data/input_display_settings.h"

namespace varnel {

/// An edit for one number. A double click selects all of it, not just the digits between a point and a sign.
class NumberField : public SelectingEdit {
public:
    explicit NumberField(const char* name);

protected:
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override { selectAll(); }
};

/// A field that shows a rounded number but holds the exact one, until the user types another.
class NumberEdit : public NumberField {
public:
    using Notation = QString (*)(long double, const InputDisplaySettings&);

    /// The settings must outlive the edit.
    NumberEdit(const char* name, const InputDisplaySettings& display, Notation notation);

    long double Value() const { return value_; }
    /// The user has typed in this edit or its twin.
    bool IsModified() const { return modified_; }

    void SetValue(long double value);
    void SetNotation(Notation notation) { notation_ = notation; }
    /// Shows the value anew, after the display settings or the decimal sign have changed.
    void Refresh();
    /// Makes `twin` show `factor` times this value, whichever of the two is typed in.
    void KeepInStep(NumberEdit& twin, long double factor);

private:
    void Follow(long double value);

    const InputDisplaySettings& display_;
    Notation notation_;
    long double value_ = 0;
    bool modified_ = false;
};

} // namespace varnel
