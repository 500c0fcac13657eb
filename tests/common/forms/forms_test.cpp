#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/message_box.h"
#include "common/platform/setting_keys.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace varnel {
namespace {

using namespace test;

TEST(OptionalMessage, ComesBackUntilItsBoxIsTicked) {
    const ScratchUser home;
    const Settings settings(home.UserFolders());
    const auto show = [&] {
        return ShowOptionalMessage(nullptr, settings, keys::OfferGetStarted,
                                   {MessageIcon::Question, "Caption", "One", "Two", "Yes", "No"});
    };
    User user;
    user.Expect("FRMMSGCHK", [](QWidget& form) {
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        Click(form, "Yes");
    });
    EXPECT_TRUE(show());
    user.Expect("FRMMSGCHK", [](QWidget& form) {
        Click(form, "Don't show this message again");
        Click(form, "No");
    });
    EXPECT_FALSE(show());
    EXPECT_FALSE(show());
}

TEST(OptionalMessage, ReturnOnItsCheckBoxPressesTheButtonThatHadTheFocus) {
    for (const auto& [second, firstPressed] : {std::pair{"No", false}, std::pair{"", true}}) {
        const ScratchUser home;
        const Settings settings(home.UserFolders());
        User user;
        user.Expect("FRMMSGCHK", [](QWidget& form) {
            QWindow& window = *form.windowHandle();
            QAbstractButton& box = Button(form, "Don't show this message again");
            QTest::mouseClick(&window, Qt::LeftButton, {}, box.mapTo(&form, QPoint(6, box.height() / 2)));
            ASSERT_TRUE(box.hasFocus());
            QTest::keyClick(&window, Qt::Key_Return);
            if (form.isVisible()) {
                ADD_FAILURE() << "Return did nothing";
                static_cast<QDialog&>(form).reject();
            }
        });
        EXPECT_EQ(ShowOptionalMessage(nullptr, settings, keys::OfferGetStarted,
                                      {MessageIcon::Question, "Caption", "One", "Two", "Yes", second}),
                  firstPressed)
            << second;
        EXPECT_FALSE(settings.Read().IsOn(keys::OfferGetStarted));
    }
}

TEST(Forms, TabStopsOnceInARadioGroupAtItsCheckedButton) {
    Form form("FORM", "Caption", nullptr);
    const std::array choices{new QRadioButton("a"), new QRadioButton("b"), new QRadioButton("c")};
    QPushButton* before = MakeButton("Before", [] {});
    QPushButton* after = MakeButton("After", [] {});
    form.setLayout(Column({before, choices[0], choices[1], choices[2], after}));
    choices[1]->setChecked(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (QWidget* stop : std::initializer_list<QWidget*>{choices[1], after, before, choices[1]}) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form.focusWidget(), stop);
    }
}

TEST(Icons, AllRender) {
    const QFileInfoList files = QDir(":/icons").entryInfoList();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files)
        EXPECT_EQ(Icon(file.baseName()).pixmap(64, 64).size(), QSize(64, 64)) << file.baseName().toStdString();
}

} // namespace
} // namespace varnel
