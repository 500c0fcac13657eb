#pragma once

#include "common/drawing/pie.h"
#include "common/forms/companion_form.h"

#include <QPointer>
#include <QWidget>

namespace varnel {

/// The windows "Fractions" and "Species" (FRMPIEGRAPH), which show the two lists of a component as pies.
class PieWindows {
public:
    explicit PieWindows(QWidget* owner) : owner_(owner) {}

    /// Opens both at the right edge of the screen, or closes those that are still open.
    void ShowPieGraphWindows(bool show);
    void SetSlices(std::vector<PieSlice> fractions, std::vector<PieSlice> species);
    /// Makes the open pies belong to `form`, in front of which they then stay and take input.
    void MoveTo(QWidget& form);

private:
    QWidget* owner_;
    std::vector<PieSlice> fractions_;
    std::vector<PieSlice> species_;
    std::vector<QPointer<CompanionForm>> windows_; ///< null for one that the user has closed
};

} // namespace varnel
