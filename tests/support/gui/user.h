#pragma once

#include "common/platform/files.h"

#include <QAbstractButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <stdexcept>

class QLineEdit;

// Widget tests run on Qt's offscreen platform, in a process of their own with a temporary home folder.

namespace varnel::test {

/// Answers the modal windows that the code under test opens, in the order given. A window that is not the expected
/// one fails the test and is closed; so does a step that is left over at the end.
///
///     User user;
///     user.Expect("EDITINPUTFORM", [](QWidget& form) { Click(form, "Accept"); });
///     user.ExpectMessage("saved");
///     RunTheCommand();
class User {
public:
    User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;
    ~User();

    /// The next modal window has this object name. `use` may open further modal windows, which take the next steps.
    /// A window that `use` leaves open is offered to the next step.
    User& Expect(const QString& formName, std::function<void(QWidget&)> use);
    /// The next modal window is a message box whose text holds `textPart`; the button is pressed.
    User& ExpectMessage(const QString& textPart, const QString& button = "OK");
    /// The next modal window is a file dialog; the file is chosen or, for an empty path, the dialog is cancelled.
    User& ExpectFileDialog(const Path& file);

private:
    struct Step {
        QString FormName;
        std::function<void(QWidget&)> Use;
    };
    void Look();

    std::deque<Step> steps_;
    std::vector<QWidget*> inUse_;
    QTimer timer_;
};

/// The child with this object name. Throws when there is none.
template <typename T>
T& Child(const QObject& parent, const QString& name) {
    for (QObject* child : parent.findChildren<QObject*>(name))
        if (auto* found = dynamic_cast<T*>(child))
            return *found;
    throw std::runtime_error("no control named " + name.toStdString());
}

/// The visible window with this object name, or null.
QWidget* FindWindow(const QString& formName);
/// The visible button, check box or radio button with this caption (without its "&") or tooltip. Throws when there is
/// none.
QAbstractButton& Button(const QWidget& form, const QString& caption);
/// Clicks that button with the mouse. Throws when it is disabled.
void Click(QWidget& form, const QString& caption);
/// Replaces the text of an edit by typing.
void TypeInto(QLineEdit& edit, const QString& text);

} // namespace varnel::test
