#include "common/database/change_signal.h"
#include "common/database/database_files.h"
#include "common/database/user_data.h"
#include "librarian/ui/compose_form.h"
#include "librarian/ui/edit_component_form.h"
#include "librarian/ui/edit_equilibrium_form.h"
#include "librarian/ui/librarian_form.h"
#include "librarian/ui/record_list.h"
#include "tests/librarian/fixture.h"
#include "tests/support/gui/user.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace varnel::test {
namespace {

void Fill(QWidget& form, const char* edit, const QString& text) {
    TypeInto(Child<QLineEdit>(form, edit), text);
}

void Choose(QWidget& form, const QString& component) {
    auto& list = Child<QListWidget>(form, "components");
    list.setCurrentItem(list.findItems(component, Qt::MatchExactly).value(0));
}

void AddTerm(QWidget& form, const QString& coefficient, const QString& component) {
    Choose(form, component);
    Fill(form, "coefficient", coefficient);
    Click(form, "Add");
}

std::string Drawing(const QWidget& form) {
    return Child<QWidget>(form, "notation").accessibleDescription().toStdString();
}

void ClickCell(QTableView& list, const QModelIndex& cell) {
    list.scrollTo(cell);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
}

/// Clicks in the row of a record, and returns that row's colour afterwards.
QColor ClickRecord(QWidget& form, TablePart part, const QString& name, RecordList::Column column) {
    auto& list = Child<QTableView>(form, PartName(part));
    const QModelIndex cell =
        list.model()->match(list.model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly).value(0);
    if (!cell.isValid())
        throw std::runtime_error("no record " + name.toStdString());
    ClickCell(list, cell.siblingAtColumn(column));
    return cell.data(Qt::BackgroundRole).value<QColor>();
}

class Windows : public LibrarianTest {
protected:
    User Person;
};

TEST_F(Windows, ClicksSwitchRecordsOrSayWhyNot) {
    using enum TablePart;
    Person.Expect("LIBRARIAN", [](QWidget& form) {
        EXPECT_EQ(ClickRecord(form, DefaultComponents, "OH", RecordList::SwitchColumn), Qt::white);
        EXPECT_EQ(ClickRecord(form, DefaultComponents, "Ca", RecordList::SwitchColumn), SwitchedOffColour);
        ASSERT_NE(FindWindow("FRMINFO"), nullptr);
        EXPECT_EQ(
            Child<QListWidget>(*FindWindow("FRMINFO"), "lines").findItems("CaSO4 (complex)", Qt::MatchExactly).size(),
            1);
        EXPECT_EQ(ClickRecord(form, DefaultEquilibria, "CaSO4 (aq)", RecordList::SwitchColumn), SwitchedOffColour);
        ClickRecord(form, DefaultComponents, "Ca", RecordList::PropertiesColumn); // opens nothing
        QTest::keyClick(&Child<QTableView>(form, PartName(DefaultComponents)), Qt::Key_Space);
        EXPECT_EQ(ClickRecord(form, DefaultEquilibria, "CaSO4 (aq)", RecordList::NameColumn), Qt::white);
        Click(form, "Cancel");
    });
    Person.ExpectMessage("You can not switch off OH.").ExpectMessage("because component Ca is switched off.");
    ShowLibrarian(UserFolders);
    EXPECT_FALSE(IsDatabaseChanged(UserFolders.DataFolder));
}

TEST_F(Windows, SaveWarnsThatASwitchedOffAdditionIsLostAtTheClose) {
    AddComponent(ComponentType::Ligand, "oxalate", -2);
    ASSERT_TRUE(SaveDatabase(UserFolders, Tables));
    Person.Expect("LIBRARIAN", [&](QWidget& form) {
        ClickRecord(form, TablePart::UserComponents, "oxalate", RecordList::SwitchColumn);
        Click(form, "Save");
        EXPECT_EQ(ReadUserData(UserFolders.DataFolder)->AddedComponents.size(), 1);
        Click(form, "Save");
        EXPECT_FALSE(FileExists(UserDataFile(UserFolders.DataFolder)));
        // Until the window closes, the addition can still be had back.
        EXPECT_EQ(ClickRecord(form, TablePart::UserComponents, "oxalate", RecordList::SwitchColumn), Qt::white);
        Click(form, "Save");
        Click(form, "Close");
    });
    const QString lost = "not saved, so these are gone once Librarian is closed:\n\noxalate\n\n";
    Person.ExpectMessage(lost, "No").ExpectMessage(lost, "Yes").ExpectMessage("successfully created");
    Person.ExpectMessage("successfully created");
    ShowLibrarian(UserFolders);
    EXPECT_EQ(ReadUserData(UserFolders.DataFolder)->AddedComponents.size(), 1);
}

TEST_F(Windows, EscapeClosesTheManagerOnlyWhenNothingIsLost) {
    Person.Expect("LIBRARIAN", [](QWidget& form) {
        ClickRecord(form, TablePart::DefaultEquilibria, "CaSO4 (aq)", RecordList::SwitchColumn);
        QTest::keyClick(&form, Qt::Key_Escape);
        ASSERT_TRUE(form.isVisible());
        Click(form, "Save");
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    Person.ExpectMessage("successfully created");
    ShowLibrarian(UserFolders);
}

TEST_F(Windows, ANewDecimalSignIsAnnouncedDuringAnEditAndUsedAtOnce) {
    const auto changeLocale = [](const QLocale& locale) {
        QLocale::setDefault(locale);
        QEvent changed(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &changed);
    };
    Person.Expect("LIBRARIAN", [&](QWidget& form) {
        for (int opening = 0; opening < 2; ++opening)
            ClickRecord(form, TablePart::DefaultComponents, "Ca", RecordList::PropertiesColumn);
        changeLocale(QLocale::system()); // no edit is open, so this passes without a word
        Click(form, "Cancel");
    });
    Person.Expect("FRMEDITCOMPON", [&](QWidget& form) {
        changeLocale(QLocale::German);
        Fill(form, "weight", "40,5");
        Click(form, "OK");
    });
    Person.ExpectMessage("the new decimal character will be used").Expect("FRMEDITCOMPON", [](QWidget& form) {
        EXPECT_EQ(Child<QLineEdit>(form, "weight").text(), "40,5");
        Click(form, "Cancel");
    });
    ShowLibrarian(UserFolders);
}

TEST_F(Windows, StayOpenWhenSaveFails) {
    std::filesystem::create_directories(UserDataFile(UserFolders.DataFolder) / "in the way");
    Person.Expect("LIBRARIAN", [](QWidget& form) {
        Click(form, "Save");
        EXPECT_TRUE(form.isVisible());
        Click(form, "Cancel");
    });
    Person.ExpectMessage("Data were not saved");
    ShowLibrarian(UserFolders);
}

TEST_F(Windows, WithoutOneShippedFileTheOthersAreShownButNothingCanBeSaved) {
    const Path program = Account.Home() / "program";
    std::filesystem::create_directory(program);
    for (const DatabaseFile file : {ComponentFile, LiteratureFile})
        std::filesystem::copy(DatabaseFilePath(UserFolders.ProgramFolder, file, Edition::Shipped), program);
    Person.ExpectMessage("EQUILIB.RAW").Expect("LIBRARIAN", [](QWidget& form) {
        const auto rows = [&](TablePart part) { return Child<QTableView>(form, PartName(part)).model()->rowCount(); };
        EXPECT_GT(rows(TablePart::DefaultComponents), 100);
        EXPECT_EQ(rows(TablePart::DefaultEquilibria), 0);
        for (const char* caption : {"Save", "Add a component...", "Add an equilibrium..."})
            EXPECT_FALSE(Button(form, caption).isEnabled()) << caption;
        Click(form, "Cancel");
    });
    ShowLibrarian(Folders::At(program, UserFolders.UserFolder));
}

TEST_F(Windows, AValueThatIsNoPlainNumberIsNamedAndNeverSavedAsRead) {
    ASSERT_TRUE(CreateUserFolders(UserFolders));
    const Path file = UserDataFile(UserFolders.DataFolder);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"[Add]\r\nUserEquil1=2,Name=\"Mine\",Chrg=0,1,1,\"Cl\",2,abc,0\r\nNumEquil=1\r\n",
         "The log K of equilibrium Mine is not a number: \"abc\""},
        {"[Add]\r\nUserEquil1=2,Name=\"Mine\",Chrg=0,1,1,\"Cl\",2,5abc,0\r\nNumEquil=1\r\n",
         "The log K of equilibrium Mine is not a plain number: \"5abc\", read as 5"},
        {"[Add]\r\nNumCompon=1\r\nUserCompon1=1,Name=\"Cs\",Chrg=1.5,MW=132.9\r\n",
         "The charge of component Cs is not a whole number: \"1.5\", read as 2"},
        // A comma for the decimal point would move the reference into the log K.
        {"[Add]\r\nUserEquil1=2,Name=\"Mine\",Chrg=0,1,1,\"Cl\",2,-0,1,3\r\nNumEquil=1\r\n",
         "The fields for the Davies coefficient, log K and reference of equilibrium Mine are 4, not 3: \"2,-0,1,3\" "
         "(UserEquil1 in [Add])"},
        // Saved, the number of components would be written as the 1 given.
        {"[Add]\r\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Cl\",2,-.1,3\r\nNumEquil=1\r\n",
         "The number of components of equilibrium Mine is not the 1 given: \"2\""},
    };
    for (const auto& [userData, named] : cases) {
        SCOPED_TRACE(userData);
        WriteFile(file, userData);
        Person.ExpectMessage(QString::fromStdString(named)).Expect("LIBRARIAN", [](QWidget& form) {
            ClickRecord(form, TablePart::DefaultEquilibria, "CaSO4 (aq)", RecordList::SwitchColumn);
            for (const char* caption : {"Save", "Add a component...", "Add an equilibrium..."})
                EXPECT_FALSE(Button(form, caption).isEnabled()) << caption;
            Click(form, "Cancel");
        });
        ShowLibrarian(UserFolders);
        EXPECT_EQ(ReadFile(file), userData);
        EXPECT_FALSE(IsDatabaseChanged(UserFolders.DataFolder));
    }
}

TEST_F(Windows, SearchJumpsToTheClickedHit) {
    Person.Expect("LIBRARIAN", [](QWidget& form) {
        Click(form, "Search...");
        auto& list = Child<QTableView>(form, PartName(TablePart::DefaultEquilibria));
        EXPECT_EQ(list.indexAt({1, 1}).data().toString(), "CaSO4 (aq)");
        EXPECT_EQ(Child<QWidget>(form, "FRMARROWRIGHT").x(),
                  list.viewport()->mapToGlobal(QPoint(list.columnWidth(0), 0)).x());
        Click(form, "Cancel");
    });
    Person.Expect("FRMSEARCH", [](QWidget& form) {
        auto& grid = Child<QTableView>(form, "results");
        const auto text = [&](int column) { return grid.model()->index(0, column).data().toString(); };
        Fill(form, "text", "so4");
        EXPECT_EQ(text(0), "SO4");
        Click(form, "Match case");
        EXPECT_EQ(grid.model()->rowCount(), 0);
        Fill(form, "text", "aSO4");
        EXPECT_NE(text(1), "");
        Click(form, "Match only beginning of texts");
        EXPECT_EQ(text(1), "");
        Fill(form, "text", "CaSO4");
        ClickCell(grid, grid.model()->index(0, 0)); // an empty cell
        EXPECT_TRUE(form.isVisible());
        ClickCell(grid, grid.model()->index(0, 1));
    });
    ShowLibrarian(UserFolders);
}

TEST_F(Windows, RestoreTakesEffectOnOkOnly) {
    const int row = EquilibriumNamed("CaSO4");
    StoreEquilibrium(Tables, row, *CheckEquilibrium(Tables.Equilibria[row].Current, {"mine", 1.5, 3}));
    for (const QString button : {"Cancel", "OK"}) {
        Person.Expect("FRMEDITEQUIL", [&](QWidget& form) {
            for (const char* restore : {"restore name", "restore logK", "restore reference"})
                Child<QAbstractButton>(form, restore).click();
            Click(form, button);
        });
        ShowEditEquilibrium(nullptr, Tables, row);
        EXPECT_EQ(Tables.Equilibria[row].IsModified(), button == "Cancel");
    }
}

TEST_F(Windows, ANewComponentPassesErrorsAndSuggestionsFirst) {
    Person.Expect("FRMEDITCOMPON", [](QWidget& form) {
        EXPECT_FALSE(Button(form, "OK").isEnabled());
        Child<QComboBox>(form, "type").setCurrentText("Gas");
        Fill(form, "name", "SO2");
        Fill(form, "charge", "0x");
        Click(form, "OK");
        Fill(form, "charge", "0");
        Click(form, "OK");
        Click(form, "OK");
    });
    Person.ExpectMessage("must be a number").ExpectMessage("ends with '(g)'", "Yes").ExpectMessage("(g)", "No");
    const int row = ShowEditComponent(nullptr, Tables, NoIndex);
    EXPECT_EQ(Tables.Components.at(row).Current, (Component{.Type = ComponentType::Gas, .Name = "SO2"}));
}

TEST_F(Windows, ASecondCoupleBetweenTwoComponentsIsRefused) {
    Person.Expect("FRMCORRESPCOMP", [](QWidget& form) {
        Click(form, "cation");
        Choose(form, "Fe(II)");
        Click(form, "OK");
    });
    Person.Expect("FRMCOMPOSE", [](QWidget& form) {
        AddTerm(form, "1", "Fe(III)");
        AddTerm(form, "1", "e");
        Click(form, "OK");
        Click(form, "Cancel");
    });
    Person.ExpectMessage("Fe(III) already has a redox couple (Fe(III) / Fe(II)). Switch it off first.");
    EXPECT_EQ(ShowCompose(nullptr, Tables, EquilibriumType::RedoxCouple), std::nullopt);
}

TEST_F(Windows, ComposingACoupleInsistsOnAUsableReaction) {
    Tables.Components[ComponentNamed("Li")].On = false;
    Person.Expect("FRMCORRESPCOMP", [](QWidget& form) {
        Click(form, "cation");
        Choose(form, "Zn");
        Click(form, "ligand");
        EXPECT_FALSE(Button(form, "OK").isEnabled());
        Choose(form, "NO2");
        Fill(form, "coefficient", "2");
        Click(form, "OK");
        Fill(form, "coefficient", "1");
        Click(form, "OK");
    });
    Person.ExpectMessage("coefficients different than 1").Expect("FRMCOMPOSE", [](QWidget& form) {
        AddTerm(form, "1", "Li");
        AddTerm(form, "0.4", "e");
        AddTerm(form, "-6", "e");
        Click(form, "OK");
        AddTerm(form, "1", "NH3");
        AddTerm(form, "-7", "H");
        EXPECT_THAT(Drawing(form), testing::ContainsRegex("NH3.*NO2.*6 e.*7 H"));
        Click(form, "OK");
    });
    Person.ExpectMessage("select a component").ExpectMessage("non-zero").ExpectMessage("exactly one component");
    const Equilibrium couple = ShowCompose(nullptr, Tables, EquilibriumType::RedoxCouple).value();
    EXPECT_EQ(couple.Name, "NH3 / NO2 -");
    EXPECT_EQ(couple.Davies, -6 - 7 - 1);
}

TEST_F(Windows, ACompositionCountsOnlyForItsOwnType) {
    Person.Expect("FRMEDITEQUIL", [](QWidget& form) {
        auto& type = Child<QComboBox>(form, "type");
        type.setCurrentText("Saturation solid");
        Click(form, "Compose...");
        EXPECT_TRUE(Button(form, "OK").isEnabled());
        type.setCurrentText("Complex");
        EXPECT_FALSE(Button(form, "OK").isEnabled());
        Click(form, "Cancel");
    });
    Person.Expect("FRMCOMPOSE", [](QWidget& form) {
        AddTerm(form, "1", "Na");
        EXPECT_THAT(Drawing(form), testing::HasSubstr("Charge is not zero yet..."));
        Fill(form, "filter", "Br");
        Child<QListWidget>(form, "components").setCurrentRow(0, QItemSelectionModel::NoUpdate); // as Tab leaves it
        QTest::keyClick(&Child<QListWidget>(form, "components"), Qt::Key_Down);
        Click(form, "Add");
        EXPECT_THAT(Drawing(form), testing::HasSubstr("NaBr (s)"));
        Click(form, "OK");
    });
    EXPECT_EQ(ShowEditEquilibrium(nullptr, Tables, NoIndex), NoIndex);
}

} // namespace
} // namespace varnel::test
