#pragma once

#include "common/forms/controls.h"
#include "common/forms/form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

// What the two edit windows have in common.

namespace varnel {

inline constexpr const char* CanNotBeModified = " (can not be modified)";

/// A group box with a caption and a value on each line. The values of all such groups stand in one column.
class FieldGroup : public QGroupBox {
public:
    explicit FieldGroup(const QString& title);

    void AddField(const QString& caption, QWidget* field);
    void AddText(const QString& caption, const QString& text);
    /// A button below the captions, another widget below the values, or both.
    void AddButtons(QPushButton* left, QWidget* right = nullptr);

private:
    QFormLayout* lines_;
};

/// The choice of a new record's type, with nothing chosen at first.
class TypeList : public QComboBox {
public:
    explicit TypeList(const QStringList& texts);

    /// Takes the focus after a choice from the open list. Stepping through the types by key leaves the focus alone.
    QWidget* Next = nullptr;

    void hidePopup() override;
};

/// A window of FieldGroups above OK, Cancel and help.
class EditForm : public Form {
public:
    EditForm(const char* name, const QString& caption, QWidget* parent);

    /// The row that OK stored; NoIndex after Cancel.
    int Run();

protected:
    void AddGroup(QWidget* group);
    QPushButton* OkButton() const { return ok_; }
    /// Returns the row, or NoIndex to keep the window open.
    virtual int Store() = 0;

private:
    QVBoxLayout* groups_ = new QVBoxLayout;
    QPushButton* ok_;
    int stored_;
};

QLineEdit* MakeNamedEdit(const char* name);
/// Puts the shipped text back into the edit. For a fixed value the button is grey and the edit read-only.
QPushButton* MakeRestoreButton(QLineEdit* edit, const QString& shipped, bool isFixed);
QString NumberAsShown(double value);
/// With its sign, also for 0.
QString SignedCharge(int charge);
void ShowInputErrors(QWidget* parent, const std::string& errors);

} // namespace varnel
