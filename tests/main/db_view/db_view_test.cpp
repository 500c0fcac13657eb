#include "common/drawing/notation_view.h"
#include "main/db_view/browser_lists.h"
#include "main/db_view/database_browser.h"
#include "main/db_view/database_info.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

std::vector<std::string> Lines(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list.count(); ++row)
        lines.push_back(list.item(row)->text().toStdString());
    return lines;
}

struct Browser {
    explicit Browser(QWidget& form)
        : Mode(Child<QComboBox>(form, "mode")), Tree(Child<QTreeWidget>(form, "tree")),
          List(Child<QListWidget>(form, "species")) {}

    void Select(const QString& item) { Tree.setCurrentItem(Tree.findItems(item, Qt::MatchRecursive).value(0)); }

    void ClickLine(const QString& text) {
        const QListWidgetItem* line = List.findItems(text, Qt::MatchExactly).value(0);
        ASSERT_NE(line, nullptr) << text.toStdString();
        List.scrollToItem(line);
        QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, List.visualItemRect(line).center());
    }

    QComboBox& Mode;
    QTreeWidget& Tree;
    QListWidget& List;
};

void Browse(
    User& user, const std::function<void(Browser)>& use, const std::function<void()>& thenExpect = [] {}) {
    user.Expect("FRMDATABASEVIEW", [&](QWidget& form) {
        use(Browser(form));
        form.close();
    });
    thenExpect();
    ViewDatabase(nullptr, ShippedDatabase());
}

/// Empty while the equilibrium window is closed.
std::string Definition() {
    const QWidget* window = FindWindow("FRMEQDEFVIEWDB");
    return window != nullptr ? Child<NotationView>(*window, "notation").accessibleDescription().toStdString() : "";
}

TEST(DatabaseBrowser, ListsByComponentTypeAndReference) {
    User user;
    Browse(user, [](Browser browser) {
        EXPECT_EQ(Lines(browser.List).front(), "Properties of: H");
        browser.Select("CO2(g)"); // only a partner
        const auto gas = ElementsAre("Properties of: CO2(g)", "Charge: 0", StartsWith("Atomic weight:  44.0"), "",
                                     "CO2(g) occurs in 1 species/equilibria:", "CO2(g)");
        EXPECT_THAT(Lines(browser.List), gas);
        browser.Select("ligands");
        EXPECT_THAT(Lines(browser.List), gas);
        browser.Select("FA6 (Model 6)");
        EXPECT_THAT(Lines(browser.List), Contains("Cu(II)-FA6 (Model 6)"));

        browser.Mode.setCurrentText("Per type of equilibrium");
        EXPECT_THAT(Lines(browser.List),
                    ElementsAre("The database contains 1 species/equilibria of this type.", "", "H2O"));

        browser.Mode.setCurrentText("Per literature reference");
        std::size_t listed = 0;
        for (int row = 0; row < browser.Tree.topLevelItemCount(); ++row) {
            browser.Tree.setCurrentItem(browser.Tree.topLevelItem(row));
            EXPECT_EQ(browser.Tree.currentItem()->text(0).toStdString(),
                      ShippedDatabase().LiteratureRefs[row] + " (" + std::to_string(browser.List.count()) + ")");
            listed += browser.List.count();
        }
        EXPECT_EQ(listed, ShippedDatabase().Equilibria.size());
    });
}

TEST(DatabaseBrowser, DrawsThePickedEquilibriumInOneWindow) {
    User user;
    Browse(user, [](Browser browser) {
        browser.ClickLine("Properties of: H");
        EXPECT_EQ(Definition(), "");

        browser.ClickLine("H2O");
        EXPECT_THAT(Definition(), StartsWith("Equilibrium reaction:\nH +  +  OH -  ⇆  H2O\n"
                                             "Definition of equilibrium constant:\nK = (H2O) / ({ H + }  x  { OH - })\n"
                                             "Value of log10(K): 13.997\nLiterature reference: NIST"));
        QWidget* window = FindWindow("FRMEQDEFVIEWDB");
        QTest::keyClick(&browser.List, Qt::Key_Down);
        EXPECT_THAT(Definition(), HasSubstr("H3BO3 (aq)  ⇆  H2BO3 -  +  H +"));
        ASSERT_EQ(FindWindow("FRMEQDEFVIEWDB"), window);

        window->close();
        browser.ClickLine("H2BO3");
        EXPECT_THAT(Definition(), HasSubstr("-9.236"));
    });
    EXPECT_EQ(Definition(), "");
}

TEST(DatabaseBrowser, RefersToThePapersForHumicComplexes) {
    User user;
    Browse(
        user,
        [](Browser browser) {
            browser.Select("Cu(II)");
            browser.ClickLine("Cu(II)-FA6 (Model 6)");
            EXPECT_EQ(Definition(), "");
            browser.ClickLine("Cu(II)-L1");
            EXPECT_THAT(Definition(), HasSubstr("Value of log10(K): 3.9"));
        },
        [&] { user.ExpectMessage("please read the original papers"); });
}

std::vector<std::string> Texts(const BrowserLines& lines) {
    std::vector<std::string> texts;
    for (const BrowserLine& line : lines)
        texts.push_back(line.Text);
    return texts;
}

TEST(DatabaseBrowser, CountsButDoesNotListOrganicComplexesOfNoKnownModel) {
    Database database = ShippedDatabase();
    const auto complex = std::ranges::find(database.Equilibria, "Cu(II)-L1", &Equilibrium::Name);
    ASSERT_NE(complex, database.Equilibria.end());
    const int copper = complex->Composition.front().Component;
    const std::vector<std::string> before = Texts(ListComponentProperties(database, copper));
    const std::string ofType = Texts(ListEquilibriaOfType(database, EquilibriumType::Organic)).front();
    complex->Model = OrganicModel::None;

    std::vector<std::string> after = Texts(ListComponentProperties(database, copper));
    EXPECT_EQ(after[4], before[4]) << "the count";
    EXPECT_THAT(after, testing::Not(Contains("Cu(II)-L1")));
    EXPECT_EQ(after.size() + 1, before.size());
    after = Texts(ListEquilibriaOfType(database, EquilibriumType::Organic));
    EXPECT_EQ(after.front(), ofType);
    EXPECT_THAT(after, testing::Not(Contains("Cu(II)-L1")));
    EXPECT_THAT(Texts(ListEquilibriaOfReference(database, complex->Ref)), testing::Not(Contains("Cu(II)-L1")));
}

TEST(DatabaseInfo, ShowsEachHeaderOrWhyItCanNot) {
    const ScratchUser user;
    WriteFile(user.Home() / "COMPON.DAT", "CONTENTS: components\r\nVERSION: 4\r\nDATE: 2020-03-01\r\nTIME: 12:30\r\n"
                                          "NUMBER OF RECORDS: 114\r\n");
    WriteFile(user.Home() / "EQUILIB.DAT", "CONTENTS: cut short");
    std::vector<std::string> lines;
    User reader;
    reader.Expect("FRMDATABASEABOUT", [&](QWidget& form) {
        lines = Lines(Child<QListWidget>(form, "lines"));
        form.close();
    });
    ShowDatabaseInfo(nullptr, user.Home());

    ASSERT_GE(lines.size(), 18U);
    EXPECT_THAT(std::vector(lines.begin() + 4, lines.begin() + 18),
                ElementsAre("File 1: COMPON.DAT", "   Contains: components", "   Version: 4",
                            "   Date and time: 2020-03-01 (yyyy-mm-dd) 12:30", "   Number of components: 114", "",
                            "File 2: EQUILIB.DAT", "   Contains: cut short", "   Version: ", testing::_,
                            "   Number of equilibria: ", "", "File 3: LIT_REF.DAT", HasSubstr("Can not be read")));
    EXPECT_THAT(lines, Contains("File 6: MODEL_7.DAT"));
}

} // namespace
} // namespace varnel::test
