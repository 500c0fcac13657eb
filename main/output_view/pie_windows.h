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
    struct Pie {
        std::vector<PieSlice> Slices;
        QPointer<QWidget> Window;
    };

    QWidget* owner_;
    Pie fractions_;
    Pie species_;
};

} // namespace varnel
