#include "common/forms/icons.h"
#include "common/forms/message_box.h"
#include "common/platform/setting_keys.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QDir>
#include <QTest>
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

TEST(Icons, AllRender) {
    const QFileInfoList files = QDir(":/icons").entryInfoList();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files)
        EXPECT_EQ(Icon(file.baseName()).pixmap(64, 64).size(), QSize(64, 64)) << file.baseName().toStdString();
}

} // namespace
} // namespace varnel
