#include "librarian/ui/pointer_arrows.h"

#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace varnel {
namespace {

constexpr QSize ArrowSize(80, 31);
constexpr int RollInMs = 512;
constexpr int StayMs = 1000;
constexpr int RollOutMs = 256;

struct ArrowPlan {
    const char* Name;
    bool PointsRight;
    int RollInAt; ///< ms
    int RollOutAt;
};

constexpr ArrowPlan LeftArrow{"FRMARROWLEFT", true, 0, 2 * RollInMs + StayMs};
constexpr ArrowPlan RightArrow{"FRMARROWRIGHT", false, RollInMs, LeftArrow.RollOutAt + RollOutMs};

/// The arrow appears from its tail to its tip, and disappears in the same direction.
QRegion VisiblePart(const ArrowPlan& plan, int ms) {
    const auto rolled = [ms](int start, int duration) {
        return std::clamp(ArrowSize.width() * (ms - start) / duration, 0, ArrowSize.width());
    };
    const int from = rolled(plan.RollOutAt, RollOutMs);
    const QPolygon outline({{0, 10}, {64, 10}, {64, 0}, {80, 15}, {64, 31}, {64, 21}, {0, 21}});
    const QRect strip(from, 0, rolled(plan.RollInAt, RollInMs) - from, ArrowSize.height());
    const QTransform turn = plan.PointsRight ? QTransform() : QTransform(-1, 0, 0, 1, ArrowSize.width(), 0);
    return QRegion(turn.map(outline)) & turn.mapRect(strip);
}

void ShowArrow(QWidget* owner, const ArrowPlan& plan, const QPoint& corner) {
    delete owner->findChild<QWidget*>(plan.Name);
    auto* arrow = new QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    arrow->setObjectName(plan.Name);
    arrow->setPalette(QPalette(Qt::red, Qt::red));
    arrow->setGeometry({corner, ArrowSize});

    auto* clock = new QVariantAnimation(arrow);
    clock->setDuration(plan.RollOutAt + RollOutMs);
    clock->setStartValue(0);
    clock->setEndValue(clock->duration());
    QObject::connect(clock, &QVariantAnimation::valueChanged, arrow, [arrow, plan](const QVariant& ms) {
        // An empty mask would mean "no mask".
        const QRegion part = VisiblePart(plan, ms.toInt());
        if (!part.isEmpty())
            arrow->setMask(part);
        arrow->setVisible(!part.isEmpty());
        // A grown mask uncovers pixels that were never painted.
        arrow->update();
    });
    QObject::connect(clock, &QVariantAnimation::finished, arrow, &QObject::deleteLater);
    clock->start();
}

} // namespace

void ShowPointerArrows(QWidget* owner, const QRect& target) {
    const int top = target.top() + target.height() / 2 - ArrowSize.height() / 2;
    ShowArrow(owner, LeftArrow, {target.left() - ArrowSize.width() - 1, top});
    ShowArrow(owner, RightArrow, {target.left() + target.width(), top});
}

} // namespace varnel
