#include "common/forms/message_box.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>

namespace varnel {
namespace {

constexpr int IconSize = 40;

const char* IconName(MessageIcon icon) {
    constexpr std::array names{"varnel", "information", "question", "warning", "error"};
    return names[static_cast<std::size_t>(icon)];
}

/// Qt sizes a box by its text, and leaves too little room for a longer caption beside the title bar's icon and
/// buttons, where the window manager cuts it in the middle. A spacer under the rest widens the box.
void KeepCaptionWhole(QMessageBox& box) {
    constexpr int titleBarControls = 150;
    QFont bold = box.font();
    bold.setBold(true);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + titleBarControls;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::StandardButton RunBox(QWidget* parent, const Message& message, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton preset) {
    QMessageBox box(parent);
    box.setObjectName("MESSAGEBOX");
    box.setWindowTitle(ToQt(message.Caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(message.Text).trimmed());
    if (message.Icon != MessageIcon::None)
        box.setIconPixmap(Icon(IconName(message.Icon)).pixmap(IconSize, IconSize));
    box.setStandardButtons(buttons);
    box.setDefaultButton(preset);
    KeepCaptionWhole(box);
    return static_cast<QMessageBox::StandardButton>(RunModalDialog(box));
}

} // namespace

void ShowMessage(QWidget* parent, const Message& message) {
    RunBox(parent, message, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const std::string& text) {
    ShowMessage(parent, {MessageIcon::Error, "Error", text});
}

bool AskYesNo(QWidget* parent, const Message& question, Answer preset) {
    return RunBox(parent, question, QMessageBox::Yes | QMessageBox::No,
                  preset == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

Answer AskYesNoCancel(QWidget* parent, const Message& question) {
    const auto pressed =
        RunBox(parent, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (pressed == QMessageBox::Yes)
        return Answer::Yes;
    return pressed == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool AskOkCancel(QWidget* parent, const Message& question) {
    return RunBox(parent, question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

bool ShowOptionalMessage(QWidget* parent, const Settings& settings, const SettingKey& key, const MsgChkParams& params) {
    if (!settings.Read().IsOn(key))
        return false;

    Form form("FRMMSGCHK", ToQt(params.Caption), parent);
    form.RemoveCloseBox();
    auto* dontShowAgain = new QCheckBox("Don't show this message again");
    QPushButton* first = MakeButton(ToQt(Trim(params.Button1Text)), [&] { form.done(QDialog::Accepted); });
    QPushButton* second = MakeButton(ToQt(Trim(params.Button2Text)), [&] { form.done(QDialog::Rejected); });
    QHBoxLayout* message = Row({Column({MakePicture(IconName(params.Icon), IconSize), Stretch{}}),
                                {MakeLabel(ToQt(params.Line1 + Crlf + params.Line2)), 1}});
    message->setSpacing(14);
    form.setLayout(Column({message, Row({Stretch{}, first, second, Stretch{}}), dontShowAgain}));
    form.layout()->setSpacing(12);
    form.layout()->setSizeConstraint(QLayout::SetFixedSize);
    second->setVisible(!second->text().isEmpty());
    // Return presses the button that had the focus at first, also while the check box has it.
    QPushButton* preset = second->isHidden() ? first : second;
    preset->setDefault(true);
    preset->setFocus();

    const bool firstPressed = form.RunModal() == QDialog::Accepted;
    if (dontShowAgain->isChecked()) {
        // When this fails the message merely comes back.
        static_cast<void>(settings.Update([&](SettingValues& values) { values.SetNumber(key, 0); }));
    }
    return firstPressed;
}

} // namespace varnel
