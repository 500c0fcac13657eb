#include "main/input_edit/number_edit.h"

#include "common/forms/qt_text.h"
#include "common/text/strings.h"
#include "main/input_edit/input_notation.h"

namespace varnel {

std::optional<std::string> RefusalOf(const QString& typed, const std::string& what, const Fits& fits) {
    const std::optional<long double> number = TypedLeadingNumber(typed);
    if (number && fits(*number))
        return std::nullopt;
    return "The value for " + what + (number ? " is too large: " : " is not a number: ") + Quoted(typed.toStdString()) +
           ".";
}

NumberField::NumberField(const char* name) : SelectingEdit(name) {
    setAlignment(Qt::AlignRight);
}

NumberEdit::NumberEdit(const char* name, const WorkingCopy& copy, Notation notation, std::string what, Fits fits)
    : NumberField(name), copy_(copy), notation_(notation), what_(std::move(what)), fits_(std::move(fits)) {
    Refresh();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        value_ = TypedNumber(typed);
        modified_ = true;
        edited_ = true;
    });
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::Commit);
}

void NumberEdit::SetValue(long double value) {
    value_ = value;
    Keep();
    Refresh();
}

void NumberEdit::SetMeaning(std::string what, Fits fits) {
    what_ = std::move(what);
    fits_ = std::move(fits);
}

void NumberEdit::Refresh() {
    // A text that does not fit would lose its first digits.
    setFixedWidth(fontMetrics().horizontalAdvance(ScientificText(-1, copy_.Display) + "0000"));
    setText(notation_(value_, copy_.Display));
}

void NumberEdit::KeepInStep(NumberEdit& twin, long double factor) {
    twin_ = &twin;
    twin.twin_ = this;
    twin.fits_ = [this, factor](long double value) { return fits_(value / factor); };
    twin.SetValue(value_ * factor);
    connect(this, &QLineEdit::textEdited, &twin, [this, &twin, factor] { twin.Follow(value_ * factor); });
    connect(&twin, &QLineEdit::textEdited, this, [this, &twin, factor] { Follow(twin.value_ / factor); });
}

bool NumberEdit::Commit() {
    if (!edited_)
        return true;
    if (const std::optional<std::string> refusal = RefusalOf(text(), what_, fits_)) {
        Restore();
        if (twin_ != nullptr)
            twin_->Restore();
        copy_.OnRefused(*refusal, [this] {
            if (isVisible() && isEnabled())
                setFocus();
        });
        return false;
    }
    Keep();
    if (twin_ != nullptr)
        twin_->Keep();
    // Of a text that is not wholly a number, show what was understood.
    if (!TypedWholeNumber(text()))
        Refresh();
    return true;
}

void NumberEdit::Follow(long double value) {
    value_ = value;
    modified_ = true;
    Refresh();
}

void NumberEdit::Keep() {
    committedValue_ = value_;
    committedModified_ = modified_;
    edited_ = false;
}

void NumberEdit::Restore() {
    value_ = committedValue_;
    modified_ = committedModified_;
    edited_ = false;
    Refresh();
}

} // namespace varnel
