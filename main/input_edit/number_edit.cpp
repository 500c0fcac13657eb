#include "main/input_edit/number_edit.h"

#include "common/forms/qt_text.h"

namespace varnel {

NumberEdit::NumberEdit(const char* name, const InputDisplaySettings& display, Notation notation)
    : SelectingEdit(name), display_(display), notation_(notation) {
    setAlignment(Qt::AlignRight);
    setFixedWidth(fontMetrics().horizontalAdvance("-0.0000000E+000"));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        value_ = TypedNumber(typed);
        modified_ = true;
    });
}

void NumberEdit::SetValue(long double value) {
    value_ = value;
    Refresh();
}

void NumberEdit::Refresh() {
    setText(notation_(value_, display_));
}

void NumberEdit::KeepInStep(NumberEdit& twin, long double factor) {
    twin.SetValue(value_ * factor);
    connect(this, &QLineEdit::textEdited, &twin, [this, &twin, factor] { twin.Follow(value_ * factor); });
    connect(&twin, &QLineEdit::textEdited, this, [this, &twin, factor] { Follow(twin.value_ / factor); });
}

void NumberEdit::Follow(long double value) {
    SetValue(value);
    modified_ = true;
}

} // namespace varnel
