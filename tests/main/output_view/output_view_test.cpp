#include "common/platform/setting_keys.h"
#include "main/output_view/equilibrium_info.h"
#include "main/output_view/output_window.h"
#include "main/results/output_file.h"
#include "main/results/output_jobs.h"
#include "tests/support/gui/user.h"
#include "tests/support/results/example_result.h"
#include "tests/support/scratch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWindow>
#include <gmock/gmock.h>

#include <set>

namespace varnel::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// Hard water under air, which is oversaturated with calcite.
InputDataSet HardWater() {
    InputDataSet input = ProgramDefaults(ShippedDatabase());
    SetComponent(input, "H", 1e-9);
    SetComponent(input, "Ca", 1e-3);
    SetComponent(input, "NH3", 1e-5);
    SetComponent(input, "CO2(g)", 4e-4);
    return input;
}

std::vector<std::string> Cells(const QTreeWidgetItem& parent, int column = 0) {
    std::vector<std::string> texts;
    for (int row = 0; row < parent.childCount(); ++row)
        texts.push_back(parent.child(row)->text(column).toStdString());
    return texts;
}

std::vector<std::string> Cells(const QWidget& form, const char* list, int column = 0) {
    return Cells(*Child<QTreeWidget>(form, list).invisibleRootItem(), column);
}

QTreeWidgetItem& Item(const QWidget& form, const char* list, const QString& start) {
    QTreeWidgetItem* item = Child<QTreeWidget>(form, list)
                                .findItems(start, Qt::MatchStartsWith | Qt::MatchCaseSensitive | Qt::MatchRecursive)
                                .value(0);
    if (item == nullptr)
        throw std::runtime_error("no row " + start.toStdString());
    return *item;
}

void ClickRow(const QWidget& form, const char* list, const QString& start, int column = 0) {
    QTreeWidgetItem& item = Item(form, list, start);
    QTreeWidget& view = *item.treeWidget();
    view.scrollToItem(&item);
    QTest::mouseClick(
        view.viewport(), Qt::LeftButton, {},
        {view.columnViewportPosition(column) + view.columnWidth(column) / 2, view.visualItemRect(&item).center().y()});
}

/// Empty while the equilibrium window is closed.
std::string Definition() {
    const QWidget* window = FindWindow("FRMEQDEFOUTP");
    return window != nullptr ? Child<NotationView>(*window, "notation").accessibleDescription().toStdString() : "";
}

/// Through the window system, which keeps input from the windows that a modal one blocks.
bool ClosesByKey(QWidget& window) {
    const QPointer<QWidget> alive(&window);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    return alive.isNull() || !alive->isVisible();
}

class OutputWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateUserFolders(folders)); }

    /// Further steps of the user, for what `use` opens, follow in `thenExpect`.
    void Show(
        const ResultSet& result, const std::function<void(QWidget&)>& use,
        const std::function<void(User&)>& thenExpect = [](User&) {}) {
        User user;
        user.Expect("OUTPUTFORM", [&](QWidget& form) {
            use(form);
            Click(form, "Return to menu");
        });
        thenExpect(user);
        ShowOutputWindow(nullptr, result, folders, jobs, commands);
    }

    void Store(const SettingKey& key, double value) {
        ASSERT_TRUE(settings.Update([&](SettingValues& values) { values.SetNumber(key, value); }));
    }

    ScratchUser home;
    Folders folders = home.UserFolders();
    Settings settings{folders};
    OutputJobs jobs;
    OutputCommands commands;
};

TEST_F(OutputWindow, ListsTheSelectedComponentInTheCurrentUnits) {
    commands.LaunchOutputOptionsUtility = [&](QWidget*) { Store(keys::OutpOrder, 1); };
    Show(*ResultOf(HardWater()), [](QWidget& form) {
        EXPECT_THAT(Cells(form, "tree"), ElementsAre("cations", "ligands", "gas controlled ligands"));
        EXPECT_THAT(Cells(Item(form, "tree", "cations")), ElementsAre("H", "Ca"));
        EXPECT_THAT(Cells(Item(form, "tree", "gas")), ElementsAre("CO3"));
        EXPECT_EQ(Item(form, "details", "free H +").toolTip(4), "As -log: 9.000");
        EXPECT_FALSE(Child<QWidget>(form, "status").isVisible());

        ClickRow(form, "tree", "Ca");
        ClickRow(form, "tree", "ligands");
        EXPECT_THAT(Cells(form, "summary"), ElementsAre("Dissolved Ca", "Total Ca"));
        EXPECT_THAT(Cells(form, "details"), AllOf(Contains("free Ca 2+"), Contains("CaCO3 (aq)")));
        EXPECT_EQ(Item(form, "details", "Total").text(1), "1.000E-003");

        Click(form, "Display options...");
        EXPECT_EQ(Item(form, "details", "Total Ca").text(1), "1.000E+000");
        EXPECT_EQ(Item(form, "summary", "Total Ca").text(2), " mM");
    });
}

TEST_F(OutputWindow, KeepsPiesAndEquilibriumUsableAndClosesThemWithItself) {
    const auto pie = [](const QString& caption) -> QWidget& {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == caption)
                return *window;
        throw std::runtime_error("no pie");
    };
    Show(*ResultOf(HardWater()), [&](QWidget& form) {
        Click(form, "Show/hide graphs");
        const QImage hydrogen = pie("Species").grab().toImage();
        ClickRow(form, "tree", "Ca");
        EXPECT_NE(pie("Species").grab().toImage(), hydrogen);
        EXPECT_TRUE(ClosesByKey(pie("Fractions")));
        Click(form, "Show/hide graphs");
        EXPECT_EQ(FindWindow("FRMPIEGRAPH"), nullptr);
        Click(form, "Show/hide graphs");

        ClickRow(form, "details", "free Ca");
        ClickRow(form, "details", "Total");
        ClickRow(form, "details", "CaCO3", 1);
        EXPECT_EQ(Definition(), "");
        QTest::keyClick(&Child<QTreeWidget>(form, "details"), Qt::Key_Return);
        EXPECT_THAT(Definition(), StartsWith("Information about CaCO3 (aq)"));
        EXPECT_TRUE(ClosesByKey(*FindWindow("FRMEQDEFOUTP")));
        ClickRow(form, "details", "CaHCO3");
        EXPECT_THAT(Definition(), StartsWith("Information about CaHCO3 +"));
    });
    EXPECT_EQ(FindWindow("FRMPIEGRAPH"), nullptr);
    EXPECT_EQ(Definition(), "");
}

TEST_F(OutputWindow, KeepsPiesUsableDuringAndAfterOtherInfo) {
    Show(
        *ResultOf(HardWater()),
        [](QWidget& form) {
            Click(form, "Show/hide graphs");
            Click(form, "Other info");
            EXPECT_TRUE(ClosesByKey(*FindWindow("FRMPIEGRAPH")));
        },
        [](User& user) {
            user.Expect("FRMOTHERINFO", [](QWidget& form) {
                QApplication::processEvents();
                EXPECT_TRUE(ClosesByKey(*FindWindow("FRMPIEGRAPH")));
                form.close();
            });
        });
}

TEST_F(OutputWindow, F1InOtherInfoOpensItsPage) {
    Show(
        *ResultOf(HardWater()), [](QWidget& form) { Click(form, "Other info"); },
        [](User& user) {
            user.Expect("FRMOTHERINFO", [](QWidget& form) {
                QTest::keyClick(&Child<QTabWidget>(form, "tabs"), Qt::Key_F1);
                QWidget* manual = FindWindow("HELPFORM");
                ASSERT_NE(manual, nullptr);
                EXPECT_EQ(Child<QTextBrowser>(*manual, "page").source().fileName(), "other-info.html");
                manual->close();
                form.close();
            });
        });
}

TEST_F(OutputWindow, ShowsOnlyThePagesOfOtherInfoThatApply) {
    const std::pair<InputDataSet, QStringList> cases[]{
        {ProgramDefaults(ShippedDatabase()), {"General", "Input"}},
        {HardWater(), {"General", "Solids", "Gases", "Input"}},
    };
    for (const auto& [input, expected] : cases) {
        QStringList pages;
        const auto readTabs = [&](QWidget& form) {
            auto& tabs = Child<QTabWidget>(form, "tabs");
            do {
                pages << tabs.tabText(tabs.currentIndex());
                QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
            } while (tabs.currentIndex() != 0);
            form.close();
        };
        Show(
            *ResultOf(input), [](QWidget& form) { Click(form, "Other info"); },
            [&](User& user) { user.Expect("FRMOTHERINFO", readTabs); });
        EXPECT_EQ(pages, expected);
    }
}

TEST_F(OutputWindow, OpensSolidsAndGivenGasesFromOtherInfo) {
    const auto inOtherInfo = [](QWidget& form) {
        auto& tabs = Child<QTabWidget>(form, "tabs");
        EXPECT_TRUE(ClosesByKey(*FindWindow("FRMEQDEFOUTP"))) << "the one that was open already";
        tabs.setCurrentIndex(2);
        ClickRow(*tabs.currentWidget(), "list", "NH3(g)");
        EXPECT_EQ(Definition(), "");
        ClickRow(*tabs.currentWidget(), "list", "CO2(g)");
        EXPECT_THAT(Definition(), StartsWith("Information about CO2(g) / CO3 2-"));

        tabs.setCurrentIndex(1);
        const QWidget& solids = *tabs.currentWidget();
        EXPECT_EQ(Item(solids, "list", "CaCO3 (calcite)").background(5).color(), QColor(255, 239, 239));
        EXPECT_EQ(Item(solids, "list", "Ca(OH)2").background(5).color(), Qt::white);
        ClickRow(solids, "list", "CaCO3 (calcite)");
        form.close();
    };
    for (const bool precipitation : {false, true}) {
        InputDataSet input = HardWater();
        input.PrecipitationIncluded = precipitation;
        Show(
            *ResultOf(input),
            [](QWidget& form) {
                ClickRow(form, "details", "free OH");
                Click(form, "Other info");
                ASSERT_THAT(Definition(), HasSubstr("Ca 2+  +  CO3 2-  ⇆  CaCO3 (calcite) (s)"));
                EXPECT_TRUE(ClosesByKey(*FindWindow("FRMEQDEFOUTP")));
            },
            [&](User& user) { user.Expect("FRMOTHERINFO", inOtherInfo); });
    }
}

TEST_F(OutputWindow, FollowsItsJobsAndListsOnlyWhatWasWritten) {
    std::promise<void> printed;
    std::vector<std::string> reasons;
    commands.ReportFinishedJob = [&](QWidget*, const FinishedJob& job) { reasons.push_back(job.Result.Reason()); };
    commands.StartOutputJobs = [&](QWidget*) {
        jobs.Start({JobKind::Csv, "Saving...", "good.csv", [] { return Status(); }});
        jobs.Start({JobKind::Xml, "Saving...", "bad.xml", [] { return Status(Failure{"disk full"}); }});
        jobs.Start({JobKind::Print, "Printing...", {}, [done = printed.get_future().share()] {
                        done.wait_for(std::chrono::seconds(30));
                        return Status();
                    }});
    };
    Show(
        *ResultOf(HardWater()),
        [&](QWidget& form) {
            auto& status = Child<QAbstractButton>(form, "status");
            EXPECT_TRUE(QTest::qWaitFor([&] { return status.text() == "Printing..."; }));
            printed.set_value();
            EXPECT_TRUE(QTest::qWaitFor([&] { return status.text().startsWith("Click left here"); }));
            Click(form, status.text());
        },
        [](User& user) {
            user.Expect("MESSAGEBOX", [](QWidget& box) {
                EXPECT_EQ(box.property("text"), "Output has been saved in:\ngood.csv (CSV-file)");
                Click(box, "OK");
            });
        });
    EXPECT_THAT(reasons, testing::UnorderedElementsAre("", "disk full", ""));
}

TEST_F(OutputWindow, OpensTheOutputFolderOnARightClickInItsStatusLine) {
    // The desktop's stand-in has to be an object with a signal or slot that takes an address.
    QTextBrowser desktop;
    QList<QUrl> opened;
    QObject::connect(&desktop, &QTextBrowser::anchorClicked, [&](const QUrl& address) { opened << address; });
    QDesktopServices::setUrlHandler("file", &desktop, "anchorClicked");
    commands.StartOutputJobs = [&](QWidget*) {
        jobs.Start({JobKind::Csv, "Saving...", "good.csv", [] { return Status(); }});
    };
    Show(*ResultOf(HardWater()), [](QWidget& form) {
        auto& status = Child<QAbstractButton>(form, "status");
        EXPECT_TRUE(QTest::qWaitFor([&] { return status.text().contains("Click right here"); }));
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, status.geometry().center());
    });
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(opened, QList{QUrl::fromLocalFile(folders.OutputFolder.c_str())});
}

TEST_F(OutputWindow, RemembersItsLayoutWithinBounds) {
    const ResultSet result = *ResultOf(HardWater());
    Store(keys::OutputWindowWidth, 100000);
    Store(keys::OutputWindowHeight, 450);
    Store(keys::VertBarLeft, 10);
    Store(keys::HorBarTop, 200);
    Show(result, [](QWidget& form) {
        EXPECT_LE(form.width(), form.screen()->availableSize().width());
        EXPECT_EQ(form.height(), 450);
        EXPECT_EQ(Child<QWidget>(form, "OUTPTVFORM").size(), QSize(40, 200));
        form.resize(710, 480);
    });
    EXPECT_EQ(settings.Read().Integer(keys::OutputWindowWidth), 710);
    EXPECT_EQ(settings.Read().Integer(keys::VertBarLeft), 40);
    EXPECT_EQ(settings.Read().Integer(keys::HorBarTop), 200);

    Store(keys::RememberWindows, 0);
    Show(result, [](QWidget& form) { EXPECT_GE(Child<QWidget>(form, "OUTPTVFORM").width(), 175); });
    EXPECT_EQ(settings.Read().Integer(keys::VertBarLeft), 40);

    Store(keys::RememberWindows, 1);
    Store(keys::HorBarTop, 1e10);
    Show(result, [](QWidget& form) {
        const QWidget& details = Child<QWidget>(form, "details");
        EXPECT_TRUE(form.rect().contains(QRect(details.mapTo(&form, QPoint()), details.size())));
    });
}

ResultSpecies& SpeciesNamed(ResultSet& result, std::string_view name) {
    const auto found = std::ranges::find(result.Species, name, &ResultSpecies::Name);
    if (found == result.Species.end())
        throw std::runtime_error("no species " + std::string(name));
    return *found;
}

TEST(EquilibriumInfo, ShowsEachKindOfSpeciesWithTheReactionOfItsConstant) {
    InputDataSet input = HardWater();
    input.RedoxIncluded = input.OrganicIncluded = input.Extrapolate = input.AdsorptionIncluded = true;
    input.OrganicModel = OrganicModel::CabanissShuman;
    input.CsParameters = {5, 8e-6, 4e-5};
    SetComponent(input, "e", 1e-2);
    SetComponent(input, "NH3", 0);
    SetComponent(input, "NH3(g)", 1e-12); // nitrate then follows from the gas
    for (const char* name : {"Fe(III)", "Cu(II)", "Zn", "AsO4", "HFO-wOH"})
        SetComponent(input, name, 1e-6);
    ResultSet result = *ResultOf(input);

    const std::pair<const char*, const char*> cases[]{
        {"free OH",
         "about H2O\nEquilibrium reaction:\nH +  +  OH -  ⇆  H2O\nDefinition of K:\nK = (1) / ({ H + }  x  { OH - })\n"
         "Activity of water is 1 by definition\nValue of log10(K): 13.997\nLiterature reference: NIST"},
        {"free CO3", "K = (partial pressure of CO2(g)) / ({ H + }2  x  { CO3 2- })\nValue of log10(K): 18.147\n"},
        {"CaHCO3", "H +  +  Ca 2+  +  CO3 2-  ⇆  CaHCO3 +\n"},
        {"free Fe(III)", "about free Fe(III) 3+\nEquilibrium reaction:\nFe(III) 3+  +  e -  ⇆  Fe(II) 2+\n"},
        {"free Fe(III)", "Value of log10(K): 13.032\n"},
        {"free NO3", "({ H + }9  x  { e - }8  x  { NO3 - })\nValue of log10(K): 109.833\n"},
        {"Zn(s)", "K = ({ Zn(s) }) / ({ Zn 2+ }  x  { e - }2)\n"},
        {"HFO-wOZn", "Zn 2+  +  HFO-wOH  ⇆  HFO-wOZn +  +  H +\n"},
        {"HFO-wH2AsO3", "({ H + }5  x  { e - }2  x  { AsO4 3- }  x  { HFO-wOH })\nValue of log10(K): 45.008\n"},
        {"Cu(II)-L2", "K = ([Cu(II)-L2]  x  { H + }) / ({ Cu(II) 2+ }  x  [L2])\nValue of log10(K): 1.494\n"},
        {"Zn-L1", "K = ([Zn-L1]) / ({ Zn 2+ }  x  [L1])\n"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_THAT(DescribeResultSpecies(result, SpeciesNamed(result, name)).PlainText(), HasSubstr(expected));
}

/// "<reaction>, <value of log K>"
std::string ReactionAndConstant(const NotationPage& page) {
    const QString text = QString::fromStdString(page.PlainText());
    return (text.section("reaction:\n", 1).section('\n', 0, 0) + ", " + text.section("(K): ", 1).section('\n', 0, 0))
        .toStdString();
}

TEST(EquilibriumInfo, PairsEveryReactionWithTheConstantThatTheDatabaseHasForIt) {
    const Database& database = ShippedDatabase();
    std::set<std::string> known;
    for (const Equilibrium& equilibrium : database.Equilibria)
        known.insert(
            ReactionAndConstant(NotationPage()
                                    .AddDefinition(DescribeReaction(equilibrium, database.Components, ResultStyle))
                                    .AddConstant(equilibrium.LogK, "")));
    using enum SpeciesType;
    constexpr std::array fromTheDatabase{Hydroxide, GasLigand, Redox, RedoxSolid, Complex, CsComplex, Solid};
    std::set<std::string> shown;
    for (const std::string& water : ExampleNames()) {
        const SharedResult fresh = ExampleResult(water);
        for (const SharedResult& result : {fresh, *ParseOutputFile(OutputFileText(*fresh), {}, database)}) {
            for (const ResultSpecies& species : result->Species)
                if (std::ranges::count(fromTheDatabase, species.Type) > 0)
                    shown.insert(ReactionAndConstant(DescribeResultSpecies(*result, species)));
            for (const ResultSaturationSolid& solid : result->SaturationSolids)
                shown.insert(ReactionAndConstant(DescribeSaturationSolid(*result, solid)));
        }
    }
    EXPECT_GT(shown.size(), 500);
    std::erase_if(shown, [&](const std::string& line) { return known.contains(line); });
    EXPECT_THAT(shown, testing::IsEmpty());
}

TEST(EquilibriumInfo, LeavesOutWhatAFileDoesNotHold) {
    ResultSet result = *ResultOf(HardWater());
    ResultSpecies& gas = SpeciesNamed(result, "free CO3");
    gas.PartnerComponent = gas.PartnerSpecies = gas.LitRef = 9999;
    EXPECT_EQ(DescribeResultSpecies(result, gas).PlainText(), "Information about CO3 2-\nValue of log10(K): 18.147");
    EXPECT_EQ(DescribeSaturationSolid(result, {.Name = "CaO (s)", .LogK = -0.25}).PlainText(),
              "Information about CaO (s)\nValue of log10(K): -0.25");

    EquilibriumInfo info(nullptr, result);
    info.ShowResultSpeciesInfo(9999);
    info.ShowSaturationSolidInfo(NoIndex);
    EXPECT_EQ(Definition(), "");
}

} // namespace
} // namespace varnel::test
