#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/help_viewer.h"
#include "common/forms/qt_text.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QDir>
#include <QHelpContentWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <gmock/gmock.h>

namespace varnel {
namespace {

using namespace test;

class Manual : public testing::Test {
protected:
    template <typename T>
    T& Control(const QString& name) {
        return Child<T>(*FindWindow("HELPFORM"), name);
    }
    std::string PageShown() { return Control<QTextBrowser>("page").source().fileName().toStdString(); }

    QWidget owner_;
};

TEST_F(Manual, EveryContextThatAProgramOpensHasItsPage) {
    const std::pair<int, int> ranges[] = {{500, 500},   {1000, 1007}, {2001, 2011}, {2030, 2035},
                                          {2040, 2040}, {2050, 2050}, {2100, 2108}, {3005, 3005}};
    for (const auto& [first, last] : ranges) {
        for (int context = first; context <= last; ++context) {
            ShowHelpContext(&owner_, context);
            EXPECT_NE(PageShown(), "index.html") << context;
            EXPECT_GT(Control<QTextBrowser>("page").toPlainText().size(), 80) << context;
        }
    }
}

TEST_F(Manual, TheContentsHoldEveryPageAndEveryLinkLeadsToOne) {
    const QDir folder(PathText(SourceFolder() / "help"));
    const QString contents = ToQt(ReadFile(SourceFolder() / "help/contents.txt")).simplified();
    const QRegularExpression link(R"re((?:href|src)="([^"#]+))re");
    for (const QString& page : folder.entryList({"*.html"})) {
        EXPECT_EQ(contents.split(' ').count(page), 1) << page.toStdString();
        for (const QRegularExpressionMatch& match : link.globalMatch(ToQt(ReadFile(ToPath(folder.filePath(page))))))
            EXPECT_TRUE(folder.exists(match.captured(1))) << (page + ": " + match.captured(1)).toStdString();
    }
}

TEST_F(Manual, ContentsIndexAndSearchLeadToTheirPages) {
    ShowHelpPane(&owner_, HelpPane::Contents);
    auto& contents = Control<QHelpContentWidget>("contents");
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents.model()->rowCount() > 1; }));
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {},
                      contents.visualRect(contents.model()->index(1, 0)).center());
    EXPECT_EQ(PageShown(), "getting-started.html");

    ShowHelpPane(&owner_, HelpPane::Index);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Control<QListView>("index").model()->rowCount() > 0; }));
    TypeInto(Control<QLineEdit>("keyword"), "margins");
    QTest::keyClick(&Control<QLineEdit>("keyword"), Qt::Key_Return);
    EXPECT_EQ(PageShown(), "printing.html");

    ShowHelpPane(&owner_, HelpPane::Search);
    TypeInto(Control<QLineEdit>("searchWords"), "kryptonite");
    EXPECT_EQ(Control<QListWidget>("searchHits").count(), 0);
    TypeInto(Control<QLineEdit>("searchWords"), "BATCH RunMode.log");
    QTest::keyClick(&Control<QLineEdit>("searchWords"), Qt::Key_Return);
    EXPECT_EQ(PageShown(), "command-line.html");
}

/// Keys and a click as the window system delivers them, which it holds back from a window that a modal form blocks.
void ExpectTheManualTakesInput() {
    QCoreApplication::processEvents();
    QWidget* help = FindWindow("HELPFORM");
    ASSERT_NE(help, nullptr);
    QWindow& window = *help->windowHandle();
    auto& panes = Child<QTabWidget>(*help, "panes");
    QTabBar& tabs = *panes.tabBar();
    panes.setCurrentIndex(0);
    QTest::mouseClick(&window, Qt::LeftButton, {}, tabs.mapTo(help, tabs.tabRect(1).center()));
    ASSERT_EQ(panes.currentIndex(), 1);
    auto& keyword = Child<QLineEdit>(*help, "keyword");
    keyword.clear();
    keyword.setFocus();
    for (const char key : std::string("margins"))
        QTest::keyClick(&window, key);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(keyword.text(), "margins");
    EXPECT_EQ(Child<QTextBrowser>(*help, "page").source().fileName(), "printing.html");
}

TEST(ManualBesideForms, TakesInputBesideEveryModalForm) {
    // The main forms of Librarian, Options and Sweeper have no parent; the forms that they open have.
    Form main("MAINFORM", "Main", nullptr);
    User user;
    user.Expect("MAINFORM",
                [](QWidget& form) {
                    ShowHelpContext(&form, 500);
                    ExpectTheManualTakesInput();
                    Form("CHILDFORM", "Child", &form).RunModal();
                    ExpectTheManualTakesInput();
                    static_cast<QDialog&>(form).reject();
                })
        .Expect("CHILDFORM", [](QWidget& form) {
            ExpectTheManualTakesInput();
            ShowHelpContext(&form, 500);
            ExpectTheManualTakesInput();
            static_cast<QDialog&>(form).reject();
        });
    main.RunModal();
    ExpectTheManualTakesInput();

    // The manual was open before the form.
    user.Expect("MAINFORM", [](QWidget& form) {
        ExpectTheManualTakesInput();
        static_cast<QDialog&>(form).reject();
    });
    main.RunModal();
    FindWindow("HELPFORM")->close();
}

} // namespace
} // namespace varnel
