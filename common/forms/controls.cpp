#include "common/forms/controls.h"

#include "common/forms/icons.h"

#include <QGroupBox>
#include <QKeyEvent>

namespace varnel {
namespace {

template <typename Box>
Box* Fill(std::initializer_list<LayoutItem> items) {
    auto* box = new Box;
    for (const LayoutItem& item : items) {
        if (item.Widget != nullptr)
            box->addWidget(item.Widget, item.Share);
        else if (item.Layout != nullptr)
            box->addLayout(item.Layout, item.Share);
        else
            box->addStretch(item.Share);
    }
    return box;
}

} // namespace

QPushButton* MakeButton(const QString& caption, std::function<void()> onClick) {
    /// Qt would otherwise let Enter in any edit press the form's first button.
    class Button : public QPushButton {
    public:
        explicit Button(const QString& text) : QPushButton(text) { setAutoDefault(false); }

    protected:
        void keyPressEvent(QKeyEvent* event) override {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                click();
            else
                QPushButton::keyPressEvent(event);
        }
    };
    auto* button = new Button(caption);
    QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

QPushButton* MakeImageButton(const char* iconName, const QString& toolTip, std::function<void()> onClick) {
    QPushButton* button = MakeButton({}, std::move(onClick));
    button->setIcon(Icon(iconName));
    button->setIconSize({32, 32});
    button->setFixedSize(44, 44);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

QLabel* MakeLabel(const QString& text) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* MakeWrappedLabel(const QString& text) {
    QLabel* label = MakeLabel(text);
    label->setWordWrap(true);
    return label;
}

QLabel* MakeHeading(const QString& text) {
    QLabel* label = MakeLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* MakePicture(const char* iconName, int size) {
    auto* label = new QLabel;
    label->setPixmap(Icon(iconName).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

QHBoxLayout* Row(std::initializer_list<LayoutItem> items) {
    return Fill<QHBoxLayout>(items);
}

QVBoxLayout* Column(std::initializer_list<LayoutItem> items) {
    return Fill<QVBoxLayout>(items);
}

QWidget* Group(const QString& title, QLayout* content) {
    auto* group = new QGroupBox(title);
    group->setLayout(content);
    return group;
}

} // namespace varnel
