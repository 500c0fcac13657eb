#include "common/drawing/notation_view.h"

#include "common/forms/controls.h"
#include "common/forms/icons.h"
#include "common/forms/qt_text.h"

#include <QPainter>
#include <QScreen>

namespace varnel {

class NotationView::Sheet : public QWidget {
public:
    void SetPage(NotationPage page) {
        page_ = std::move(page);
        setMinimumWidth(qCeil(page_.NeededWidth(Painter())));
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qCeil(page_.Height(Painter(), width)); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        page_.Draw(painter, Painter(), width());
    }

private:
    /// Somewhat larger than the text of a form, to keep the subscripts legible.
    NotationPainter Painter() const {
        QFont larger = font();
        larger.setPointSizeF(std::max(11.0, fontInfo().pointSizeF()));
        return {larger, *this};
    }

    NotationPage page_;
};

NotationView::NotationView(QWidget* parent) : QScrollArea(parent), sheet_(new Sheet) {
    QSizePolicy policy = sheet_->sizePolicy();
    policy.setHeightForWidth(true);
    sheet_->setSizePolicy(policy);
    setWidget(sheet_);
    setWidgetResizable(true);
}

void NotationView::SetPage(NotationPage page) {
    setAccessibleDescription(ToQt(page.PlainText()));
    sheet_->SetPage(std::move(page));
}

QSize NotationView::SizeOfPage(int minimumWidth) const {
    const int frame = 2 * frameWidth();
    const int width = std::max(sheet_->minimumWidth(), minimumWidth - frame);
    return {width + frame, sheet_->heightForWidth(width) + frame};
}

NotationForm::NotationForm(const char* name, const QString& caption, QWidget* parent)
    : CompanionForm(name, caption, parent), view_(new NotationView) {
    setWindowIcon(Icon("eq-arrows"));
    view_->setObjectName("notation");
    view_->setFrameShape(QFrame::NoFrame);
    setLayout(Column({view_}));
    layout()->setContentsMargins({});
}

void NotationForm::SetPage(NotationPage page) {
    constexpr int minimumWidth = 500;
    view_->SetPage(std::move(page));
    const QSize size = view_->SizeOfPage(minimumWidth);
    SetPreferredSize(size.width(), size.height());

    // A window that has grown must not reach beyond the screen.
    const QRect screenArea = screen()->availableGeometry();
    const QPoint beyond = frameGeometry().bottomRight() - screenArea.bottomRight();
    if (isVisible() && (beyond.x() > 0 || beyond.y() > 0))
        move(pos() - QPoint(std::max(beyond.x(), 0), std::max(beyond.y(), 0)));
}

void NotationForm::MoveBesideParent() {
    constexpr int windowFrame = 8;
    const QRect parent = parentWidget()->frameGeometry();
    const int rightmost = screen()->availableGeometry().right() - width() - windowFrame;
    move(std::min(parent.right() + windowFrame, rightmost), parent.top() + parent.height() / 4);
}

} // namespace varnel
