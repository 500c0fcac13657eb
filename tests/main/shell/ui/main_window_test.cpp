#include "common/platform/setting_keys.h"
#include "main/data/input_file.h"
#include "main/results/output_file.h"
#include "main/shell/start_up.h"
#include "main/shell/ui/main_window.h"
#include "main/shell/ui/progress_form.h"
#include "main/titration/ui/progress_form.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/gui/user.h"
#include "tests/support/gui/value_lists.h"
#include "tests/support/scratch.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr const char* SaveQuestion = "Save data now?";

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() { Start(); }

    void Start() {
        window.reset();
        workspace.reset(new Workspace{folders});
        ASSERT_TRUE(InitializeProgram(*workspace, {[](const Message& message) { FAIL() << message.Text; }}));
        window = std::make_unique<MainWindow>(*workspace);
        window->show();
    }

    void Restart() {
        ASSERT_TRUE(window->close());
        Start();
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key, modifiers);
    }

    /// Opens the menus along a path of captions, and returns the last one.
    QMenu& OpenMenu(const QStringList& path) const {
        QWidget* holder = window->menuBar();
        for (const QString& caption : path) {
            QMenu* menu = Item(*holder, caption).menu();
            menu->popup({});
            holder = menu;
        }
        return static_cast<QMenu&>(*holder);
    }

    static QAction& Item(const QWidget& menu, const QString& caption) {
        for (QAction* action : menu.actions())
            if (action->text().remove('&') == caption)
                return *action;
        throw std::runtime_error("no menu item " + caption.toStdString());
    }

    static void CloseMenus() {
        while (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }

    void Choose(const QStringList& path, const QString& caption) const {
        QAction& item = Item(OpenMenu(path), caption);
        CloseMenus();
        ASSERT_TRUE(item.isEnabled()) << caption.toStdString();
        item.trigger();
    }

    std::vector<std::string> MenuTexts(const QStringList& path) const {
        std::vector<std::string> texts;
        for (const QAction* action : OpenMenu(path).actions())
            texts.push_back(action->text().toStdString());
        CloseMenus();
        return texts;
    }

    void Open(const Path& file) {
        user.ExpectFileDialog(file);
        Press(Qt::Key_O, Qt::ControlModifier);
    }

    void ChangeInput() const {
        SetComponent(workspace->Input.Data, "Zn", 1e-6);
        workspace->Input.InputModified = true;
    }

    void Set(const SettingKey& key, std::string_view text) const {
        ASSERT_TRUE(workspace->Settings.Update([&](SettingValues& values) { values.SetText(key, text); }));
    }

    std::string StatusText() const { return Child<QLabel>(*window, "status").text().toStdString(); }

    std::vector<std::string> Outputs() const {
        workspace->Jobs.WaitForAll();
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folders.OutputFolder))
            names.push_back(entry.path().filename());
        return names;
    }

    const ScratchUser account;
    const Folders folders = account.UserFolders();
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<MainWindow> window;
    User user;
};

TEST_F(MainWindowTest, WaterTypedInMilligramsEndsUpInAllThreeFiles) {
    QLocale::setDefault(QLocale(QLocale::German));
    const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    Set(keys::OutpDest, "File;Csv;Xml;");
    Set(keys::WarnForGPerL, "0");
    user.Expect("EDITINPUTFORM", [](QWidget& form) {
        value_lists::Choose(form, "Ca", value_lists::Unit, "mg/L");
        form.activateWindow();
        QCoreApplication::processEvents();
        value_lists::TypeValue(form, "Ca", "100,195"); // 2.5 mM, as is the sulfate
        value_lists::TypeValue(form, "SO4", "240,16");
        Click(form, "Accept all changes");
    });
    Press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(StatusText(), "Input data: program defaults (modified).");
    user.Expect("EDITINPUTFORM", [](QWidget& form) {
        value_lists::TypeValue(form, "Ca", "1");
        Click(form, "Cancel all changes");
    });
    Click(*window, "Edit input");
    Press(Qt::Key_F5);

    ASSERT_THAT(Outputs(), UnorderedElementsAre("NoName.rsq2", "NoName.csv", "NoName.xml"));
    const auto result = ReadOutputFile(folders.OutputFolder / "NoName.rsq2", workspace->Database);
    ASSERT_TRUE(result);
    // Worked out from log K 2.36 of the ion pair and the Davies equation: 0.452 mM of the pair, 2.048 mM of free Ca.
    EXPECT_NEAR((*result)->Components.at(1).FreeConc, 2.048e-3, 1e-6);
    EXPECT_THAT(ReadFile(folders.OutputFolder / "NoName.csv"),
                ContainsRegex(R"(free Ca[^\n]*(2\.04[78]|\.00204[78]))"));
    EXPECT_THAT(ReadFile(folders.OutputFolder / "NoName.xml"), ContainsRegex(R"(Number">(2\.04[78]|0?\.00204[78]))"));
}

TEST_F(MainWindowTest, ClosingInterruptsACalculationDuringWhichNoCommandStarts) {
    Set(keys::OutpDest, "File");
    QAction& calculate = Item(OpenMenu({"Calculate"}), "Calculate speciation");
    CloseMenus();
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(Button(*window, "Setup titration").isEnabled());
        EXPECT_FALSE(Item(*window->menuBar(), "Input").isEnabled());
        EXPECT_FALSE(window->close());
    });
    calculate.trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(workspace->Result, nullptr);
    EXPECT_THAT(Outputs(), IsEmpty());
}

TEST_F(MainWindowTest, ClosingInterruptsATitration) {
    const TitrationDefinition series{TitrType::Single, {{{0, 0.1, true, 1e-6}, IndepKind::IonicStrength}}, {{}}};
    const auto titrate = [&](QWidget* parent, Workspace& current) {
        QTimer::singleShot(0, [&] { window->close(); });
        EXPECT_TRUE(TitrProgressForm(parent, current.Database, series).Run(current.Input.Data).Interrupted);
    };
    window->DispatchMainCommand(titrate, true);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, EndlessCalculationShowsItsProgressAndStopsAtCancel) {
    ProgressForm progress(window.get(), true);
    const auto& solids = Child<QListWidget>(progress, "solids");
    QTimer watching;
    watching.callOnTimeout([&] {
        if (progress.isVisible() && solids.count() > 0)
            Click(progress, "Cancel");
    });
    watching.start(0);
    for (int iteration = 1; !progress.Interrupted(); ++iteration) {
        progress.OnIteration({iteration, 1.5, "Zn", 1.0001, 0.01});
        progress.OnSolids(0.3, iteration < 3 ? std::vector<std::string>{} : std::vector<std::string>{"ZnO (s)"});
    }
    EXPECT_EQ(Child<QLabel>(progress, "error").text(), "1.5000E+000");
    ASSERT_EQ(solids.count(), 1);
    EXPECT_EQ(solids.item(0)->text(), "Solid added in iteration 3: ZnO (s)");
}

TEST_F(MainWindowTest, ProgressThatOpensLateKeepsTheScaleOfTheFirstIteration) {
    ProgressScales earlier;
    earlier.Take({1, 2.0, "Zn", 1.0001, 0.01});
    ProgressForm progress(window.get(), false, earlier);
    progress.OnIteration({40, 1.01, "Zn", 1.0001, 0.01}); // from 1 down to 0.01 of the 0.0001 needed: half-way
    EXPECT_NEAR(Child<QProgressBar>(progress, "errorBar").value(), 150, 2);
}

TEST_F(MainWindowTest, OptionsItemsStartTheUtilityAtTheirPages) {
    workspace->Folders.ProgramFolder = account.Home();
    user.ExpectMessage("Can not launch options utility now.");
    Choose({"Options"}, "Remember");

    const Path utility = account.Home() / "Options";
    WriteFile(utility, "#!/bin/sh\nprintf '[%s]' \"$*\" >>\"$0.calls\"\n");
    std::filesystem::permissions(utility, std::filesystem::perms::owner_all);
    for (const char* item : {"Input display", "Output", "Remember", "Updates", "Menu colors", "File associations"})
        Choose({"Options"}, item);
    EXPECT_EQ(ReadFile(account.Home() / "Options.calls"), "[][/2][/3][/4][/5][/4]");
}

TEST_F(MainWindowTest, ChangedInputIsLostOnlyWhenTheUserSaysSo) {
    ChangeInput();
    const InputDataSet changed = workspace->Input.Data;

    user.ExpectMessage(SaveQuestion, "Cancel");
    EXPECT_FALSE(window->close());
    user.ExpectMessage(SaveQuestion, "Yes").ExpectFileDialog({});
    Choose({"Input", "New"}, "Program defaults");
    workspace->Input.CurrentInputPath = account.Home() / "unplugged" / "a.inp";
    user.ExpectMessage(SaveQuestion, "Yes").ExpectMessage("Error while saving input in file");
    Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(workspace->Input.Data, changed);
    EXPECT_THAT(StatusText(), HasSubstr("a.inp (modified)."));

    user.ExpectMessage(SaveQuestion, "No");
    Click(*window, "Exit program");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, InputBelongsToAFileOnlyAfterItWasWritten) {
    EXPECT_FALSE(Item(OpenMenu({"Input", "New"}), "User defaults").isEnabled());
    CloseMenus();
    ChangeInput();
    const Path defaults = folders.InputFolder / "defaults.inp";
    std::filesystem::create_directory(defaults);
    user.ExpectMessage("Error while saving input");
    Choose({"Input"}, "Save current input as defaults");
    EXPECT_EQ(StatusText(), "Input data: program defaults (modified).");

    std::filesystem::remove(defaults);
    user.ExpectMessage("successfully saved");
    Choose({"Input"}, "Save current input as defaults");
    user.ExpectFileDialog(folders.InputFolder / "zinc");
    Choose({"Input"}, "Save input as...");
    user.ExpectMessage("Do you want to replace it?", "No");
    Choose({"Input"}, "Save current input as defaults");
    EXPECT_EQ(StatusText(), "Input file: " + (folders.InputFolder / "zinc.inp").string() + ".");

    Choose({"Input", "New"}, "Program defaults");
    Choose({"Input", "New"}, "User defaults");
    EXPECT_NEAR(workspace->Input.Data.Components[ComponentIndex("Zn")].Value, 1e-6, 1e-18);
}

TEST_F(MainWindowTest, RefusedCalculationDistributesNothingAndKeepsTheEarlierResult) {
    Set(keys::OutpDest, "File");
    const auto calculateRefused = [&] {
        SetComponent(workspace->Input.Data, "Zn", -1);
        user.ExpectMessage("Zn");
        Click(*window, "Calculate speciation");
    };
    calculateRefused();
    EXPECT_FALSE(Button(*window, "View output").isEnabled());

    Open(ExampleFile("rain"));
    Press(Qt::Key_F5);
    const SharedResult result = workspace->Result;
    calculateRefused();
    EXPECT_EQ(workspace->Result, result);
    EXPECT_TRUE(Button(*window, "View output").isEnabled());
    EXPECT_THAT(Outputs(), ElementsAre("rain.rsq2"));
}

TEST_F(MainWindowTest, CalculatingShowsTheResultOfTheOpenInput) {
    Open(ExampleFile("digester-gas"));
    user.Expect("OUTPUTFORM", [](QWidget& form) {
        auto& tree = Child<QTreeWidget>(form, "tree");
        QStringList names;
        for (QTreeWidgetItemIterator item(&tree); *item != nullptr; ++item)
            names << (*item)->text(0);
        EXPECT_EQ(names.join(';').toStdString(), "cations;H;Na;ligands;Cl;gas controlled ligands;CO3;NH3;HS");
        const QTreeWidgetItem& first = *Child<QTreeWidget>(form, "details").topLevelItem(0);
        EXPECT_EQ((first.text(0) + ": " + first.text(4)).toStdString(), "free H +: 1.000E-007");
        Click(form, "Return to menu");
    });
    Press(Qt::Key_F5);
}

TEST_F(MainWindowTest, OutputWindowSavesOncePerCalculation) {
    Set(keys::OutpDest, "Screen;Csv;");
    user.Expect("OUTPUTFORM", [&](QWidget& form) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Outputs().empty(); }));
        Click(form, "Save as .XML-file");
        Click(form, "Return to menu");
    });
    user.ExpectFileDialog(folders.OutputFolder / "by hand").ExpectMessage("successfully saved");
    Press(Qt::Key_F5);
    user.Expect("OUTPUTFORM", [](QWidget& form) { Click(form, "Return to menu"); });
    Choose({"Output"}, "View output");
    EXPECT_THAT(Outputs(), UnorderedElementsAre("NoName.csv", "by hand.xml"));
}

TEST_F(MainWindowTest, PrinterDestinationPrintsEachResultOrSaysWhyNot) {
    const Path pdf = account.Home() / "out.pdf";
    Set(keys::OutpDest, "Printer;");
    Set(keys::Printer, pdf.string());
    Open(ExampleFile("rain"));
    Press(Qt::Key_F5);
    workspace->Jobs.WaitForAll();
    EXPECT_THAT(RunProgram("pdftotext", {pdf, "-"}).Output, HasSubstr(workspace->Input.Data.Description));

    Set(keys::Printer, "Nowhere");
    user.ExpectMessage("\"Nowhere\" is not known");
    Click(*window, "Calculate speciation");
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, FailuresToWriteOrReadOutputAreReported) {
    Set(keys::OutpDest, "File");
    std::filesystem::remove(folders.OutputFolder);
    Press(Qt::Key_F5);
    bool told = false;
    user.Expect("MESSAGEBOX", [&](QWidget& box) {
        told = true;
        Click(box, "OK");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return told; }));

    user.ExpectFileDialog("/proc/result.csv").ExpectMessage("Error while saving output in file /proc/result.csv");
    Choose({"Output", "Export..."}, "Comma Separated File...");

    const SharedResult result = workspace->Result;
    user.ExpectFileDialog(ExampleFile("rain")).ExpectMessage("An error occurred when reading file");
    Choose({"Output"}, "Open output file...");
    EXPECT_EQ(workspace->Result, result);
}

TEST_F(MainWindowTest, RecentFilesAndPlaceSurviveARestart) {
    const QStringList recentInput{"Input", "Open recent input file"};
    EXPECT_THAT(MenuTexts(recentInput), ElementsAre("(empty)"));
    for (const char* name : {"deleted.inp", "R&D, well 1.inp", "last.inp"}) {
        WriteFile(folders.InputFolder / name, ReadFile(ExampleFile("rain")));
        Open(folders.InputFolder / name);
    }
    Set(keys::OutpDest, "File");
    Press(Qt::Key_F5);
    window->move(40, 30);
    window->resize(520, 400);
    Restart();
    std::filesystem::remove(folders.InputFolder / "deleted.inp");

    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(40, 30, 520, 400));
    EXPECT_THAT(MenuTexts(recentInput), ElementsAre("last.inp", "R&&D, well 1.inp"));
    Choose(recentInput, "RD, well 1.inp");
    EXPECT_THAT(StatusText(), HasSubstr("R&D, well 1.inp"));
    Choose({"Output", "Open recent output file"}, "last.rsq2");
    EXPECT_TRUE(Button(*window, "View output").isEnabled());

    Set(keys::MainWindowLeft, "50000"); // on a screen that is gone
    Start();
    const int screenWidth = window->screen()->availableSize().width();
    EXPECT_EQ(window->x(), screenWidth * 3 / 4);
}

TEST_F(MainWindowTest, MenusExplainThemselvesInTheUsersColours) {
    Set(keys::MenuSelItemBackColor, "255");
    QMenu& menu = OpenMenu({"Output"});
    QAction& print = Item(menu, "Print output...");
    menu.setActiveAction(&print);
    EXPECT_EQ(menu.grab(menu.actionGeometry(&print)).toImage().pixelColor(34, 3), QColor(Qt::red));
    const auto& tip = Child<QLabel>(*window, "menuHelpText");
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "print current results");

    QTest::keyClick(&menu, Qt::Key_F1);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(Child<QTextBrowser>(*FindWindow("HELPFORM"), "page").documentTitle(), "The Output menu");
}

TEST_F(MainWindowTest, AsksForADonationOnlyWhereThereIsAPageForIt) {
    workspace->Vendor.DonationPage = "https://example.org/";
    user.ExpectMessage("small donation", "No").ExpectMessage("OK, maybe later.");
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, EndWaitsForRunningJobs) {
    std::promise<Status> printer;
    workspace->Jobs.Start({.Description = "Printing output...", .Work = [&] { return printer.get_future().get(); }});
    QTimer::singleShot(50, [&] {
        EXPECT_NE(FindWindow("PLEASEWAITFORM"), nullptr);
        printer.set_value(Failure{"Out of paper"});
    });
    user.ExpectMessage("Out of paper");
    EXPECT_TRUE(window->close());
}

} // namespace
} // namespace varnel::test
