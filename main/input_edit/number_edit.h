#pragma once

#include "common/forms/selecting_edit.h"
#include "common/text/number_text.h"
#include "main/input_edit/working_copy.h"

#include <cmath>
#include <optional>

namespace varnel {

/// Whether a number can be stored where a field puts it.
using Fits = std::function<bool(long double)>;

/// Within what a field of this type holds, which the input file can give back.
template <typename Real>
bool FitsIn(long double value) {
    return std::fabs(value) <= LargestInFile<Real>; // false for infinity and NaN
}

/// Why a typed text can not become the value of `what`: it starts with no number, or with one that does not fit.
/// None when it can. A number that is followed by other text is taken, as the input file takes it.
std::optional<std::string> RefusalOf(const QString& typed, const std::string& what, const Fits& fits);

/// An edit for one number. A double click selects all of it, not just the digits between a point and a sign.
class NumberField : public SelectingEdit {
public:
    explicit NumberField(const char* name);

protected:
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override { selectAll(); }
};

/// A field that shows a rounded number but holds the exact one, until the user types another. A text that can not be
/// taken is refused when the user leaves the field or presses Enter, and the value from before comes back.
class NumberEdit : public NumberField {
public:
    using Notation = QString (*)(long double, const InputDisplaySettings&);

    /// `what` names the value in a refusal: "the ionic strength". The working copy must outlive the edit.
    NumberEdit(const char* name, const WorkingCopy& copy, Notation notation, std::string what, Fits fits);

    long double Value() const { return value_; }
    /// The user has typed in this edit or its twin.
    bool IsModified() const { return modified_; }

    void SetValue(long double value);
    void SetNotation(Notation notation) { notation_ = notation; }
    void SetMeaning(std::string what, Fits fits);
    /// Shows the value anew, after the display settings or the decimal sign have changed.
    void Refresh();
    /// Makes `twin` show `factor` times this value, whichever of the two is typed in. The twin takes this edit's
    /// limit, so its own need not be given.
    void KeepInStep(NumberEdit& twin, long double factor);
    /// Takes what has been typed, or refuses it. False when it was refused.
    bool Commit();

private:
    void Follow(long double value);
    void Keep();
    void Restore();

    const WorkingCopy& copy_;
    Notation notation_;
    std::string what_;
    Fits fits_;
    long double value_ = 0;
    bool modified_ = false;
    bool edited_ = false; ///< typed in since the last commit
    long double committedValue_ = 0;
    bool committedModified_ = false;
    NumberEdit* twin_ = nullptr;
};

} // namespace varnel
