#include "main/input_edit/number_edit.h"

#include "common/forms/qt_text.h"
#include "main/input_edit/input_notation.h"

namespace varnel {

NumberField::NumberField(const char* name) : SelectingEdit(name) {
    setAlignment(Qt::AlignRight);
}

NumberEdit::NumberEdit(const char* name, const InputDisplaySettings& display, Notation notation)
    : NumberField(name), display_(display), notation_(notation) {
    Refresh();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        value_ = TypedNumber(typed);
        modified_ = true;
    });
    // Of a text that is not wholly a number, show what was understood.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!TypedWholeNumber(text()))
            Refresh();
    });
}

void NumberEdit::SetValue(long double value) {
    value_ = value;
    Refresh();
}

void NumberEdit::Refresh() {
    // A text that does not fit would lose its first digits.
    setFixedWidth(fontMetrics().horizontalAdvance(ScientificText(-1, display_) + "0000"));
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
