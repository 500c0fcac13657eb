#pragma once

#include "common/platform/settings.h"

#include <QProxyStyle>

class QStyleOptionMenuItem;

namespace varnel {

// A colour is stored as one number with red in its low byte.
QColor StoredColor(const SettingValues& settings, const SettingKey& key);
void StoreColor(SettingValues& settings, const SettingKey& key, const QColor& color);

/// Draws menu items with a coloured icon bar on the left, in the colours that the user chose.
class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(QObject* owner);

    void ReadColors(const SettingValues& settings);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    void DrawBackground(const QStyleOptionMenuItem& item, QPainter& painter) const;
    void DrawContent(const QStyleOptionMenuItem& item, QPainter& painter) const;

    QColor bar_;
    QColor selectedBackground_;
    QColor selectedText_;
};

} // namespace varnel
