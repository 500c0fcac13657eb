#include "common/forms/controls.h"
#include "common/forms/file_dialogs.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/launch.h"
#include "common/forms/list_view.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "tests/support/gui/ink.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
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

TEST(LocaleNumbers, TakeTheFirstCharacterOfTheLocalesDecimalSeparator) {
    const QLocale before;
    const std::pair<QLocale, const char*> cases[] = {
        {QLocale::c(), "."},
        {QLocale(QLocale::German), ","},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "\u066B"},
    };
    for (const auto& [locale, sign] : cases) {
        QLocale::setDefault(locale);
        EXPECT_EQ(locale.decimalPoint().toStdString(), sign) << "the locale data of this Qt differ";
        EXPECT_EQ(LocaleDecimalSign(), sign);
        EXPECT_EQ(TypedNumber(QString("-1") + sign + "5"), -1.5L) << sign;
        EXPECT_EQ(LocalNumberText(".25"), QString(sign) + "25");
    }
    QLocale::setDefault(before);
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

TEST(Forms, TheKeyboardGoesBackToTheModalFormWhenTheWindowItBlocksIsActivated) {
    Form owner("OWNER", "Owner", nullptr);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    for (QWidget* parent : std::initializer_list<QWidget*>{&owner, nullptr}) { // window-modal, application-modal
        Form form("FORM", "Modal", parent);
        QTimer::singleShot(0, &form, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            owner.activateWindow(); // as a window manager does on a click
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }))
                << (parent != nullptr ? "window-modal" : "application-modal");
            form.reject();
        });
        form.RunModal();
    }
}

/// Tells how many connections wait for its end.
class CountedWindow : public QWidget {
public:
    int EndWatchers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

TEST(Forms, AWindowThatIsBlockedAgainAndAgainIsWatchedAtMostOnce) {
    CountedWindow owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const int before = owner.EndWatchers();
    for (int time = 1; time <= 3; ++time) {
        Form form("FORM", "Modal", &owner);
        QTimer::singleShot(0, &form, [&] {
            EXPECT_LE(owner.EndWatchers(), before + 1) << "blocked " << time << " times";
            form.reject();
        });
        form.RunModal();
        EXPECT_EQ(owner.EndWatchers(), before) << "unblocked " << time << " times";
    }
}

TEST(Launch, AProgramLearnsTheWindowOfTheProgramThatWaitsForItAndPassesItOnToNone) {
    const ScratchUser user;
    const Path seen = user.Home() / "seen";
    const std::vector<std::string> script{"-c", R"(echo "${VARNEL_STARTING_WINDOW-none}" > "$0")", seen.string()};
    const ScopedVariable ownStarter("VARNEL_STARTING_WINDOW", "77");
    QWidget starter;
    ASSERT_EQ(*RunProgramAndWait("/bin/sh", script, &starter), 0);
    EXPECT_EQ(ReadFile(seen), std::to_string(starter.winId()) + "\n");
    ASSERT_EQ(*RunProgramAndWait("/bin/sh", script, nullptr), 0);
    EXPECT_EQ(ReadFile(seen), "none\n");
    std::filesystem::remove(seen);
    ASSERT_EQ(RunProgramAndCollectErrors("/bin/sh", script)->ExitCode, 0);
    EXPECT_EQ(ReadFile(seen), "none\n");
}

TEST(FileDialogs, AskBeforeReplacingAFileInABoxThatShowsTheWholeCaption) {
    const ScratchUser home;
    const Path existing = home.Home() / "a.rsq2";
    WriteFile(existing, "kept");
    User user;
    user.Expect("FILEDIALOG", [](QWidget& dialog) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            Child<QLineEdit>(dialog, "fileNameEdit").setText("a");
            static_cast<QDialog&>(dialog).accept();
            EXPECT_EQ(dialog.isVisible(), attempt == 0) << "No goes back to the choice";
        }
    });
    const auto answer = [](const QString& button) {
        return [=](QWidget& box) {
            QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
            titleFont.setBold(true);
            const QFontMetrics title(titleFont);
            // beside the title bar's icon and buttons
            EXPECT_GE(box.width(), title.horizontalAdvance("Enter name for output file") + 6 * title.height());
            EXPECT_EQ(box.windowTitle(), "Enter name for output file");
            Click(box, button);
        };
    };
    user.Expect("MESSAGEBOX", answer("No")).Expect("MESSAGEBOX", answer("Yes"));
    EXPECT_EQ(
        AskFileToSave(nullptr, {"Enter name for output file", "Output files (*.rsq2)|*.rsq2", "rsq2"}, home.Home()),
        existing);
}

TEST(FileDialogs, TheListOfCompletedNamesClosesWithTheDialog) {
    // The list is a window of its own that holds the keyboard while it is shown. Return in the list chooses the typed
    // name; a list left open after the dialog kept the keys from the window manager until the dialog was deleted.
    const ScratchUser home;
    for (const char* name : {"rain.inp", "river.inp"})
        WriteFile(home.Home() / name, "");
    User user;
    user.Expect("FILEDIALOG", [&](QWidget& dialog) {
        auto& name = Child<QLineEdit>(dialog, "fileNameEdit");
        QTest::keyClicks(&name, PathText(home.Home() / "r"));
        QAbstractItemView* list = name.completer()->popup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
        QTest::keyClicks(list, "ain.inp");
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    });
    EXPECT_EQ(
        AskFileToOpen(nullptr, {"Select name of input file to open", "Input files (*.inp)|*.inp", "inp"}, home.Home()),
        home.Home() / "rain.inp");
}

TEST(ListView, GridLinesLeaveDescendersAndUnderscoresInSight) {
    for (const int points : {9, 20}) {
        ListView list({"Filename", "Remarks"});
        list.ShowGridLines();
        QFont font = list.font();
        font.setPointSize(points);
        list.setFont(font);
        for (const char* name : {"LIT_REF.RAW", "MODEL_5.DAT"})
            list.AddRow({name, "gypsum"})->setCheckState(0, Qt::Unchecked);
        list.AutoSizeColumns();
        list.resize(600, 300);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            for (const int column : {0, 1})
                EXPECT_TRUE(ShowsWholeText(list, *list.topLevelItem(row), column)) << points << " pt";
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
