#include "tests/support/gui/user.h"

#include "common/forms/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gmock/gmock.h>

namespace varnel::test {
namespace {

std::string Describe(const QWidget& window) {
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return (window.objectName() + " \"" + window.windowTitle() + "\" " + (box ? box->text() : "")).toStdString();
}

void Dismiss(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->done(0);
}

} // namespace

User::User() {
    // A timer does not fire again while its own handler runs, so each look is an event of its own.
    QObject::connect(&timer_, &QTimer::timeout, [this] { QTimer::singleShot(0, &timer_, [this] { Look(); }); });
    timer_.start(5);
}

User::~User() {
    for (const Step& step : steps_)
        ADD_FAILURE() << "the window " << step.FormName.toStdString() << " never appeared";
}

User& User::Expect(const QString& formName, std::function<void(QWidget&)> use) {
    steps_.push_back({formName, std::move(use)});
    return *this;
}

User& User::ExpectMessage(const QString& textPart, const QString& button) {
    return Expect("MESSAGEBOX", [=](QWidget& box) {
        EXPECT_THAT(Describe(box), testing::HasSubstr(textPart.toStdString()));
        Click(box, button);
    });
}

User& User::ExpectFileDialog(const Path& file) {
    return Expect("FILEDIALOG", [file](QWidget& window) {
        auto& dialog = dynamic_cast<QDialog&>(window);
        if (file.empty()) {
            dialog.reject();
            return;
        }
        Child<QLineEdit>(dialog, "fileNameEdit").setText(PathText(file));
        dialog.accept();
    });
}

void User::Look() {
    const QPointer<QWidget> window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || std::ranges::count(inUse_, window.data()) > 0)
        return;
    if (steps_.empty() || steps_.front().FormName != window->objectName()) {
        ADD_FAILURE() << "unexpected window " << Describe(*window);
        Dismiss(window);
        return;
    }
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    inUse_.push_back(window);
    window->activateWindow();
    try {
        QCoreApplication::processEvents();
        step.Use(*window);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "in " << step.FormName.toStdString() << ": " << error.what();
        Dismiss(window);
    }
    inUse_.pop_back();
}

QWidget* FindWindow(const QString& formName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == formName)
            return window;
    return nullptr;
}

QAbstractButton& Button(const QWidget& form, const QString& caption) {
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (button->window() == form.window() && button->isVisibleTo(&form) &&
            (button->text().replace("&&", "\1").remove('&').replace('\1', '&') == caption ||
             button->toolTip() == caption))
            return *button;
    throw std::runtime_error("no button " + caption.toStdString());
}

void Click(QWidget& form, const QString& caption) {
    QAbstractButton& button = Button(form, caption);
    if (!button.isEnabled())
        throw std::runtime_error("the button " + caption.toStdString() + " is disabled");
    // Near the left edge, where a check box or radio button has its mark.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

void TypeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, text);
}

} // namespace varnel::test
