#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/menu_style.h"
#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "options/pages.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <ranges>

namespace varnel {
namespace {

/// A menu of four items with the first one selected, drawn by the style of the main program's menus.
class MenuSample : public QFrame {
public:
    MenuSample() {
        setObjectName("menuSample");
        setFrameStyle(int{StyledPanel} | Plain);
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void ShowColors(const SettingValues& colors) {
        style_->ReadColors(colors);
        update();
    }

    QSize sizeHint() const override {
        return QSize(ItemSize().width(), ItemSize().height() * std::ssize(Items)).grownBy(contentsMargins());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        QStyleOptionMenuItem item = PlainItem();
        item.rect = QRect(contentsRect().topLeft(), ItemSize());
        for (const char* text : Items) {
            item.text = text;
            item.state.setFlag(QStyle::State_Selected, text == Items.front());
            style_->drawControl(QStyle::CE_MenuItem, &item, &painter, this);
            item.rect.translate(0, item.rect.height());
        }
    }

private:
    static constexpr std::array Items{"First item", "Second item", "Third item", "Fourth item"};

    QStyleOptionMenuItem PlainItem() const {
        QStyleOptionMenuItem item;
        item.initFrom(this);
        item.font = font();
        return item;
    }

    QSize ItemSize() const {
        QSize widest;
        for (const char* text : Items)
            widest = widest.expandedTo(fontMetrics().size(Qt::TextSingleLine, text));
        const QStyleOptionMenuItem item = PlainItem();
        return style_->sizeFromContents(QStyle::CT_MenuItem, &item, widest, this);
    }

    MenuStyle* style_ = new MenuStyle(this);
};

struct ColorRow {
    const char* Title = "";
    SettingKey Key;
    QFrame* Swatch = new QFrame;
};

class MenuColorsPage : public SettingsPage {
public:
    MenuColorsPage() : SettingsPage("FRMOPTMENUCOL") {
        auto* grid = new QGridLayout;
        grid->setSpacing(16);
        for (int i = 0; i < std::ssize(rows_); ++i) {
            const ColorRow& row = rows_[i];
            row.Swatch->setFixedSize(25, 25);
            row.Swatch->setFrameShape(QFrame::Box);
            row.Swatch->setAutoFillBackground(true);
            QPushButton* change = MakeButton("Change...", [this, &row] { ChooseMenuColor(row.Key); });
            change->setObjectName(ToQt(row.Key.Name));
            change->setAccessibleDescription(row.Title);
            grid->addWidget(MakeLabel(row.Title), i, 0);
            grid->addWidget(row.Swatch, i, 1);
            grid->addWidget(change, i, 2);
        }
        grid->setColumnStretch(3, 1);
        setLayout(Column({grid, Column({MakeLabel("Example:"), sample_}), Stretch{}}));
        layout()->setContentsMargins(16, 16, 16, 16);
        layout()->setSpacing(12);
    }

    void Fill(const SettingValues& values) override {
        colors_ = values;
        DrawMenuColorsExample();
    }

    /// Band, background, foreground: the order of these keys in the settings file.
    void Store(SettingValues& values) const override {
        for (const ColorRow& row : rows_ | std::views::reverse)
            StoreColor(values, row.Key, StoredColor(colors_, row.Key));
    }

private:
    void ChooseMenuColor(const SettingKey& key) {
        QColorDialog dialog(StoredColor(colors_, key), this);
        dialog.setObjectName("COLORDIALOG");
        if (RunModalDialog(dialog) != QDialog::Accepted)
            return;
        StoreColor(colors_, key, dialog.selectedColor());
        DrawMenuColorsExample();
    }

    void DrawMenuColorsExample() {
        for (const ColorRow& row : rows_) {
            QPalette swatch = palette();
            swatch.setColor(QPalette::Window, StoredColor(colors_, row.Key));
            row.Swatch->setPalette(swatch);
        }
        sample_->ShowColors(colors_);
    }

    SettingValues colors_;
    std::array<ColorRow, 3> rows_{{{"Current color for foreground of text:", keys::MenuSelItemForeColor},
                                   {"Current color for background of text: ", keys::MenuSelItemBackColor},
                                   {"Current color for bar on the left:", keys::MenuBarLeftColor}}};
    MenuSample* sample_ = new MenuSample;
};

} // namespace

SettingsPage* MakeMenuColorsPage() {
    return new MenuColorsPage;
}

} // namespace varnel
