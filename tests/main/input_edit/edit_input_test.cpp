#include "common/platform/setting_keys.h"
#include "main/input_edit/edit_input.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/gui/user.h"
#include "tests/support/gui/value_lists.h"
#include "tests/support/scratch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

#include <cmath>

namespace varnel::test {
namespace {

using namespace value_lists;

enum Page { General, Organic, Redox, Gases, Adsorption };

std::string CellText(QWidget& form, const QString& component, Column column) {
    return Cell(form, component, column).text().toStdString();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup != nullptr ? popup : QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

void TurnTo(QWidget& form, Page page) {
    QTabBar& tabs = *Child<QTabWidget>(form, "pages").tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(page).center());
}

QLineEdit& Edit(QWidget& form, const QString& name) {
    return Child<QLineEdit>(form, name);
}

std::string EditText(QWidget& form, const QString& name) {
    return Edit(form, name).text().toStdString();
}

class EditInputTest : public testing::Test {
protected:
    EditInputTest() { QLocale::setDefault(QLocale::c()); }

    /// Runs the command: `use` works in the window, and then a button is clicked. `expectMore` announces the windows
    /// that open meanwhile or afterwards.
    void Run(const std::function<void(QWidget&)>& use, const QString& button = "Accept all changes",
             const std::function<void(User&)>& expectMore = {}) {
        User user;
        user.Expect("EDITINPUTFORM", [&](QWidget& form) {
            use(form);
            if (form.isVisible())
                Click(form, button);
        });
        if (expectMore)
            expectMore(user);
        EditInput(nullptr, database_, current_, settings_, launchOptions_);
    }

    void Set(const SettingKey& key, int number) {
        ASSERT_TRUE(settings_.Update([&](SettingValues& values) { values.SetNumber(key, number); }));
    }

    double Stored(const char* component) const {
        return static_cast<double>(input_.Components[ComponentIndex(component)].Value);
    }

    ScratchUser scratch_;
    Settings settings_{scratch_.UserFolders()};
    Database database_ = ShippedDatabase();
    CurrentInput current_{ProgramDefaults(database_)};
    InputDataSet& input_ = current_.Data;
    OptionsLauncher launchOptions_;
};

TEST_F(EditInputTest, AWaterIsEnteredInMilligramsWithADecimalComma) {
    QLocale::setDefault(QLocale(QLocale::German));
    Run(
        [](QWidget& form) {
            Choose(form, "Na", Unit, "mg/L");
            form.activateWindow();
            QCoreApplication::processEvents();
            EXPECT_EQ(CellText(form, "H", Value), "1,008E-004");
            EXPECT_EQ(CellText(form, "CO2(g)", Unit), "m-atm");
            ClickCell(form, "Na", Value);
            QTest::mouseDClick(QApplication::focusWidget(), Qt::LeftButton);
            TypeKeys("22,99");
            TypeValue(form, "Cl", "70.906");
            Choose(form, "Cl", Type, "free activity");
            EXPECT_EQ(CellText(form, "Na", Value), "22,99");
            TurnTo(form, Gases);
            TypeValue(form, "CO2(g)", "0,42");
            TurnTo(form, Adsorption);
            TypeValue(form, "HFO-wOH", "88,851");
        },
        "Accept all changes",
        [](User& user) {
            user.Expect("FRMMSGCHK", [](QWidget& question) {
                Click(question, "Don't show this message again");
                Click(question, "No");
            });
        });
    EXPECT_DOUBLE_EQ(Stored("Na"), 1e-3);
    EXPECT_DOUBLE_EQ(Stored("Cl"), 2e-3);
    EXPECT_DOUBLE_EQ(Stored("CO2(g)"), 0.42e-3);
    EXPECT_DOUBLE_EQ(Stored("HFO-wOH"), 1e-3);
    EXPECT_EQ(input_.Components[ComponentIndex("Cl")].Type, InputType::FreeActivity);
    EXPECT_TRUE(input_.AdsorptionIncluded);
    EXPECT_EQ(settings_.Read().Integer(keys::InpUnits), 1);
    EXPECT_EQ(settings_.Read().Integer(keys::InpOrder), 1);
    EXPECT_FALSE(settings_.Read().IsOn(keys::WarnForGPerL));
}

TEST_F(EditInputTest, WhatIsNotChangedKeepsEveryDigit) {
    Set(keys::InpNumDec, 0);
    input_ = ExampleInput("bog-redox");
    input_.HumicInputs.fill({12.3456789, 0.123456789});
    input_.Criterion = 1.000123456789;
    input_.FixedIonicStrength = 0.123456789L;
    SetComponent(input_, "e", 1.23456789e-5L);
    SetComponent(input_, "Ca", 1.23456789e-3L);
    const InputDataSet before = input_;
    ASSERT_TRUE(before.RedoxIncluded && before.OrganicIncluded);
    Run([](QWidget& form) {
        ClickCell(form, "H", Name);
        TypeValue(form, "Ca", "0.001");
        Press(Qt::Key_Return);
        EXPECT_EQ(CellText(form, "Ca", Value), "1E-003");
    });
    EXPECT_TRUE(input_ == before);
    EXPECT_TRUE(current_.InputModified);
}

TEST_F(EditInputTest, CancelChangesNothingButStillReportsProblems) {
    SetComponent(input_, "H", 0);
    const InputDataSet before = input_;
    const QString discard = "Discard the changes you made to the input?";
    const auto change = [](QWidget& form) {
        TypeInto(Edit(form, "description"), "changed");
        Click(form, "Allows solids to precipitate");
        Choose(form, "H", Type, "total concentration");
        TypeValue(form, "Ca", "1");
    };
    Run(
        [&](QWidget& form) {
            change(form);
            EXPECT_FALSE(form.close()) << "No goes back to editing";
            form.activateWindow();
            QCoreApplication::processEvents();
            TypeValue(form, "Na", "2");
        },
        "Cancel all changes",
        [&](User& user) {
            user.ExpectMessage(discard, "No").ExpectMessage("There was an error in this input data set.");
        });
    EXPECT_TRUE(input_ == before);

    Run(
        [](QWidget& form) {
            form.activateWindow();
            QCoreApplication::processEvents();
            TypeValue(form, "Ca", "1");
            Press(Qt::Key_Escape); // leaves the cell
            TypeInto(Edit(form, "description"), "changed");
            Press(Qt::Key_Escape);
            EXPECT_FALSE(form.isVisible());
        },
        "",
        [&](User& user) {
            user.ExpectMessage(discard, "Yes").ExpectMessage("There was an error in this input data set.");
        });
    EXPECT_TRUE(input_ == before);
    EXPECT_FALSE(current_.InputModified);
}

TEST_F(EditInputTest, AClickOnATabTakesTheKeysThere) {
    input_.Description = "river";
    Run([](QWidget& form) {
        QTabWidget& pages = Child<QTabWidget>(form, "pages");
        QTest::mouseClick(&Edit(form, "description"), Qt::LeftButton);
        TurnTo(form, General); // the page that is shown already
        EXPECT_EQ(QApplication::focusWidget(), pages.tabBar());
        TurnTo(form, Redox);
        EXPECT_EQ(QApplication::focusWidget(), pages.tabBar());
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
    });
    EXPECT_EQ(input_.Description, "river");
    EXPECT_TRUE(input_.RedoxIncluded);
}

TEST_F(EditInputTest, TwinEditsStayInStepAndTheTypedValueIsStored) {
    Run([](QWidget& form) {
        EXPECT_EQ(EditText(form, "absolute"), "1.000E-004");
        EXPECT_EQ(EditText(form, "percentage"), "0.010");
        TypeInto(Edit(form, "absolute"), "0.02");
        EXPECT_EQ(EditText(form, "percentage"), "2.000");
        TypeInto(Edit(form, "percentage"), "0.123456");
        EXPECT_EQ(EditText(form, "absolute"), "1.235E-003");

        EXPECT_FALSE(Edit(form, "ionicStrength").isEnabled());
        Click(form, "Fixed at:");
        TypeKeys(".7 or so");
        Press(Qt::Key_Tab);
        EXPECT_EQ(EditText(form, "ionicStrength"), "7.000E-001");

        TurnTo(form, Redox);
        EXPECT_FALSE(Edit(form, "pE").isEnabled());
        Click(form, "Include redox equilibria");
        TypeInto(Edit(form, "pE"), "1");
        EXPECT_EQ(EditText(form, "mV"), "5.916E+001");
        TypeInto(Edit(form, "mV"), "750");
        EXPECT_EQ(EditText(form, "pE"), "1.268E+001");
    });
    EXPECT_DOUBLE_EQ(input_.Criterion, 1.00123456);
    EXPECT_TRUE(input_.IonicStrengthFixed && input_.RedoxIncluded);
    EXPECT_EQ(input_.FixedIonicStrength, 0.7L);
    EXPECT_NEAR(-std::log10(Stored("e")), 750 / 59.159, 1e-12);

    const double electron = Stored("e");
    Run([](QWidget& form) {
        TurnTo(form, Redox);
        TypeInto(Edit(form, "pE"), "3");
        Click(form, "Include redox equilibria");
    });
    EXPECT_FALSE(input_.RedoxIncluded);
    EXPECT_EQ(Stored("e"), electron);
}

TEST_F(EditInputTest, OnlyTheChosenOrganicModelIsStored) {
    input_.HumicInputs[HumicModelIndex(OrganicModel::Model6)] = {3, 0.25};
    const auto humicInputs = input_.HumicInputs;
    Run([](QWidget& form) {
        TurnTo(form, Organic);
        EXPECT_FALSE(Edit(form, "organicConcentration").isVisible());
        Click(form, "Yes, use Model 7 (Tipping, 2011)");
        TypeInto(Edit(form, "organicConcentration"), "9");
        Click(form, "Yes, use Model 6 (Tipping, 1998)");
        EXPECT_EQ(EditText(form, "organicConcentration"), "3.000E+000");
        EXPECT_EQ(EditText(form, "organicParameter"), "0.250");
        Click(form, "Yes, use Cabaniss & Shuman (1988)");
        EXPECT_EQ(EditText(form, "organicParameter"), "8.000E-006");
        TypeInto(Edit(form, "organicConcentration"), "5");
        Click(form, "Extrapolate to metals with charge +2 or more");
    });
    EXPECT_EQ(input_.ModelInUse(), OrganicModel::CabanissShuman);
    EXPECT_TRUE(input_.Extrapolate);
    EXPECT_DOUBLE_EQ(input_.CsParameters.ConcentrationOfSites, 4e-5);
    EXPECT_TRUE(input_.HumicInputs == humicInputs);

    Run([](QWidget& form) {
        TurnTo(form, Organic);
        Click(form, "No");
    });
    EXPECT_FALSE(input_.OrganicIncluded);
    EXPECT_EQ(input_.OrganicModel, OrganicModel::CabanissShuman);
}

TEST_F(EditInputTest, ImpossibleEntriesAreRefused) {
    Set(keys::InpUnits, 1);
    database_.Components[ComponentIndex("Ca")].MolWeight = 0;
    SetComponent(input_, "Ca", 0.5);
    const InputDataSet before = input_;
    Run(
        [](QWidget& form) {
            ClickCell(form, "Ca", Value);
            EXPECT_EQ(form.findChild<QLineEdit*>("valueEdit"), nullptr);
            ClickCell(form, "OH", Type);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        },
        "Accept all changes",
        [](User& user) {
            user.ExpectMessage("Ca has no molecular weight").ExpectMessage("For OH, you can only apply total");
        });
    EXPECT_TRUE(input_ == before);
}

TEST_F(EditInputTest, NumbersAreTakenAsTypedAndShowEveryDigit) {
    Set(keys::InpNumDec, 9);
    Run([](QWidget& form) {
        TypeValue(form, "Ca", "1e400");
        const QLineEdit& edit = Edit(form, "absolute");
        EXPECT_GT(edit.width(), edit.fontMetrics().horizontalAdvance(edit.text()));
        TypeInto(Edit(form, "absolute"), "1e300");
        Press(Qt::Key_Return);
        EXPECT_EQ(EditText(form, "absolute"), "1e300");
    });
    EXPECT_NEAR(static_cast<double>(input_.Components[ComponentIndex("Ca")].Value / 1e400L), 1, 1e-15);
    EXPECT_EQ(input_.Criterion, 1 + 1e300);
}

/// Whatever is typed, the number of each field is one that the calculation and the input file can take.
TEST_F(EditInputTest, ATextThatIsNoNumberIsRefusedAndTheOldValueStays) {
    input_ = ExampleInput("bog-redox");
    input_.IonicStrengthFixed = true;
    input_.FixedIonicStrength = 0.05L;
    const InputDataSet before = input_;
    ASSERT_EQ(before.ModelInUse(), OrganicModel::Model7);
    struct Field {
        QString Name; ///< of an edit, or of a component in a list
        Page Tab;
        QString What;
        QString TooLarge;
    };
    const std::vector<Field> fields{
        {"Ca", General, "Ca", "1e99999"},
        {"CO2(g)", Gases, "CO2(g)", "1e99999"},
        {"ionicStrength", General, "the ionic strength", "1e99999"},
        {"absolute", General, "the convergence criterion", "1e999"},
        {"percentage", General, "the convergence criterion", "1e999"},
        {"organicConcentration", Organic, "the concentration of DOC", "1e999"},
        {"organicParameter", Organic, "the fraction of fulvic acids", "1e999"},
        {"pE", Redox, "pE", "-5000"},
        {"mV", Redox, "the potential in mV", "3e5"},
    };
    const auto refused = [&](const Field& field) {
        QStringList texts{"abc", "inf", "nan", "-", ""};
        return texts << field.TooLarge;
    };
    Run(
        [&](QWidget& form) {
            for (const Field& field : fields) {
                TurnTo(form, field.Tab);
                const bool inList = form.findChildren<QLineEdit*>(field.Name).empty();
                const auto shown = [&] {
                    return inList ? Cell(form, field.Name, Value).text() : Edit(form, field.Name).text();
                };
                const QString old = shown();
                for (const QString& text : refused(field)) {
                    if (inList) {
                        ClickCell(form, field.Name, Value);
                        Press(Qt::Key_Delete);
                        TypeKeys(text);
                    } else {
                        TypeInto(Edit(form, field.Name), text);
                    }
                    Press(Qt::Key_Return);
                    QCoreApplication::processEvents(); // a cell's editor is committed after the key
                    EXPECT_EQ(shown(), old) << field.Name.toStdString() << " " << text.toStdString();
                    QWidget* back = inList ? static_cast<QWidget*>(Cell(form, field.Name, Value).tableWidget())
                                           : &Edit(form, field.Name);
                    EXPECT_EQ(form.focusWidget(), back) << field.Name.toStdString();
                    form.activateWindow();
                    QCoreApplication::processEvents();
                }
            }
            // Leaving the field by the Accept button says so too, and the window stays.
            TurnTo(form, General);
            const std::string ionicStrength = EditText(form, "ionicStrength");
            TypeInto(Edit(form, "ionicStrength"), "abc");
            Click(form, "Accept all changes");
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(EditText(form, "ionicStrength"), ionicStrength);
        },
        "Accept all changes",
        [&](User& user) {
            for (const Field& field : fields)
                for (const QString& text : refused(field))
                    user.ExpectMessage("The value for " + field.What +
                                       (text == field.TooLarge ? " is too large: \"" : " is not a number: \"") + text +
                                       "\".");
            user.ExpectMessage("The value for the ionic strength is not a number: \"abc\".");
        });
    EXPECT_TRUE(input_ == before);
}

TEST_F(EditInputTest, NewOptionsReorderTheRowsAndKeepWhatWasTyped) {
    database_.Components[ComponentIndex("Zn")].Name = "(AA)Zn";
    launchOptions_ = [this](QWidget*) {
        Set(keys::EditInputSort1, 1);
        Set(keys::InpOrder, 2);
        Set(keys::InpNumDec, 1);
    };
    Run([](QWidget& form) {
        TypeInto(Edit(form, "absolute"), "0.001234");
        TypeValue(form, "Ca", "0.002345");
        Click(form, "Choose options");
        EXPECT_EQ(Cell(form, "(AA)Zn", Name).row(), 0);
        EXPECT_EQ(Cell(form, "Ag", Name).row(), 1);
        EXPECT_EQ(CellText(form, "Ca", Value), "2.3E+003");
        EXPECT_EQ(CellText(form, "Ca", Unit), "µM");
        EXPECT_EQ(EditText(form, "absolute"), "1.2E-003");
        TypeValue(form, "Ag", "4");
    });
    EXPECT_DOUBLE_EQ(Stored("Ca"), 0.002345);
    EXPECT_DOUBLE_EQ(Stored("Ag"), 4e-6);
    EXPECT_DOUBLE_EQ(input_.Criterion, 1.001234);
}

/// The controls that Tab passes on its way to the named one.
std::string TabUpTo(const QString& last) {
    QStringList visited;
    while (!visited.contains(last) && visited.size() < 20) {
        Press(Qt::Key_Tab);
        const QWidget& control = *QApplication::focusWidget();
        const auto* button = qobject_cast<const QAbstractButton*>(&control);
        visited << (button != nullptr ? button->text() + button->toolTip() : control.objectName());
    }
    return visited.join(", ").toStdString();
}

TEST_F(EditInputTest, TabWalksThroughTheControlsInReadingOrder) {
    input_ = ExampleInput("bog-redox");
    Run([](QWidget& form) {
        EXPECT_EQ(TabUpTo("ligands"),
                  "description, qt_tabwidget_tabbar, Calculated, absolute, percentage, Allows solids to precipitate, "
                  "Accept all changes, Cancel all changes, Choose options, Help, cations, ligands");
        Press(Qt::Key_Tab, Qt::ControlModifier);
        Press(Qt::Key_Tab); // the choice of a model
        EXPECT_EQ(TabUpTo("organicParameter"), "organicConcentration, organicParameter");
        Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(TabUpTo("redoxSolids"), "Include redox equilibria, pE, mV, redoxSolids");
        Press(Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_FALSE(current_.InputModified);
}

TEST_F(EditInputTest, TheKeyboardAloneWillDo) {
    Run(
        [](QWidget& form) {
            TypeKeys("so2e-3");
            Press(Qt::Key_Down);
            TypeKeys("1,5");
            Press(Qt::Key_Return);
            EXPECT_EQ(CellText(form, "HS", Value), "1.000E+000") << "the cell shows what was understood";
            TypeKeys("7");
            Press(Qt::Key_Escape);
            Press(Qt::Key_Escape); // and No to the question
            ASSERT_TRUE(form.isVisible());
            form.activateWindow();
            QCoreApplication::processEvents();

            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_F2, Qt::Key_Down, Qt::Key_Return})
                Press(key);
            Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(Child<QTabWidget>(form, "pages").currentIndex(), Adsorption);
            Press(Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(Child<QTabWidget>(form, "pages").currentIndex(), General);
            Child<QWidget>(form, "cations").setFocus();
            Press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); // as the keys come from X11
            EXPECT_EQ(Child<QTabWidget>(form, "pages").currentIndex(), Adsorption);
        },
        "Accept all changes",
        [](User& user) { user.ExpectMessage("Discard the changes you made to the input?", "No"); });
    EXPECT_DOUBLE_EQ(Stored("SO4"), 2e-3);
    EXPECT_TRUE((input_.Components[ComponentIndex("HS")] == ComponentInput{1, InputType::FreeConcentration}));
}

TEST_F(EditInputTest, ADigitThatGoesOnWithANameFindsIt) {
    Run([](QWidget& /*form*/) {
        TypeKeys("no21e-3"); // "no" alone finds NO3
        Press(Qt::Key_Return);
    });
    EXPECT_DOUBLE_EQ(Stored("NO2"), 1e-3);
    EXPECT_EQ(Stored("NO3"), 0);
}

} // namespace
} // namespace varnel::test
