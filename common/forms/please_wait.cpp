#include "common/forms/please_wait.h"

#include "common/forms/application.h"
#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/qt_text.h"
#include "common/forms/window_hints.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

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

/// Brings the box back when the window manager minimises it on its own all the same, as Metacity does when asked: the
/// windows that belong to it, such as a utility that it waits for, go with it, and the program would look hung behind
/// them. It asks for the keyboard too, which goes on to the utility (see RunProgramAndWait). Minimised with the window
/// that it belongs to, it stays with that.
class StaysShown : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized()) {
            auto* form = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, form, [form] {
                const QWidget* owner = form->parentWidget() != nullptr ? form->parentWidget()->window() : nullptr;
                if (!form->isMinimized() || (owner != nullptr && owner->isMinimized()))
                    return;
                form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
                ActivateForUser(*form->windowHandle());
            });
        }
        return false;
    }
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
    // The box offers no minimise button: minimised on its own, it would take what belongs to it along.
    form->winId();
    AllowOnlyMoving(*form->windowHandle());
    form->installEventFilter(new StaysShown(form));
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
