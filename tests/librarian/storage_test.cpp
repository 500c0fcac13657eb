#include "common/database/change_signal.h"
#include "common/database/database_files.h"
#include "common/text/strings.h"
#include "librarian/switching.h"
#include "librarian/user_changes.h"
#include "main/data/database.h"
#include "tests/librarian/fixture.h"

namespace varnel::test {
namespace {

using testing::HasSubstr;

class Storage : public LibrarianTest {
protected:
    std::map<Path, std::string> DataFiles() const {
        std::map<Path, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(UserFolders.DataFolder))
            if (entry.is_regular_file())
                files[entry.path()] = ReadFile(entry.path());
        return files;
    }

    LoadedTables LoadWith(std::string_view userData) const {
        EXPECT_TRUE(CreateUserFolders(UserFolders));
        WriteFile(UserDataFile(UserFolders.DataFolder), userData);
        return LoadDatabase(UserFolders);
    }
};

TEST_F(Storage, SavingNoChangesLeavesNoChangesFile) {
    Tables.Equilibria[EquilibriumNamed("CaSO4")].On = false;
    ASSERT_TRUE(SaveDatabase(UserFolders, Tables));
    EXPECT_TRUE(FileExists(UserDataFile(UserFolders.DataFolder)));
    ASSERT_TRUE(SwitchOnEquilibrium(Tables, EquilibriumNamed("CaSO4")));
    ASSERT_TRUE(SaveDatabase(UserFolders, Tables));
    EXPECT_FALSE(FileExists(UserDataFile(UserFolders.DataFolder)));
    EXPECT_TRUE(TakeDatabaseChanged(UserFolders.DataFolder));
    EXPECT_FALSE(TakeDatabaseChanged(UserFolders.DataFolder));
}

TEST_F(Storage, AFailedRebuildChangesNoFileAndKeepsAnEarlierSignal) {
    Tables.Equilibria[EquilibriumNamed("CaSO4")].On = false;
    ASSERT_TRUE(SaveDatabase(UserFolders, Tables));
    AddEquilibrium(EquilibriumType::Complex, {}); // which Bindery refuses
    for (const bool signalled : {true, false}) {
        const auto before = DataFiles();
        EXPECT_FALSE(SaveDatabase(UserFolders, Tables));
        EXPECT_TRUE(DataFiles() == before);
        EXPECT_EQ(TakeDatabaseChanged(UserFolders.DataFolder), signalled);
    }
}

TEST_F(Storage, AChangesFileThatCannotBeWrittenIsNamed) {
    std::filesystem::create_directories(UserDataFile(UserFolders.DataFolder) / "in the way");
    AddComponent(ComponentType::Ligand, "oxalate", -2);
    EXPECT_THAT(SaveDatabase(UserFolders, Tables).Reason(), HasSubstr("UserData.ini"));
    EXPECT_THAT(DataFiles(), testing::IsEmpty());
}

TEST_F(Storage, SwitchedOffAdditionsKeepTheirReferenceAndCanStillBeSaved) {
    const int first = Tables.DefaultLitRefCount;
    Tables.LitRefs.insert(Tables.LitRefs.end(), {"unused", "of the one off", "of the one on"});
    const int off = AddEquilibrium(EquilibriumType::Complex, {{1, "Li"}, {1, "I"}});
    const int on = AddEquilibrium(EquilibriumType::Complex, {{1, "K"}, {1, "I"}});
    Tables.Equilibria[off].Current.Ref = first + 1;
    Tables.Equilibria[on].Current.Ref = first + 2;
    Tables.Equilibria[off].On = false;
    EXPECT_THAT(SwitchedOffAdditions(Tables), testing::ElementsAre("LiI"));

    ASSERT_TRUE(SaveDatabase(UserFolders, Tables));
    EXPECT_THAT(ReadUserData(UserFolders.DataFolder)->AddedLitRefs, testing::ElementsAre("of the one on"));
    EXPECT_EQ(Tables.LitRefs.at(Tables.Equilibria[off].Current.Ref), "of the one off");
    EXPECT_EQ(Tables.LitRefs.size(), first + 2);
}

TEST_F(Storage, APartnerKeepsItsComponentWhenAnEarlierAdditionIsDropped) {
    const int dropped = AddComponent(ComponentType::Cation, "Fe(IV)", 4);
    AddComponent(ComponentType::Cation, "Fe(V)", 5);
    AddComponent(ComponentType::Cation, "Fe(VI)", 6);
    AddEquilibrium(EquilibriumType::RedoxCouple, {{1, "Fe(VI)"}, {1, "e"}}, "Fe(V)");
    SwitchOffComponent(Tables, dropped);
    ASSERT_TRUE(SaveDatabase(UserFolders, Tables));

    const Outcome<Database> database = LoadDatabaseFiles(UserFolders.DataFolder);
    ASSERT_TRUE(database);
    const auto couple = std::ranges::find(database->Equilibria, "Fe(VI) / Fe(V) 5+", &Equilibrium::Name);
    ASSERT_NE(couple, database->Equilibria.end());
    EXPECT_EQ(database->Components.at(couple->PartnerComponent).Name, "Fe(V)");
    Tables = LoadDatabase(UserFolders).Tables;
    EXPECT_EQ(Tables.Equilibria[EquilibriumNamed("Fe(VI) / Fe(V) 5+")].Current.PartnerComponent,
              ComponentNamed("Fe(V)"));
}

TEST_F(Storage, WhatCannotBeReadIsNamedAndDisablesSave) {
    const LoadedTables withoutRawFiles = LoadDatabase(Folders::At(Account.Home(), UserFolders.UserFolder));
    EXPECT_FALSE(withoutRawFiles.CanSave);
    EXPECT_THAT(withoutRawFiles.Problem.value(), HasSubstr("COMPON.RAW"));
    // A value that is no number would be saved as 0.
    for (const char* userData :
         {"[Add]\nNumEquil=3\n", "[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,1,1,\"Cl\",2,abc,0\n",
          "[Modify]\nNumCompon=1\nCompon1=\"Ca\",1,\"Name=Ca\",\"MW=\"\n"}) {
        const LoadedTables loaded = LoadWith(userData);
        EXPECT_FALSE(loaded.CanSave) << userData;
        EXPECT_THAT(loaded.Problem.value(), HasSubstr("UserData.ini")) << userData;
    }
}

TEST_F(Storage, AShippedFileThatCannotBeUsedEmptiesOnlyWhatNeedsIt) {
    const Path program = Account.Home() / "program";
    std::filesystem::create_directory(program);
    const ManagedTables whole = Tables;
    // What is left of the components, equilibria and references.
    const std::vector<std::tuple<DatabaseFile, std::string, std::array<bool, 3>>> cases{
        {ComponentFile, "", {false, false, true}},
        {EquilibriumFile, "cut short", {true, false, true}},
        {LiteratureFile, "", {true, true, false}},
        {Model6File, "", {true, true, true}},
        {EquilibriumFile,
         ReplaceAll(ReadFile(DatabaseFilePath(UserFolders.ProgramFolder, EquilibriumFile, Edition::Shipped)),
                    "\"CaSO4\" 0 2 1 8 ", "\"CaSO4\" 0 2 1 999 "),
         {true, false, true}},
    };
    for (const auto& [file, damaged, kept] : cases) {
        for (const DatabaseFile each : DatabaseFiles)
            std::filesystem::copy(DatabaseFilePath(UserFolders.ProgramFolder, each, Edition::Shipped), program,
                                  std::filesystem::copy_options::overwrite_existing);
        const Path path = program / DatabaseFileName(file, Edition::Shipped);
        if (damaged.empty())
            std::filesystem::remove(path);
        else
            WriteFile(path, damaged);

        const LoadedTables loaded = LoadDatabase(Folders::At(program, UserFolders.UserFolder));
        EXPECT_FALSE(loaded.CanSave);
        EXPECT_THAT(loaded.Problem.value(), HasSubstr(path.string())) << path;
        EXPECT_THAT(loaded.Problem.value(), HasSubstr("nothing can be added or saved"));
        EXPECT_EQ(loaded.Tables.Components == whole.Components, kept[0]) << path;
        EXPECT_EQ(loaded.Tables.Equilibria == whole.Equilibria, kept[1]) << path;
        EXPECT_EQ(loaded.Tables.LitRefs == whole.LitRefs, kept[2]) << path;
        EXPECT_EQ(loaded.Tables.Equilibria.empty(), !kept[1]) << path;
    }
}

TEST_F(Storage, FaultyEntriesAreReportedAndTheRestCanBeSaved) {
    LoadedTables loaded = LoadWith(R"ini([Remove]
Compon1="Unobtainium",1
Compon2="OH",3
Compon3="Li",1
NumCompon=3
[Add]
UserCompon1=9,Name="odd",Chrg=0,MW=1
UserCompon2=1,Name="Fe(I)",Chrg=1,MW=55.8
NumCompon=2
UserEquil1=2,Name="LiI",Chrg=0,2,1,"Li",1,"I",2,.5,1
UserEquil2=2,Name="lost",Chrg=0,1,1,"nothing",0,1,1
UserEquil3=4,100003,1,Name="alone",Chrg=1,2,1,"Fe(II)",1,"e",4,1,1
UserEquil4=4,100002,1,Name="kept",Chrg=1,2,1,"Fe(II)",1,"e",4,1,99
UserEquil5=4,17,1,Name="second",Chrg=2,2,1,"Fe(III)",1,"e",6,13,1
UserEquil6=4,100002,1,Name="third",Chrg=1,2,1,"Fe(II)",1,"e",4,1,1
NumEquil=6
)ini");
    for (const char* part : {"Not found 1: component Unobtainium", "off OH", "odd", "nothing", "alone", "kept cites",
                             "second is switched off, because Fe(III) already has a redox couple (Fe(III) / Fe(II))",
                             "third is switched off, because Fe(II) already has a redox couple (kept)"})
        EXPECT_THAT(loaded.Problem.value(), HasSubstr(part));
    Tables = loaded.Tables;
    EXPECT_THAT(SwitchedOffAdditions(Tables), testing::ElementsAre("LiI", "second", "third"));
    EXPECT_EQ(Tables.Equilibria[EquilibriumNamed("kept")].Current.PartnerComponent, ComponentNamed("Fe(I)"));
    ASSERT_TRUE(loaded.CanSave);
    EXPECT_EQ(SaveDatabase(UserFolders, Tables).Reason(), "");
}

} // namespace
} // namespace varnel::test
