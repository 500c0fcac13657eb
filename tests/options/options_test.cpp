#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "main/data/input_display_settings.h"
#include "main/results/output_options.h"
#include "options/options_form.h"
#include "tests/support/gui/user.h"
#include "tests/support/virtual_display.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::HasSubstr;

QWidget& Page(QWidget& form, int number) {
    auto& tabs = Child<QTabWidget>(form, "pages");
    tabs.setCurrentIndex(number - 1);
    return *tabs.currentWidget();
}

void ClickAll(QWidget& page, const QStringList& captions) {
    for (const QString& caption : captions)
        Click(page, caption);
}

std::string Example(const QWidget& page) {
    return Child<QLabel>(page, "example").text().toStdString();
}

void TypeDecimals(QWidget& page, const QString& text) {
    auto& box = Child<QSpinBox>(page, "decimals");
    box.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
}

class OptionsTest : public testing::Test {
protected:
    /// Opens the window, lets `use` work in it, and presses the button.
    void Run(const std::function<void(QWidget&)>& use, const QString& button, std::string_view pageSwitch = "") {
        User user;
        user.Expect("FRMDISPLAYOPTIONS", [&](QWidget& form) {
            use(form);
            Click(form, button);
        });
        ShowOptionsForm(folders_, pageSwitch);
    }

    ScratchUser home_;
    Folders folders_ = home_.UserFolders();
    Settings settings_{folders_};
};

TEST_F(OptionsTest, UntouchedOkWritesTheDefaultsAndCancelNothing) {
    Run([](QWidget& form) { Click(Page(form, 1), "g/L"); }, "Cancel");
    EXPECT_FALSE(FileExists(settings_.File()));

    Run([](QWidget&) {}, "OK");
    EXPECT_EQ(ReadFile(settings_.File()),
              "[Input]\r\nInpUnits=0\r\nInpOrder=0\r\nInpNumDec=3\r\nEditInputSort1=0\r\nEditInputSort2=0\r\n"
              "[Output]\r\nOutpUnits=0\r\nOutpOrder=0\r\nOutpNumDec=3\r\nOutpShowAll=0\r\nOutpCutOff=.001\r\n"
              "OutpFreeAlways=1\r\nOutpDest=Screen;\r\n"
              "[Options]\r\nRemember-Input= 1\r\nRemember-Output= 1\r\nRemember-Windows= 1\r\n"
              "Remember-InputFiles= 1\r\nRemember-OutputFiles= 1\r\nCheck_Updates= 1\r\n"
              "MenuBarLeftColor=12632256\r\nMenuSelItemBackColor=8454143\r\nMenuSelItemForeColor=0\r\n");
}

TEST_F(OptionsTest, TheMainProgramReadsWhatWasChosen) {
    Run(
        [](QWidget& form) {
            ClickAll(Page(form, 1), {"g/L", "micro", "alphabetically"});
            TypeDecimals(Page(form, 1), "5");
            QWidget& output = Page(form, 2);
            ClickAll(output, {"nano", "Always display free species", "Screen", "File (own VARNEL format)",
                              "XML-file (for EXCEL 2002 and later)"});
            TypeDecimals(output, "1");
            TypeInto(Child<QLineEdit>(output, "cutOff"), "0.5");
            Click(output, "All species");
            EXPECT_FALSE(Child<QLineEdit>(output, "cutOff").isEnabled());
            Click(Page(form, 3), "Recent input files");
            Click(Page(form, 4), "Check for updates when starting the program");
        },
        "OK");

    const SettingValues values = settings_.Read();
    EXPECT_EQ(LoadInputDisplaySettings(values),
              (InputDisplaySettings{InputUnits::GramsPerLitre, InputPrefix::Micro, 5, InputSortOrder::Name}));
    EXPECT_EQ(ReadOutputOptions(values),
              (OutputOptions{OutputUnit::MolPerLitre, OutputOrder::Nano, 1, true, 0.005, false}));
    EXPECT_EQ(ReadOutputDestinations(values), (OutputDestinations{false, false, true, false, true}));
    EXPECT_FALSE(values.IsOn(keys::RememberInputFiles));
    EXPECT_TRUE(values.IsOn(keys::RememberOutputFiles));
    EXPECT_FALSE(values.IsOn(keys::CheckUpdates));
}

TEST_F(OptionsTest, UntouchedOkKeepsValuesThatThePagesRoundOrCannotShow) {
    const std::vector<std::string> lines{"[Options]",        "Remember-Output= 0", "RIF1=a,b,c",
                                         "[Input]",          "InpOrder=7",         "EditInputSort1=2",
                                         "EditInputSort2=1", "[Output]",           "OutpCutOff=.00123456",
                                         "OutpUnits=1",      "OutpFreeAlways=0",   "OutpDest="};
    WriteFile(settings_.File(), Join(lines, Crlf));
    Run(
        [](QWidget& form) {
            EXPECT_FALSE(Button(Page(form, 1), "(none)").isChecked());
            EXPECT_EQ(Child<QLineEdit>(form, "cutOff").text(), "  0.12");
        },
        "OK");
    for (const std::string& line : lines)
        EXPECT_THAT(ReadFile(settings_.File()), HasSubstr(line + Crlf));
}

TEST_F(OptionsTest, TheExampleFollowsTheChoicesAndTheDecimalSign) {
    Run(
        [](QWidget& form) {
            QWidget& page = Page(form, 1);
            EXPECT_EQ(Example(page), " 2.300E-006 M");
            for (const auto& [choice, typed, example] : {std::tuple{"micro", "", " 2E+000 uM"},
                                                         {"g/L", "15", " 1.461558033E+002 ug/L"},
                                                         {"milli", "2x", " 1.46E-001 mg/L"}}) {
                Click(page, choice);
                TypeDecimals(page, typed);
                EXPECT_EQ(Example(page), example);
            }
            const QLocale before;
            QLocale::setDefault(QLocale::Dutch);
            form.setLocale({});
            EXPECT_EQ(Example(page), " 1,46E-001 mg/L");
            QLocale::setDefault(before);
        },
        "Cancel");
}

TEST_F(OptionsTest, TakesOnlyAPositiveCutOff) {
    for (const auto& [stored, typed, shown, saved] : {std::tuple{".0001", "-5", "  0.010", 0.0001},
                                                      {".5", "0,5", " 50.0", 0.5},
                                                      {"1", "", "100.0", 1.0},
                                                      {"0", "x", "  0.0", 0.0},
                                                      {"-.2", "0", "  0.10", 0.001},
                                                      {".005", "0.025", "0.025", 0.00025}}) {
        WriteFile(settings_.File(), std::string("[Output]\nOutpCutOff=") + stored);
        Run(
            [typed = typed, shown = shown](QWidget& form) {
                auto& edit = Child<QLineEdit>(Page(form, 2), "cutOff");
                TypeInto(edit, typed);
                QTest::keyClick(&edit, Qt::Key_Tab);
                EXPECT_EQ(edit.text().toStdString(), shown);
            },
            "OK");
        EXPECT_EQ(settings_.Read().Number(keys::OutpCutOff), saved) << typed;
    }
}

TEST_F(OptionsTest, ResetAllTakesEffectAtOnce) {
    WriteFile(settings_.File(), "[Options]\nRIF1=a,b,c\nCheck_Updates=0\n[Input]\nInpUnits=1\n[Output]\nOutpShowAll=1\n"
                                "[Other]\nKey=1\n");
    Run(
        [](QWidget& form) {
            Click(form, "Reset All");
            EXPECT_EQ(Example(Page(form, 1)), " 2.300E-006 M");
            EXPECT_TRUE(Child<QLineEdit>(form, "cutOff").isEnabled());
            EXPECT_TRUE(Button(Page(form, 4), "Check for updates when starting the program").isChecked());
        },
        "Cancel");
    EXPECT_EQ(ReadFile(settings_.File()), "[Other]\r\nKey=1\r\n");
}

TEST_F(OptionsTest, ReportsAFailedWriteAndStaysOpen) {
    std::filesystem::create_directories(settings_.File());
    User user;
    user.Expect("FRMDISPLAYOPTIONS", [](QWidget& form) {
        Click(Page(form, 1), "g/L");
        ClickAll(form, {"OK", "Reset All"});
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Button(form, "g/L").isChecked());
        Click(form, "Cancel");
    });
    user.ExpectMessage("could not be saved").ExpectMessage("could not be reset");
    ShowOptionsForm(folders_, "");
}

TEST_F(OptionsTest, AChosenColourShowsInTheSampleAndIsStoredWithRedInTheLowByte) {
    const QColor chosen(1, 2, 3);
    User user;
    user.Expect("FRMDISPLAYOPTIONS", [&](QWidget& form) {
        Child<QAbstractButton>(form, "MenuSelItemBackColor").click();
        Child<QAbstractButton>(form, "MenuBarLeftColor").click();
        const QImage sample = Child<QWidget>(form, "menuSample").grab().toImage();
        EXPECT_EQ(sample.pixelColor(10, 10), chosen);
        EXPECT_EQ(sample.pixelColor(10, sample.height() - 10), QColor(192, 192, 192));
        Click(form, "OK");
    });
    for (const char* button : {"OK", "Cancel"})
        user.Expect("COLORDIALOG", [=](QWidget& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(chosen);
            Click(dialog, button);
        });
    ShowOptionsForm(folders_, "/5");
    EXPECT_EQ(settings_.Read().Integer(keys::MenuSelItemBackColor), 0x030201);
    EXPECT_EQ(settings_.Read().Integer(keys::MenuBarLeftColor), 0xC0C0C0);
}

TEST_F(OptionsTest, TheAssociationButtonsActAtOnceAndFollowTheStatus) {
    // A folder name that the desktop's tools once refused.
    folders_.ProgramFolder = home_.Home() / "program folder 100%";
    WriteFile(folders_.ProgramFolder / "VARNEL2", "#!/bin/sh\n");
    std::filesystem::permissions(folders_.ProgramFolder / "VARNEL2", std::filesystem::perms::owner_all);
    std::filesystem::copy(BuiltProgramFolder() / "Associator", folders_.ProgramFolder);
    const auto expectStatus = [](QWidget& form, const std::string& input, const std::string& output) {
        EXPECT_THAT(Child<QLabel>(form, "associationStatus").text().toStdString(),
                    HasSubstr(input + " registered;\n- output files (.rsq2) are " + output));
        EXPECT_EQ(Button(form, "Associate with VARNEL").isEnabled(), input == "NOT" || output == "NOT");
        EXPECT_EQ(Button(form, "Delete association").isEnabled(), input != "NOT" || output != "NOT");
    };
    Run(
        [&](QWidget& form) {
            expectStatus(form, "NOT", "NOT");
            Click(form, "Associate with VARNEL");
            expectStatus(form, "correctly", "correctly");
        },
        "Cancel", "/4");

    // Another program has taken over the input files.
    WriteFile(home_.Home() / "share/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nExec=cat %f\n");
    WriteFile(home_.Home() / "config/mimeapps.list",
              "[Default Applications]\napplication/x-varnel-input=editor.desktop\n"
              "application/x-varnel-output=varnel-atlas-open.desktop\n");
    Run(
        [&](QWidget& form) {
            expectStatus(form, "NOT", "correctly");
            Click(form, "Delete association");
            expectStatus(form, "NOT", "NOT");
        },
        "Cancel", "/4");
}

TEST_F(OptionsTest, AnAssociationThatCannotWorkIsShownAsAFailure) {
    // A desktop entry is UTF-8 text, which this folder's name is not.
    folders_.ProgramFolder = home_.Home() / "program \xFF folder";
    WriteFile(folders_.ProgramFolder / "VARNEL2", "#!/bin/sh\n");
    std::filesystem::permissions(folders_.ProgramFolder / "VARNEL2", std::filesystem::perms::owner_all);
    std::filesystem::copy(BuiltProgramFolder() / "Associator", folders_.ProgramFolder);
    User user;
    user.Expect("FRMDISPLAYOPTIONS", [](QWidget& form) {
        Click(form, "Associate with VARNEL");
        EXPECT_THAT(Child<QLabel>(form, "associationStatus").text().toStdString(),
                    HasSubstr("are NOT registered;\n- output files (.rsq2) are NOT registered."));
        EXPECT_TRUE(Button(form, "Associate with VARNEL").isEnabled());
        Click(form, "Cancel");
    });
    user.ExpectMessage("program \\xFF folder\": the folder's name is not valid UTF-8");
    // A program that cannot be started is shown too.
    ShowOptionsForm(folders_, "/4");
    std::filesystem::remove(folders_.ProgramFolder / "Associator");
    user.Expect("FRMDISPLAYOPTIONS", [](QWidget& form) {
        Click(form, "Associate with VARNEL");
        Click(form, "Cancel");
    });
    user.ExpectMessage("Associator could not be started");
    ShowOptionsForm(folders_, "/4");
}

TEST_F(OptionsTest, BothAssociationButtonsWaitGreyedForTheirOwnAssociator) {
    // A stand-in that takes its time and notes its arguments, one a line.
    folders_.ProgramFolder = home_.Home() / "program folder";
    WriteFile(folders_.ProgramFolder / "Associator", "#!/bin/sh\nsleep 1\nprintf '%s\\n' \"$@\" >>\"$HOME/calls\"\n");
    std::filesystem::permissions(folders_.ProgramFolder / "Associator", std::filesystem::perms::owner_all);
    Run(
        [](QWidget& form) {
            for (const char* caption : {"Associate with VARNEL", "Delete association"}) {
                Button(form, caption).setEnabled(true);
                bool greyed = false;
                QTimer::singleShot(300, &form, [&] {
                    greyed = !Button(form, "Associate with VARNEL").isEnabled() &&
                             !Button(form, "Delete association").isEnabled();
                });
                Click(form, caption);
                EXPECT_TRUE(greyed) << caption;
            }
        },
        "Cancel", "/4");
    const std::string arguments =
        (folders_.ProgramFolder / "").string() + "\nVARNEL2\ninput-file.svg\noutput-file.svg\n";
    EXPECT_EQ(ReadFile(home_.Home() / "calls"), arguments + "/REG\n" + arguments + "/UNREG\n");
}

TEST_F(OptionsTest, OpensAtThePageOfItsSwitch) {
    for (const auto& [pageSwitch, index] : {std::pair{"/3", 2}, {"5", 4}, {"/9", 0}, {"/0", 0}, {"/x", 0}})
        Run([index = index](QWidget& form) { EXPECT_EQ(Child<QTabWidget>(form, "pages").currentIndex(), index); },
            "Cancel", pageSwitch);
}

TEST_F(OptionsTest, HelpOpensAtThePageOfTheCurrentTab) {
    Run(
        [](QWidget& form) {
            for (const auto& [number, topic] : {std::pair{1, "input"}, {2, "output"}, {5, "colors"}}) {
                Page(form, number);
                Click(form, "Help");
                EXPECT_EQ(Child<QTextBrowser>(*FindWindow("HELPFORM"), "page").source().fileName(),
                          QString("options-%1.html").arg(topic));
            }
        },
        "Cancel");
}

TEST_F(OptionsTest, TheRealProgramWorksByKeyboardAlone) {
    VirtualDisplay display;
    ChildProcess& options = display.Start(BuiltProgramFolder() / "Options", {"/5"});
    VirtualDisplay::Activate("Change Options");
    // Past the last page to the first, and on to "Output". Inside a page, Ctrl+Tab does not turn it. A mnemonic clicks
    // its button a moment later, Space at once: so Return cannot overtake the choice.
    VirtualDisplay::Press({"ctrl+Tab", "ctrl+Tab", "alt+g", "ctrl+shift+Tab", "alt+g", "space", "Return"});
    ASSERT_TRUE(Eventually([&] { return options.Poll() == 0; }));
    EXPECT_EQ(settings_.Read().Integer(keys::OutpUnits), 1);
    EXPECT_EQ(settings_.Read().Integer(keys::InpUnits), 0);
}

TEST_F(OptionsTest, BelongsToTheWindowThatItsStarterNamesOnlyWhenThatIsAManagedWindowOfTheDisplay) {
    VirtualDisplay display;
    display.Start(BuiltProgramFolder() / "Librarian");
    const std::string librarian = "Manage the Varnel Atlas database";
    VirtualDisplay::Activate(librarian);
    const auto windowOf = [](const std::vector<std::string>& search) {
        return std::string(Trim(RunProgram("xdotool", search).Output, "\n"));
    };
    const std::string librarianWindow = windowOf({"search", "--onlyvisible", "--name", librarian});
    const std::string root = windowOf({"search", "--maxdepth", "0", "--name", ""});
    ASSERT_FALSE(librarianWindow.empty() || root.empty());
    const Path errors = home_.Home() / "errors";
    const auto ownerOfOptions = [&](const std::string& variable) {
        ChildProcess options = *ChildProcess::Start(BuiltProgramFolder() / "Options", {}, errors, {variable});
        VirtualDisplay::Activate("^Change Options$");
        const std::string owner = VirtualDisplay::Owner("^Change Options$");
        VirtualDisplay::Press({"Escape"});
        EXPECT_TRUE(Eventually([&] { return options.Poll() == 0; })) << variable;
        EXPECT_THAT(ReadFile(errors), testing::Not(HasSubstr("XCB error"))) << variable;
        return owner;
    };
    const std::string alone = ownerOfOptions("VARNEL_STARTING_WINDOW");
    EXPECT_NE(alone, librarian);
    EXPECT_EQ(ownerOfOptions("VARNEL_STARTING_WINDOW=" + librarianWindow), librarian);
    // The last one names no window, as X numbers them.
    for (const std::string& named : {"+" + librarianWindow, librarianWindow + " ", librarianWindow + "0000000000000",
                                     std::string("window"), root, std::string("4194303")})
        EXPECT_EQ(ownerOfOptions("VARNEL_STARTING_WINDOW=" + named), alone) << named;
}

/// The real program under window managers that stack and focus windows each in their own way. xfwm4 kept "Change
/// Options" in front of the manual, which a click did not raise, and gave the keyboard to no window of the program once
/// the manual had closed.
class OptionsProgram : public testing::TestWithParam<WindowManager> {
protected:
    static constexpr const char* Options = "^Change Options$";
    static constexpr const char* Help = "^Varnel Atlas help$";

    /// Options at its page of menu colours.
    ChildProcess& Start() {
        ChildProcess& options = display_.Start(BuiltProgramFolder() / "Options", {"/5"});
        VirtualDisplay::Activate(Options);
        return options;
    }

    const ScratchUser home_;
    VirtualDisplay display_{GetParam()};
};

TEST_P(OptionsProgram, TheManualBelongsToTheFormAndGivesTheKeyboardBack) {
    ChildProcess& options = Start();
    // The manual opens anew each time, and the window manager decides afresh.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        VirtualDisplay::Press({"F1"});
        ASSERT_TRUE(
            Eventually([&] { return VirtualDisplay::Shows(Help) && VirtualDisplay::Owner(Help) == "Change Options"; }));
        EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(Help); }));
        VirtualDisplay::WaitForWindowManager();
        EXPECT_TRUE(VirtualDisplay::InFrontOf({"Varnel Atlas help"}, "Change Options"));
        VirtualDisplay::ClickTitleBar(Options);
        EXPECT_TRUE(VirtualDisplay::InFrontOf({"Varnel Atlas help"}, "Change Options")) << "after a click on the form";
        VirtualDisplay::ClickTitleBar(Help);
        EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(Help); })) << "after a click on the manual";
        VirtualDisplay::Press({"Escape"});
        ASSERT_TRUE(Eventually([&] { return !VirtualDisplay::Shows(Help); }));
        EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(Options); }));
    }
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return options.Poll() == 0; })) << "Escape reaches the form";
}

TEST_P(OptionsProgram, AFormThatOpensOverTheManualIsInFrontOfIt) {
    Start();
    VirtualDisplay::Press({"F1"});
    ASSERT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(Help); }));
    VirtualDisplay::Activate(Options);
    VirtualDisplay::Press({"Tab", "space"}); // from the tabs to the first colour's button
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus("^Select Color$"); }));
    VirtualDisplay::WaitForWindowManager();
    EXPECT_TRUE(VirtualDisplay::InFrontOf({"Select Color"}, "Varnel Atlas help"));
    VirtualDisplay::ClickTitleBar(Help);
    EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(Help); })) << "the manual takes input beside it";
}

/// On a display without a window manager, the form gets the keys back once the manual closes: they went to no window,
/// and the next Escape did nothing. twm takes no request for the keyboard either, but gives it to the window under the
/// pointer, which lies over the form here.
class OptionsKeyboardProgram : public OptionsProgram {};

TEST_P(OptionsKeyboardProgram, TheFormGetsTheKeysBackOnceTheManualCloses) {
    ChildProcess& options = display_.Start(BuiltProgramFolder() / "Options", {"/5"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Focused(Options); }));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        VirtualDisplay::Press({"F1"});
        ASSERT_TRUE(Eventually([] { return VirtualDisplay::Focused(Help); }));
        VirtualDisplay::Press({"Escape"});
        ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Help); }));
        EXPECT_TRUE(Eventually([] { return VirtualDisplay::Focused(Options); }));
    }
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return options.Poll() == 0; })) << "Escape reaches the form";
}

std::string ManagerName(const testing::TestParamInfo<WindowManager>& manager) {
    return WindowManagerName(manager.param);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OptionsProgram,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4,
                                         WindowManager::Mutter),
                         ManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, OptionsKeyboardProgram,
                         testing::Values(WindowManager::Twm, WindowManager::None), ManagerName);

} // namespace
} // namespace varnel::test
