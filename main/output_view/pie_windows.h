#pragma once

#include "common/drawing/pie.h"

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
    /// Lets the open pies take input while `form` is the modal one. They keep their place, also behind that form.
    void StayUsableBeside(const QWidget& form) const;

private:
    QWidget* owner_;
    std::vector<PieSlice> fractions_;
    std::vector<PieSlice> species_;
    std::vector<QPointer<QWidget>> windows_; ///< null for one that the user has closed
};

} // namespace varnel
