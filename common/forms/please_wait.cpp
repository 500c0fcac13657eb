#include "common/forms/please_wait.h"

#include "common/forms/application.h"
#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/qt_text.h"

#include <QPainter>

namespace varnel {
namespace {

class Spinner : public QWidget {
public:
    Spinner() {
        setFixedSize(36, 36);
        startTimer(40);
    }

protected:
    void timerEvent(QTimerEvent* /*event*/) override {
        degrees_ = (degrees_ + 15) % 360;
        update();
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        constexpr int perDegree = 16;
        const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().mid(), 4));
        painter.drawEllipse(ring);
        painter.setPen(QPen(palette().highlight(), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, -degrees_ * perDegree, 100 * perDegree);
    }

private:
    int degrees_ = 0;
};

} // namespace

PleaseWait::PleaseWait(QWidget* parent, std::string_view text, const QString& caption) : label_(MakeWrappedLabel()) {
    auto* form = new Form("PLEASEWAITFORM", caption, parent);
    form_ = form;
    form->RemoveCloseBox();
    form->setAttribute(Qt::WA_ShowWithoutActivating);
    label_->setMinimumSize(380, 56);
    form->setLayout(Row({new Spinner, {label_, 1}}));
    form->layout()->setContentsMargins(20, 16, 20, 16);
    form->layout()->setSpacing(16);
    form->layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetText(text);
    form->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

PleaseWait::~PleaseWait() {
    delete form_;
}

void PleaseWait::SetText(std::string_view text) {
    if (form_)
        label_->setText(ToQt(text).trimmed());
}

} // namespace varnel
