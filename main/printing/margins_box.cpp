#include "main/printing/margins_box.h"

#include "common/forms/controls.h"
#include "common/text/number_text.h"
#include "main/printing/print_settings.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace varnel {
namespace {

std::optional<QAbstractSlider::SliderAction> ActionOf(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    default:
        return std::nullopt;
    }
}

/// A scroll bar that takes the keyboard focus, and shows it. On every bar, Left and Up take a millimetre off the margin
/// and Right and Down add one; Page Up and Page Down do the same by ten.
class MarginBar : public QScrollBar {
public:
    explicit MarginBar(Qt::Orientation direction) : QScrollBar(direction) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // A scroll bar of Qt's counts the other way on the horizontal bars, where Right lowers the value.
        const std::optional<SliderAction> action = ActionOf(event->key());
        if (!action || event->modifiers() != Qt::NoModifier) {
            QScrollBar::keyPressEvent(event);
            return;
        }
        triggerAction(*action);
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().highlight(), 2));
        painter.drawRect(rect());
    }
};

} // namespace

class PagePreview : public QWidget {
public:
    explicit PagePreview(const QMarginsF& margins) : margins_(margins) { setFixedSize(LongSide + 2, LongSide + 2); }

    void SetPaper(const std::optional<QPageLayout>& paper) {
        paper_ = paper;
        if (paper_)
            paper_->setUnits(QPageLayout::Millimeter);
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const QRectF sheet = paper_ ? paper_->fullRect() : QRectF(0, 0, LongSide, LongSide);
        const double scale = LongSide / std::max(sheet.width(), sheet.height());
        QPainter painter(this);
        painter.translate(QRectF(rect()).center() - sheet.center() * scale);
        painter.scale(scale, scale);
        painter.fillRect(sheet, paper_ ? Qt::red : Qt::white);
        if (!paper_)
            return;
        painter.setBrush(Qt::white);
        painter.setPen(QPen(Qt::red, 1 / scale));
        painter.drawRect(sheet.marginsRemoved(paper_->minimumMargins()));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1 / scale));
        painter.drawRect(sheet.marginsRemoved(margins_));
    }

private:
    static constexpr int LongSide = 200;

    const QMarginsF& margins_;
    std::optional<QPageLayout> paper_;
};

MarginsBox::MarginsBox(QMarginsF& margins)
    : QGroupBox("Margins:"), margins_(margins), preview_(new PagePreview(margins)) {
    // The page in the middle, each bar on its side of it, and the note in the corner beside the top bar, where it
    // costs the window no height.
    enum Column { LeftSpace, Left, Page, Right, RightSpace };
    auto* grid = new QGridLayout;
    grid->addLayout(CreateBar("topMargin", Qt::Vertical, margins.top(), &QMarginsF::setTop), 0, Page);
    grid->addWidget(MakeWrappedLabel("Red box indicates non-printable area. Black box should stay inside red box."), 0,
                    Right, 1, 2, Qt::AlignTop);
    grid->addLayout(CreateBar("leftMargin", Qt::Horizontal, margins.left(), &QMarginsF::setLeft), 1, Left);
    grid->addWidget(preview_, 1, Page);
    grid->addLayout(CreateBar("rightMargin", Qt::Horizontal, margins.right(), &QMarginsF::setRight), 1, Right);
    grid->addLayout(CreateBar("bottomMargin", Qt::Vertical, margins.bottom(), &QMarginsF::setBottom), 2, Page);
    grid->setColumnStretch(LeftSpace, 1);
    grid->setColumnStretch(RightSpace, 1);
    grid->setSpacing(4);
    setLayout(grid);
}

void MarginsBox::ShowPaper(const std::optional<QPageLayout>& paper) {
    preview_->SetPaper(paper);
}

QLayout* MarginsBox::CreateBar(const char* name, Qt::Orientation direction, double value,
                               void (QMarginsF::*set)(qreal)) {
    auto* bar = new MarginBar(direction);
    bar->setObjectName(name);
    bar->setRange(0, LargestMargin);
    bar->setPageStep(10);
    bar->setValue(NearestInteger(value));
    const auto text = [](int mm) { return QString("%1 mm").arg(mm); };
    QLabel* label = MakeLabel(text(LargestMargin));
    label->setBuddy(bar);
    const QSize labelSize = label->sizeHint();
    label->setText(text(bar->value()));
    connect(bar, &QScrollBar::valueChanged, this, [=, this](int mm) {
        (margins_.*set)(mm);
        label->setText(text(mm));
        preview_->update();
    });

    if (direction == Qt::Horizontal) {
        bar->setFixedWidth(90);
        label->setAlignment(Qt::AlignHCenter);
        return Column({Stretch{}, bar, label, Stretch{}});
    }
    label->setFixedWidth(labelSize.width());
    QHBoxLayout* row = Row({Stretch{}, bar, label, Stretch{}});
    row->insertSpacing(0, labelSize.width()); // keeps the bar over the middle of the page
    return row;
}

} // namespace varnel
