#include "common/platform/setting_keys.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/titration/ui/export_form.h"
#include "main/titration/ui/titration_command.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/gui/user.h"
#include "tests/support/scratch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace varnel {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

void Type(QWidget& form, std::initializer_list<std::pair<const char*, const char*>> fields) {
    for (const auto& [name, text] : fields)
        TypeInto(Child<QLineEdit>(form, name), text);
}

void Select(QWidget& form, const char* list, const QString& row) {
    const QList<QListWidgetItem*> rows = Child<QListWidget>(form, list).findItems(row, Qt::MatchExactly);
    if (rows.isEmpty())
        throw std::runtime_error("no row " + row.toStdString());
    rows.front()->setSelected(true);
}

std::string Text(QWidget& form, const char* label) {
    return Child<QLabel>(form, label).text().toStdString();
}

void Record(QWidget& page, const char* kind, std::initializer_list<const char*> rows, const char* property) {
    Click(page, kind);
    for (const char* row : rows)
        Select(page, "list", row);
    if (property != nullptr)
        Click(page, property);
    Click(page, "Add");
}

void Confirm(QWidget& dialog, const char* list, const char* component, const char* coefficient) {
    Select(dialog, list, component);
    Type(dialog, {{"coefficient", coefficient}});
    Click(dialog, "Confirm");
}

void ChooseTotal(QWidget& page, const char* cation) {
    Click(page, "A cation");
    Select(page, "list", cation);
    Click(page, "Total concentration");
}

void ChooseOther(QWidget& page, const char* quantity) {
    Click(page, "Other: ");
    auto& others = Child<QComboBox>(page, "otherClasses");
    others.hidePopup();
    others.setCurrentText(quantity);
}

std::function<void(QWidget&)> Press(const char* button) {
    return [=](QWidget& form) { Click(form, button); };
}

class Wizard : public testing::Test {
protected:
    Wizard() {
        EXPECT_TRUE(CreateUserFolders(folders_));
        ShowOptionalMessages(false);
    }

    void ShowOptionalMessages(bool shown) {
        EXPECT_TRUE(Settings(folders_).Update([=](SettingValues& values) {
            values.SetNumber(keys::ExplainNextStepTitr, shown);
            values.SetNumber(keys::MsgTitrFinished, shown);
        }));
    }

    void ChooseType(const char* type) {
        user_.Expect("FRMTITRTYPE", [=](QWidget& page) {
            EXPECT_FALSE(Button(page, "Next step").isEnabled());
            for (const char* button : {type, "Real chemical titration", type}) // the last click decides
                Click(page, button);
            Click(page, "Next step");
        });
    }

    void RecordIonicStrength() {
        user_.Expect("FRMTITRDEPVAR", [](QWidget& page) {
            Record(page, "Other", {"ionic strength"}, nullptr);
            Click(page, "Next step");
        });
    }

    /// Records the ionic strength, and saves the text file.
    void Finish() {
        RecordIonicStrength();
        user_.Expect("TITROUTPFORM", [](QWidget& form) {
            for (const char* button : {"Save as text file", "Save", "Close"})
                Click(form, button);
        });
        user_.ExpectMessage("Done");
    }

    bool Run() {
        return RunTitration(&mainWindow_, ShippedDatabase(), input_, folders_, [this] { ++edits_; });
    }

    Path Exported(const char* extension) const {
        return (folders_.OutputFolder / "TITR000001").replace_extension(extension);
    }

    /// The lines of the text file after the first, each without its last field.
    std::vector<std::string> ExportedInputs() const {
        const std::string text = ReadFile(Exported("csv"));
        std::vector<std::string> lines;
        for (const std::string_view line : SplitLines(text))
            lines.emplace_back(line.substr(0, line.rfind(',')));
        return {lines.begin() + 1, lines.end()};
    }

    ScratchUser home_;
    Folders folders_ = home_.UserFolders();
    InputDataSet input_ = ExampleInput("river");
    int edits_ = 0;
    QWidget mainWindow_;
    User user_;
};

TEST_F(Wizard, LeadsFromTheFirstPageToThreeExportedFiles) {
    ShowOptionalMessages(true);
    input_ = ExampleInput("acetic-acid");
    ChooseType("Real chemical titration");
    user_.Expect("FRMMSGCHK", Press("OK"));
    user_.Expect("FRMTITRVOLCHNG", [](QWidget& page) {
        Click(page, "Compose...");
        Type(page, {{"concentration", "0.1"}, {"initial", "0.1"}, {"final", "0.12"}, {"step", "0.005"}});
        EXPECT_EQ(Text(page, "runs"), " 4");
        Click(page, "Next step");
    });
    user_.Expect("FRMTITRSPECIFYCOMPOUND", [](QWidget& dialog) {
        Confirm(dialog, "cations", "Na", "1");
        EXPECT_FALSE(Button(dialog, "OK").isEnabled());
        Confirm(dialog, "ligands", "OH", "1");
        EXPECT_EQ(Text(dialog, "formula"), "NaOH<br>Charge = 0");
        Click(dialog, "OK");
    });
    user_.Expect("FRMTITRDEPVAR", [](QWidget& page) {
        Record(page, "Species", {"free H +"}, "Activity");
        Record(page, "Fraction", {"Na"}, "Total concentration");
        Click(page, "Next step");
    });
    user_.Expect("TITROUTPFORM", [](QWidget& form) {
        for (const char* button : {"Save graph", "Save as text file", "tab", "Save", "Close"})
            Click(form, button);
    });
    user_.ExpectMessage("Done").Expect("FRMMSGCHK", Press("OK"));

    EXPECT_TRUE(Run());
    EXPECT_EQ(edits_, 1);
    EXPECT_NEAR(static_cast<double>(input_.Components[ComponentIndex("Na")].Value), 0.1 / 6, 1e-12);
    EXPECT_EQ(FindWindow("FRMTITRPROG"), nullptr);

    const std::string text = ReadFile(Exported("csv"));
    const std::vector<std::string_view> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[1], "\"Total volume (in litres)\"\t\"{free H +}\"\t\"total Na\"");
    const std::vector<std::string_view> halfWay = Split(lines[3], "\t");
    EXPECT_EQ(halfWay[0], ".105");
    EXPECT_NEAR(static_cast<double>(ReadNumber(halfWay[1])), 1.87e-5, 0.05e-5);
    EXPECT_THAT(ReadFile(Exported("xml")), HasSubstr(">" + std::string(halfWay[1]) + "<"));

    const std::string bitmap = ReadFile(Exported("bmp"));
    EXPECT_EQ(bitmap.size(), 54U + 700 * 400 * 3);
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(bitmap)).size(), QSize(700, 400));
}

TEST_F(Wizard, DoubleTitrationAsksForTwoVariablesAndStaysOnAPageThatIsNotInOrder) {
    const auto first = [](QWidget& page) {
        ChooseTotal(page, "Ba");
        Type(page, {{"initial", "1e-6"}, {"final", "1e-4"}, {"step", "10"}});
        Click(page, "Multiply by a number");
        Click(page, "Next step");
    };
    ChooseType("Double titration");
    user_.Expect("FRMTITRINDEPVAR", Press("Next step")).ExpectMessage("select the variable");
    user_.Expect("FRMTITRINDEPVAR", first).Expect("FRMTITRINDEPVAR", Press("Previous step"));
    user_.Expect("FRMTITRINDEPVAR", first);
    user_.Expect("FRMTITRINDEPVAR", [](QWidget& page) {
        ChooseOther(page, "equilibrium constant");
        Select(page, "list", "BaCO3 (aq)");
        EXPECT_EQ(Child<QLineEdit>(page, "initial").text(), " 2.71");
        Type(page, {{"final", "3.71"}, {"step", "-1"}});
        EXPECT_EQ(Text(page, "runs"), "(error or inconsistent input)");
        Click(page, "Next step");
        Type(page, {{"step", "1"}});
        EXPECT_EQ(Text(page, "runs"), " 1 (total: 2)");
        Click(page, "Next step");
    });
    user_.ExpectMessage("leads away");
    Finish();

    EXPECT_TRUE(Run());
    EXPECT_THAT(ExportedInputs(),
                ElementsAre("\"[total Ba]\",\"Log10(K) for BaCO3 (aq)\"", ".000001,2.71", ".000001,3.71", ".00001,2.71",
                            ".00001,3.71", ".0001,2.71", ".0001,3.71"));
}

TEST_F(Wizard, ReplacementFollowsTheChargesOfTheCurrentChoice) {
    ChooseType("\"Replace\" titration");
    user_.Expect("FRMTITRREPLACE", [](QWidget& page) {
        Click(page, "cation");
        Select(page, "replaced", "Na");
        Click(page, "Next step");
        Select(page, "replacing", "Li");
        Type(page, {{"initial1", "0.01"}, {"final", "0"}});
        EXPECT_EQ(Text(page, "final2"), "1.000E-002");
        Select(page, "replacing", "Ca");
        Click(page, "ligand"); // the earlier choice stands
        EXPECT_EQ(Text(page, "final2"), "6.000E-003");
        Click(page, "Next step");
        Click(page, "Add a number");
        Type(page, {{"step", "-0.005"}});
        Click(page, "Next step");
    });
    user_.ExpectMessage("what to replace").ExpectMessage("whether to add or to multiply");
    Finish();

    EXPECT_TRUE(Run());
    EXPECT_THAT(ExportedInputs(), ElementsAre("\"[total Na]\",\"[total Ca]\"", ".01,.001", ".005,.0035", "0,.006"));
}

TEST_F(Wizard, CompoundSurvivesACancelledComposeAndCountsARepeatedConstituent) {
    ChooseType("Chemically correct titration");
    user_.Expect("FRMTITRCHEMCORR", [](QWidget& page) {
        for (const char* button : {"Next step", "Compose...", "Compose..."})
            Click(page, button);
        EXPECT_EQ(Text(page, "formula"), "Chosen: CaClCl");
        Type(page, {{"final", "0.003"}, {"step", "0.002"}});
        EXPECT_EQ(Text(page, "final2"), "4.500E-003");
        Click(page, "Next step");
    });
    user_.ExpectMessage("compose the compound");
    user_.Expect("FRMTITRSPECIFYCOMPOUND", [](QWidget& dialog) {
        Confirm(dialog, "cations", "H", "1");
        Confirm(dialog, "cations", "Ca", "0");
        Confirm(dialog, "cations", "Ca", "1");
        Confirm(dialog, "ligands", "Cl", "1");
        Confirm(dialog, "ligands", "Cl", "1");
        Click(dialog, "OK");
    });
    user_.ExpectMessage("not total concentration", "No").ExpectMessage("can not be zero");
    user_.Expect("FRMTITRSPECIFYCOMPOUND", [](QWidget& dialog) {
        for (int constituent = 0; constituent < 4; ++constituent)
            Confirm(dialog, "cations", "K", "2");
        Click(dialog, "Cancel");
    });
    user_.ExpectMessage("up to four");
    Finish();

    EXPECT_TRUE(Run());
    EXPECT_THAT(ExportedInputs(), ElementsAre("\"[total Ca]\",\"[total Cl]\"", ".001,.0005", ".003,.0045"));
}

TEST_F(Wizard, GoingBackAndCancellingLeaveTheInputAsItWas) {
    const auto varyDoc = [](QWidget& page) {
        ChooseOther(page, "organic complexation");
        Select(page, "list", "Model 5: concentration of organic acids");
        Type(page, {{"initial", "0"}, {"final", "10"}, {"step", "5"}});
        Click(page, "Next step");
    };
    ChooseType("Single titration");
    user_.Expect("FRMTITRINDEPVAR", varyDoc).Expect("FRMTITRDEPVAR", [](QWidget& page) {
        Click(page, "Next step");
        Record(page, "Species", {"free Ca 2+", "CaCO3 (aq)"}, nullptr);
        EXPECT_FALSE(Button(page, "Conditional constant").isEnabled());
        Click(page, "Concentration");
        Click(page, "Add");
        Record(page, "Other", {"humic acid's charge"}, nullptr);
        Click(page, "Previous step");
    });
    user_.ExpectMessage("no variables are selected").ExpectMessage("select the property");
    user_.Expect("FRMTITRINDEPVAR", Press("Previous step")).Expect("FRMTITRINDEPVAR", varyDoc);
    user_.Expect("FRMTITRDEPVAR", [](QWidget& page) {
        auto& tabs = Child<QTabWidget>(page, "tabs");
        EXPECT_EQ(tabs.tabText(1), "Already selected (3)");
        tabs.setCurrentIndex(1);
        Select(page, "selected", "[CaCO3 (aq)]");
        Click(page, "Delete");
        EXPECT_EQ(tabs.tabText(1), "Already selected (2)");
        EXPECT_EQ(Child<QListWidget>(page, "selected").item(1)->text(), "humic acid's charge (eq/g)");
        Click(page, "Cancel");
    });

    EXPECT_FALSE(Run());
    EXPECT_EQ(edits_, 2);
    EXPECT_EQ(input_, ExampleInput("river"));
}

TEST_F(Wizard, InterruptEndsTheTitrationWithoutAnExport) {
    ChooseType("Single titration");
    user_.Expect("FRMTITRINDEPVAR", [](QWidget& page) {
        ChooseTotal(page, "Ca");
        Type(page, {{"initial", "0.01"}, {"final", "0.02"}, {"step", "2e-8"}});
        Click(page, "Next step");
    });
    RecordIonicStrength();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (QWidget* progress = FindWindow("FRMTITRPROG"))
            Click(*progress, "Interrupt");
    });
    watch.start(10);

    EXPECT_TRUE(Run());
    EXPECT_LT(input_.Components[ComponentIndex("Ca")].Value, 0.019);
    EXPECT_EQ(FindWindow("FRMTITRPROG"), nullptr);
}

TEST_F(Wizard, AFailedExportIsReportedAndTheWarningAboutUnsavedDataStaysTrue) {
    const TitrationDefinition definition{TitrType::Single, {{{0, 0.1, true, 0.1}, IndepKind::IonicStrength}}, {{}}};
    TitrProgressForm titration(&mainWindow_, ShippedDatabase(), definition);
    QTest::keyClick(&titration, Qt::Key_Escape);
    EXPECT_FALSE(titration.Run(input_).Interrupted);
    folders_.OutputFolder /= "missing";
    const Path chosen = home_.Home() / "mine.xml";

    user_.Expect("TITROUTPFORM", [&](QWidget& form) {
        // The plot takes input beside the modal export, so that its axes can be set before it is saved.
        const QAbstractButton& yLog = Button(titration, "Y-axis as log");
        QTest::mouseClick(titration.windowHandle(), Qt::LeftButton, {}, yLog.geometry().center());
        EXPECT_TRUE(yLog.isChecked());

        Click(form, "Save");
        form.close();
        Click(Child<QWidget>(form, "xml"), "Change");
        Click(form, "Save graph");
        Click(form, "Save");
        form.close(); // the workbook was written, so the data is not lost
    });
    user_.ExpectMessage("Could not write").ExpectMessage("will not be saved", "No");
    user_.ExpectFileDialog(chosen).ExpectMessage("TITR000001.bmp: ");
    ShowTitrExport(&mainWindow_, titration, folders_);
    EXPECT_TRUE(FileExists(chosen));
}

TEST(TitrPlot, GrowsIntoThePictureThatItWouldDrawAtOnce) {
    TitrResults results{TitrType::Single, {"x"}, {"a", "b"}};
    const Series series{0, 4, true, 1};
    TitrPlot live(results, series);
    for (const double y : {0.0, 1.0, 0.5, -30.0, -20.0}) {
        const QImage before = live.Picture().copy();
        results.Runs.push_back({{static_cast<double>(results.Runs.size())}, {y, std::nullopt}});
        EXPECT_NE(live.Picture(), before);
        EXPECT_EQ(live.Picture(), TitrPlot(results, series).Picture());
    }

    live.SetLogarithmic(true, true);
    const QImage logarithmic = live.Picture().copy();
    results.Runs.push_back({{2.5}, {0.0, -1.0}});
    EXPECT_EQ(live.Picture(), logarithmic);
}

} // namespace
} // namespace varnel
