#include "common/forms/menu_style.h"

#include "common/platform/setting_keys.h"
#include "common/text/number_text.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace varnel {
namespace {

constexpr int IconSize = 24;
constexpr int BarWidth = IconSize + 6;
constexpr int ItemHeight = 29;
constexpr int TextMargin = 8;
constexpr int RoomBesideText = 80; // for the bar, the margins and the gap before a shortcut or arrow

bool IsSeparator(const QStyleOptionMenuItem& item) {
    return item.menuItemType == QStyleOptionMenuItem::Separator;
}

bool IsSelected(const QStyleOptionMenuItem& item) {
    return item.state.testFlag(QStyle::State_Selected) && !IsSeparator(item);
}

void DrawSubmenuArrow(const QRect& place, QPainter& painter) {
    const QPointF tip(place.right(), place.center().y() + 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(painter.pen().color());
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(-5, -4.5), tip + QPointF(-5, 4.5)}));
}

} // namespace

QColor StoredColor(const SettingValues& settings, const SettingKey& key) {
    // Read as 0, a damaged entry could leave black text on black.
    const std::optional<long double> stored = ReadWholeNumber(settings.Text(key));
    const int value =
        stored && *stored >= 0 && *stored <= 0xFFFFFF ? NearestInteger(*stored) : ReadInteger(key.Default);
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

void StoreColor(SettingValues& settings, const SettingKey& key, const QColor& color) {
    settings.SetText(key, std::to_string(color.red() | color.green() << 8 | color.blue() << 16));
}

MenuStyle::MenuStyle(QObject* owner) : QProxyStyle("Fusion") {
    setParent(owner);
}

void MenuStyle::ReadColors(const SettingValues& settings) {
    bar_ = StoredColor(settings, keys::MenuBarLeftColor);
    selectedBackground_ = StoredColor(settings, keys::MenuSelItemBackColor);
    selectedText_ = StoredColor(settings, keys::MenuSelItemForeColor);
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    // A grey item can be highlighted too, so that the menu help says what it is for.
    return hint == SH_Menu_AllowActiveAndDisabled ? 1 : QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const int height = std::max(ItemHeight, item->fontMetrics.height() + TextMargin);
    return {size.width() + RoomBesideText, IsSeparator(*item) ? height / 2 : height};
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    DrawBackground(*item, *painter);
    if (!IsSeparator(*item))
        DrawContent(*item, *painter);
    painter->restore();
}

void MenuStyle::DrawBackground(const QStyleOptionMenuItem& item, QPainter& painter) const {
    const QRect& place = item.rect;
    if (IsSelected(item)) {
        painter.fillRect(place, bar_);
        painter.fillRect(place.adjusted(1, 1, -1, -1), selectedBackground_);
        return;
    }
    painter.fillRect(QRect(place.topLeft(), QSize(BarWidth, place.height())), bar_);
    if (IsSeparator(item))
        painter.fillRect(place.left() + BarWidth + TextMargin, place.center().y(),
                         place.width() - BarWidth - 2 * TextMargin, 1, item.palette.mid());
}

void MenuStyle::DrawContent(const QStyleOptionMenuItem& item, QPainter& painter) const {
    const bool enabled = item.state.testFlag(State_Enabled);
    item.icon.paint(&painter,
                    QRect(item.rect.left() + (BarWidth - IconSize) / 2,
                          item.rect.top() + (item.rect.height() - IconSize) / 2, IconSize, IconSize),
                    Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);

    QColor color = IsSelected(item) ? selectedText_ : item.palette.color(QPalette::Active, QPalette::Text);
    color.setAlphaF(enabled ? 1.0F : 0.4F);
    QFont font = item.font;
    font.setBold(item.menuItemType == QStyleOptionMenuItem::DefaultItem);
    painter.setPen(color);
    painter.setFont(font);

    QRect place = item.rect.adjusted(BarWidth + TextMargin, 0, -TextMargin, 0);
    constexpr int layout = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip;
    painter.drawText(place, layout, item.text.section('\t', 0, 0));
    place.setLeft(place.right() - item.reservedShortcutWidth);
    painter.drawText(place, layout, item.text.section('\t', 1));
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        DrawSubmenuArrow(place, painter);
}

} // namespace varnel
