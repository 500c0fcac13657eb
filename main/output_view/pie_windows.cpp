#include "main/output_view/pie_windows.h"

#include "common/forms/icons.h"

#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace varnel {
namespace {

class PieGraphForm : public CompanionForm {
public:
    PieGraphForm(QWidget* owner, const QString& caption, const std::vector<PieSlice>& slices)
        : CompanionForm("FRMPIEGRAPH", caption, owner), slices_(slices) {
        setWindowIcon(Icon("output"));
        setMinimumSize(400, 300);
        SetPreferredSize(560, 300);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        DrawPieGraph(painter, PieLayout::OnScreen(rect()), slices_);
    }

private:
    const std::vector<PieSlice>& slices_;
};

} // namespace

void PieWindows::ShowPieGraphWindows(bool show) {
    qDeleteAll(windows_);
    windows_.clear();
    if (!show)
        return;

    // A window learns its frame only once it is shown; the owner's will be much the same.
    const QSize frame = owner_->frameSize() - owner_->size();
    const auto open = [&](const std::vector<PieSlice>& slices, const QString& caption, Qt::Alignment corner) {
        auto* form = new PieGraphForm(owner_, caption, slices);
        form->move(
            QStyle::alignedRect(Qt::LeftToRight, corner, form->size() + frame, owner_->screen()->availableGeometry())
                .topLeft());
        form->ShowModelessInactive();
        windows_.emplace_back(form);
    };
    open(fractions_, "Fractions", Qt::AlignRight | Qt::AlignTop);
    open(species_, "Species", Qt::AlignRight | Qt::AlignBottom);
}

void PieWindows::SetSlices(std::vector<PieSlice> fractions, std::vector<PieSlice> species) {
    fractions_ = std::move(fractions);
    species_ = std::move(species);
    for (QWidget* window : windows_)
        if (window != nullptr)
            window->update();
}

void PieWindows::MoveTo(QWidget& form) {
    for (CompanionForm* window : windows_)
        if (window != nullptr)
            window->MoveTo(form);
}

} // namespace varnel
