#include "common/forms/help_viewer.h"
#include "common/forms/qt_text.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QDir>
#include <QHelpContentWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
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
    const std::pair<int, int> ranges[] = {{500, 500},   {1000, 1007}, {2001, 2010}, {2030, 2035},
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

} // namespace
} // namespace varnel
