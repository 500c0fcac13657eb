#include "librarian/ui/edit_form.h"

#include "common/database/records.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/number_text.h"

#include <QTimer>

namespace varnel {

FieldGroup::FieldGroup(const QString& title) : QGroupBox(title), lines_(new QFormLayout(this)) {}

void FieldGroup::AddField(const QString& caption, QWidget* field) {
    QLabel* label = MakeLabel(caption);
    label->setMinimumWidth(fontMetrics().horizontalAdvance("Choose reference:  "));
    label->setBuddy(field);
    lines_->addRow(label, field);
}

void FieldGroup::AddText(const QString& caption, const QString& text) {
    AddField(caption, MakeWrappedLabel(text));
}

void FieldGroup::AddButtons(QPushButton* left, QWidget* right) {
    lines_->addRow(left, right != nullptr ? Row({right, Stretch{}}) : Row({Stretch{}}));
}

TypeList::TypeList(const QStringList& texts) {
    setObjectName("type");
    addItems(texts);
    setCurrentIndex(-1);
}

void TypeList::hidePopup() {
    QComboBox::hidePopup();
    // The choice is made only after the list has closed.
    QTimer::singleShot(0, this, [this] {
        if (currentIndex() >= 0 && hasFocus())
            Next->setFocus();
    });
}

EditForm::EditForm(const char* name, const QString& caption, QWidget* parent)
    : Form(name, caption, parent), ok_(MakeButton("OK",
                                                  [this] {
                                                      stored_ = Store();
                                                      if (stored_ != NoIndex)
                                                          accept();
                                                  })),
      stored_(NoIndex) {
    ok_->setDefault(true);
}

int EditForm::Run() {
    QPushButton* cancel = MakeButton("Cancel", [this] { reject(); });
    QPushButton* help = MakeImageButton("help", "Help", [this] { ShowHelp(); });
    setLayout(Column({groups_, Stretch{}, Row({ok_, Stretch{}, cancel, Stretch{}, help})}));
    constexpr int width = 520;
    SetPreferredSize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : 0);
    RunModal();
    return stored_;
}

void EditForm::AddGroup(QWidget* group) {
    group->setParent(this);
    groups_->addWidget(group);
}

QLineEdit* MakeNamedEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

QPushButton* MakeRestoreButton(QLineEdit* edit, const QString& shipped, bool isFixed) {
    QPushButton* button = MakeButton("Restore", [edit, shipped] { edit->setText(shipped); });
    button->setObjectName("restore " + edit->objectName());
    button->setDisabled(isFixed);
    edit->setReadOnly(isFixed);
    return button;
}

QString NumberAsShown(double value) {
    return LocalNumberText(CompactNumber(value));
}

QString SignedCharge(int charge) {
    return QString::asprintf("%+d", charge);
}

void ShowInputErrors(QWidget* parent, const std::string& errors) {
    ShowMessage(parent, {MessageIcon::Error, "Error in your input", "Error(s) found in your input:\n" + errors});
}

} // namespace varnel
