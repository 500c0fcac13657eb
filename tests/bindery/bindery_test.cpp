#include "bindery/bindery.h"
#include "bindery/dat_files.h"
#include "bindery/user_tables.h"
#include "common/text/strings.h"
#include "main/data/database_check.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <future>
#include <map>

#include <sys/inotify.h>
#include <unistd.h>

namespace varnel::test {
namespace {

using testing::HasSubstr;

/// "2 H, 1 CO3"
std::string Formula(const RecordTables& tables, const Equilibrium& equilibrium) {
    std::vector<std::string> terms;
    for (const auto [component, coefficient] : equilibrium.Composition)
        terms.push_back(std::to_string(coefficient) + " " + tables.Components[component].Name);
    if (HasPartner(equilibrium.Type))
        terms.push_back("= " + tables.Components[equilibrium.PartnerComponent].Name);
    return Join(terms, ", ");
}

class BinderyTest : public testing::Test {
protected:
    BinderyTest() {
        EXPECT_TRUE(CreateUserFolders(folders_));
        std::filesystem::create_directory(folders_.ProgramFolder);
        for (const DatabaseFile file : DatabaseFiles)
            WriteFile(Raw(file), ShippedTexts()[file].Bytes);
    }

    Path Raw(DatabaseFile file) const { return DatabaseFilePath(folders_.ProgramFolder, file, Edition::Shipped); }
    Path Dat(DatabaseFile file) const { return DatabaseFilePath(folders_.DataFolder, file, Edition::User); }
    std::string Build() const { return BuildDatFiles(folders_.ProgramFolder, folders_.DataFolder).Messages; }
    void SetChanges(std::string_view text) const { WriteFile(folders_.DataFolder / "USERDATA.INI", text); }

    Database Load() const {
        auto database = LoadDatabaseFiles(folders_.DataFolder);
        if (!database)
            throw std::runtime_error(database.Reason());
        return *std::move(database);
    }

    /// Every file of the Data folder but the changes.
    std::map<std::string, std::string> DataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folders_.DataFolder))
            if (entry.is_regular_file() && entry.path() != UserDataFile(folders_.DataFolder))
                files[entry.path().filename()] = ReadFile(entry.path());
        return files;
    }

    ScratchUser user_;
    Folders folders_ = Folders::At(user_.Home() / "program", user_.UserFolders().UserFolder);
};

TEST_F(BinderyTest, TheExportTellsWhetherTheFilesWereReplacedInFull) {
    std::string messages;
    EXPECT_EQ(CANBINDERYFILES(messages), BuildResult::Replaced);
    EXPECT_EQ(messages, "");
    for (const DatabaseFile file : DatabaseFiles)
        EXPECT_EQ(ReadFile(Dat(file)), ShippedTexts()[file].Bytes);

    SetChanges("[Remove]\nNumCompon=1\nCompon1=\"Li\",1\n"
               "[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Li\",1,\"Cl\",2,1,0\n");
    EXPECT_EQ(CANBINDERYFILES(messages), BuildResult::ReplacedWithOmissions);
    EXPECT_EQ(messages, "Left out: equilibrium Mine, because component Li is switched off.");
    EXPECT_EQ(Load().FindComponent("Li"), NoIndex);
    EXPECT_EQ(BuildUserDatabase().Reason(), "");

    messages.clear();
    SetChanges("[Remove]\nNumCompon=1\nCompon1=\"Li\",3\n");
    EXPECT_EQ(CANBINDERYFILES(messages), BuildResult::Failed);
    EXPECT_EQ(messages, "Not found 1: component Li");
    EXPECT_EQ(BuildUserDatabase().Reason(), messages);
}

TEST_F(BinderyTest, RemovalsChangesAndAdditionsLoadAgain) {
    SetChanges(R"ini([Remove]
Compon1="Li",1
Compon2="NH3(g)",6
NumCompon=2
Equil1="CaCO3 (aragonite) (s)",6
NumEquil=1
[Modify]
Compon1="Na",1,"Name=K","MW=23"
Compon2="K",1,"Name=Potassium","MW=39"
NumCompon=2
Equil1="CaCO3 (calcite) (s)",6,"Name=Chalk","K=8.4","LR=13"
NumEquil=1
[Add]
UserCompon1=3,Name="oxalate",Chrg=-2,MW=88.02
UserCompon2=1,Name="Eu(III)",Chrg=3,MW=151.96
UserCompon3=1,Name="Eu(II)",Chrg=2,MW=151.96
NumCompon=3
LitRef1=Cited by nothing
LitRef2=Our "own" data, 2020
NumLitRef=2
UserEquil1=4,100003,1,Name="Eu couple",Chrg=2,2,1,"e",1,"Eu(III)",6,-5.9,0
UserEquil2=2,Name="Na2oxalate",Chrg=0,3,1,"oxalate",1,"Na",1,"Na",6,.9,13
NumEquil=2
)ini");
    ASSERT_EQ(Build(), "");
    const Database database = Load();
    const auto find = [&](const char* name, EquilibriumType type) {
        return database.Equilibria[EquilibriumIndex(name, type, database)];
    };

    EXPECT_EQ(database.FindComponent("Li"), NoIndex);
    EXPECT_EQ(database.FindComponent("Eu(III)"), database.IndexOfElectron - 2);
    EXPECT_EQ(database.FindComponent("Eu(II)"), database.IndexOfElectron - 1);
    EXPECT_EQ(database.FindComponent("oxalate"), database.ComponentRange(ComponentType::Ligand).back());
    EXPECT_EQ(database.Components[ComponentIndex("K", database)].MolWeight, 23);
    EXPECT_EQ(database.Components[ComponentIndex("Potassium", database)].MolWeight, 39);

    const Equilibrium complex = database.Equilibria[database.EquilibriumRange(EquilibriumType::Complex).back()];
    EXPECT_EQ(Formula(database, complex), "2 K, 1 oxalate");
    EXPECT_EQ(complex.LogK, 0.9);
    EXPECT_EQ(database.LiteratureText(complex.Ref), "Our 'own' data, 2020");
    EXPECT_EQ(Formula(database, find("Eu couple", EquilibriumType::RedoxCouple)), "1 Eu(III), 1 e, = Eu(II)");
    EXPECT_EQ(find("Eu couple", EquilibriumType::RedoxCouple).Ref, NoIndex);
    EXPECT_EQ(find("Chalk", EquilibriumType::Solid).LogK, 8.4);
    EXPECT_EQ(find("Chalk", EquilibriumType::Solid).Ref, complex.Ref);
    EXPECT_EQ(database.LiteratureRefs.size(), ShippedDatabase().LiteratureRefs.size() + 1);

    // Everything else is still there, and means the same under its new numbers.
    RecordTables shipped = ShippedDatabase();
    shipped.Components[ComponentIndex("Na")].Name = "K";
    shipped.Components[ComponentIndex("K")].Name = "Potassium";
    std::size_t kept = 0;
    for (const Equilibrium& before : shipped.Equilibria) {
        if (CoefficientOf(before.Composition, ComponentIndex("Li")) != 0 || before.Name == "NH3(g)" ||
            before.Name == "CaCO3 (aragonite) (s)" || before.Name == "CaCO3 (calcite) (s)")
            continue;
        const Equilibrium after = find(before.Name.c_str(), before.Type);
        ASSERT_EQ(Formula(database, after), Formula(shipped, before));
        ASSERT_EQ(database.LiteratureText(after.Ref), shipped.LiteratureRefs[before.Ref]);
        ++kept;
    }
    EXPECT_EQ(database.Equilibria.size(), kept + 3);

    EXPECT_EQ(ReadVersionText(ReadFile(Dat(EquilibriumFile))), ReadVersionText(ReadFile(Raw(EquilibriumFile))) + ".5");
    EXPECT_EQ(CheckDatabaseFiles(folders_).Updatable, 0);
}

TEST_F(BinderyTest, TheSitesOfTheHumicModelsMayBeNamedWithTheirModel) {
    SetChanges("[Remove]\nNumCompon=1\nCompon1=\"HA5; Model 5\",7\n"
               "[Modify]\nNumCompon=1\nCompon1=\"FA7; Model 7\",7,\"Name=FA7\",\"MW=1600\"\n"
               "[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Na\",1,\"FA6; Model 6\",0,1,0\n");
    ASSERT_EQ(Build(), "");
    const Database database = Load();
    EXPECT_EQ(database.FindComponent("HA5"), NoIndex);
    EXPECT_EQ(database.Components[database.FindComponent("FA7")].MolWeight, 1600);
    EXPECT_EQ(Formula(database, database.Equilibria[database.EquilibriumRange(EquilibriumType::Complex).back()]),
              "1 Na, 1 FA6");

    SetChanges("[Remove]\nNumCompon=2\nCompon1=\"FA7; Model 6\",7\nCompon2=\"L1; Model 1\",7\n");
    EXPECT_EQ(Build(), "Not found 1: component FA7; Model 6\r\nNot found 1: component L1; Model 1");
}

TEST_F(BinderyTest, AModelFileGetsOnlyANewDateAndTime) {
    // The files must still be sound models, since a damaged one is refused.
    const auto header = [](DatabaseFile file, const std::string& date, const std::string& time) {
        std::string text = ShippedTexts()[file].Bytes;
        text.replace(text.find("DATE:"), text.find("NUMBER OF") - text.find("DATE:"), date + "\r\n" + time + "\r\n");
        return text;
    };
    const std::string model5 = header(Model5File, "DATE: 0000-00-00", "TIME: xx:xx") + "caf\xE9\r\n";
    const std::string model6 = header(Model6File, "DATE:", "no time");
    WriteFile(Raw(Model5File), model5);
    WriteFile(Raw(Model6File), model6);
    SetChanges("");
    ASSERT_EQ(Build(), "");
    const std::string stamped = ReadFile(Dat(Model5File));
    EXPECT_THAT(
        stamped.substr(0, stamped.find("NUMBER OF")),
        testing::MatchesRegex("CONTENTS: [^\r]*\r\nVERSION: 11.0\r\nDATE: 2...-..-..\r\nTIME: [0-9]{2}:[0-9]{2}\r\n"));
    EXPECT_EQ(stamped.substr(stamped.find("NUMBER OF")), model5.substr(model5.find("NUMBER OF")));
    EXPECT_EQ(ReadFile(Dat(Model6File)), model6);
    EXPECT_EQ(ReadVersionText(ReadFile(Dat(ComponentFile))), "11.0");
}

TEST_F(BinderyTest, UncitedReferencesGoButForTheExtrapolatedOne) {
    const auto user = ApplyUserData(ShippedDatabase(), {.RemovedComponents = {{"Cu(II)", ComponentType::Cation}}});
    ASSERT_TRUE(user) << user.Reason();
    EXPECT_THAT(user->Tables.LiteratureRefs, testing::Not(testing::Contains(testing::StartsWith("Cabaniss"))));
    EXPECT_THAT(user->Tables.LiteratureRefs, testing::Contains(testing::StartsWith("Extrapolated")));
    EXPECT_EQ(user->Tables.LiteratureRefs[user->Tables.Equilibria.back().Ref], ShippedDatabase().LiteratureRefs.back());
}

TEST_F(BinderyTest, AnAddedEquilibriumThatCannotBeCalculatedBesideTheOthersIsLeftOutAndNamed) {
    SetChanges("[Remove]\nNumCompon=1\nCompon1=\"Li\",1\n"
               "[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Li\",1,\"Cl\",2,1,0\n");
    // The version counts the added records that are in the files.
    const auto version = [&] { return ReadVersionText(ReadFile(Dat(EquilibriumFile))); };
    const std::string shipped = ReadVersionText(ReadFile(Raw(EquilibriumFile)));
    EXPECT_EQ(Build(), "Left out: equilibrium Mine, because component Li is switched off.");
    EXPECT_EQ(Load().FindComponent("Li"), NoIndex);
    EXPECT_THAT(ReadFile(Dat(EquilibriumFile)), testing::Not(HasSubstr("Mine")));
    EXPECT_EQ(version(), shipped);

    // A second couple between Fe(III) and Fe(II), either way round, would never be used. Once the shipped one is off,
    // the first added one takes its place.
    const std::string couples = "[Add]\nNumEquil=3\n"
                                "UserEquil1=4,17,1,Name=\"again\",Chrg=2,2,1,\"Fe(III)\",1,\"e\",6,13.5,1\n"
                                "UserEquil2=4,18,1,Name=\"back\",Chrg=3,2,1,\"Fe(II)\",-1,\"e\",-6,-13.5,1\n"
                                "UserEquil3=4,17,1,Name=\"Cu\",Chrg=2,2,1,\"Cu(II)\",1,\"e\",2,1,1\n";
    SetChanges(couples);
    EXPECT_EQ(Build(), "Left out: equilibrium again, because Fe(III) already has a redox couple (Fe(III) / Fe(II)).\r\n"
                       "Left out: equilibrium back, because Fe(II) already has a redox couple (Fe(III) / Fe(II)).");
    EXPECT_EQ(Formula(Load(), Load().Equilibria[EquilibriumIndex("Cu", EquilibriumType::RedoxCouple, Load())]),
              "1 Cu(II), 1 e, = Fe(II)");
    EXPECT_EQ(version(), shipped + ".1");

    SetChanges(couples + "[Remove]\nNumEquil=1\nEquil1=\"Fe(III) / Fe(II)\",4\n");
    EXPECT_EQ(Build(), "Left out: equilibrium back, because Fe(II) already has a redox couple (again).");
    const Database database = Load();
    EXPECT_EQ(database.Equilibria[EquilibriumIndex("again", EquilibriumType::RedoxCouple, database)].LogK, 13.5);
    EXPECT_EQ(version(), shipped + ".2");
}

TEST_F(BinderyTest, FaultyChangesAreReportedAndWriteNothing) {
    ASSERT_EQ(Build(), "");
    const auto before = DataFiles();
    const std::string add = "[Add]\nNumEquil=1\nUserEquil1=";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"[Remove]\nNumEquil=1\nEquil1=\"X\",6\n[Modify]\nNumCompon=1\nCompon1=\"Y\",1,\"Name=Z\",\"MW=1\"",
         "Not found 1: equilibrium X\r\nNot found 2: component Y"},
        {add + R"(2,Name="Mine",Chrg=0,2,1,"Xx",1,"Cl",2,1,0)", "Can not figure out reference to component named Xx"},
        {add + R"(4,100001,1,Name="Mine",Chrg=0,2,1,"Na",1,"e",2,1,0)", "corresponding component of Mine"},
        {add + R"(2,Name="Mine",Chrg=0,1,1,"Cl",2,1,99)", "(equilibrium Mine): there is no literature reference 99"},
        {add + R"(2,Name="Mine",Chrg=0,2,2E9,"Cl",2E9,"Cl",2,1,0)", "a coefficient is out of range"},
        {add + R"(9,Name="Mine",Chrg=0,1,1,"Cl",2,1,0)", "there is no type 9"},
        {"[Add]\nNumLitRef=2000000000", "the entry LitRef1 is missing from [Add]"},
        {"[Remove]\nNumCompon=1\nCompon1=\"OH\",3", "the water equilibrium is missing"},
        {"[Remove]\nNumCompon=1\nCompon1=\"e\",2", "the electron is missing"},
    };
    for (const auto& [changes, problem] : cases) {
        SetChanges(changes);
        EXPECT_THAT(Build(), HasSubstr(problem));
        EXPECT_TRUE(DataFiles() == before) << changes;
    }
}

TEST_F(BinderyTest, AValueThatIsNoNumberIsNamedAndWritesNothing) {
    ASSERT_EQ(Build(), "");
    const auto before = DataFiles();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"[Add]\nNumCompon=1\nUserCompon1=1,Name=\"Cs\",Chrg=one,MW=132.9",
         "The charge of component Cs is not a number: \"one\" (UserCompon1 in [Add])."},
        {"[Add]\nNumCompon=1\nUserCompon1=1,Name=\"Cs\",Chrg=1,MW=nan",
         "The molecular weight of component Cs is not a number: \"nan\" (UserCompon1 in [Add])."},
        {"[Modify]\nNumEquil=1\nEquil1=\"CaCO3 (calcite) (s)\",6,\"Name=Chalk\",\"K=\",\"LR=13\"",
         "The log K of equilibrium CaCO3 (calcite) (s) is not a number: \"\" (Equil1 in [Modify])."},
        {"[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Li\",x,\"Cl\",2,1e999,0",
         "The coefficient of a component of equilibrium Mine is not a number: \"x\" (UserEquil1 in [Add]).\r\n"
         "The log K of equilibrium Mine is not a number: \"1e999\" (UserEquil1 in [Add])."},
        {"[Add]\nNumEquil=1\nUserEquil1=nonsense", "The type of equilibrium is not a number: \"nonsense\""},
        // The terms are found by their quotes; a number of them that is left out or differs would be built as found.
        {"[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,,2,\"Li\",1,\"Cl\",2,-.15,3",
         "The number of components of equilibrium Mine is not a number: \"\" (UserEquil1 in [Add])."},
        {"[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,2,1,\"Cl\",2,-.1,3",
         "The number of components of equilibrium Mine is not the 1 given: \"2\" (UserEquil1 in [Add])."},
        {"[Remove]\nNumCompon=a few\nCompon1=\"Li\",1", "NumCompon in [Remove] is not a number: \"a few\"."},
        // A number with more after it, or a fraction where an integer belongs, would be built as read.
        {"[Add]\nNumCompon=1\nUserCompon1=1,Name=\"Cs\",Chrg=1.5,MW=132.9 g/mol",
         "The charge of component Cs is not a whole number: \"1.5\", read as 2 (UserCompon1 in [Add]).\r\n"
         "The molecular weight of component Cs is not a plain number: \"132.9 g/mol\", read as 132.9 (UserCompon1 in "
         "[Add])."},
        {"[Add]\nNumEquil=1\nUserEquil1=2,Name=\"Mine\",Chrg=0,1,1,\"Cl\",2,5abc,0",
         "The log K of equilibrium Mine is not a plain number: \"5abc\", read as 5 (UserEquil1 in [Add])."},
        {"[Modify]\nNumEquil=1\nEquil1=\"CaCO3 (calcite) (s)\",6,\"Name=Chalk\",\"K=1,5\",\"LR=13\"",
         "The log K of equilibrium CaCO3 (calcite) (s) is not a plain number: \"1,5\", read as 1 (Equil1 in "
         "[Modify])."},
        {"[Remove]\nNumCompon=1x\nCompon1=\"Li\",1", "NumCompon in [Remove] is not a plain number: \"1x\", read as 1."},
    };
    for (const auto& [changes, problem] : cases) {
        SetChanges(changes);
        EXPECT_THAT(Build(), testing::StartsWith(problem));
        EXPECT_TRUE(DataFiles() == before) << changes;
    }
}

TEST_F(BinderyTest, AFileThatCannotBeReadOrWrittenLeavesAllOthersAsTheyWere) {
    WriteFile(Dat(ComponentFile), "old");
    const auto before = DataFiles();
    const std::string couldNotCopy =
        "Could not copy " + Raw(Model6File).string() + " to " + Dat(Model6File).string() + ".";

    std::filesystem::create_directory(Dat(Model6File));
    EXPECT_THAT(Build(), testing::StartsWith(couldNotCopy));
    SetChanges("");
    EXPECT_THAT(Build(), testing::StartsWith("Could not write " + Dat(Model6File).string() + "."));

    std::filesystem::remove(Dat(Model6File));
    std::filesystem::remove(Raw(Model6File));
    const std::string missing = "\r\n(" + std::generic_category().message(ENOENT) + ")";
    EXPECT_EQ(Build(), "Could not find " + Raw(Model6File).string() + "." + missing);
    std::filesystem::remove(UserDataFile(folders_.DataFolder));
    EXPECT_EQ(Build(), couldNotCopy + missing);
    EXPECT_TRUE(DataFiles() == before);
}

TEST_F(BinderyTest, ADamagedShippedFileIsNamedAndCopiedNeitherAloneNorWithChanges) {
    ASSERT_EQ(Build(), "");
    const auto before = DataFiles();
    for (const DatabaseFile file : {ComponentFile, Model6File}) {
        const std::string whole = ShippedTexts()[file].Bytes;
        WriteFile(Raw(file), whole.substr(0, whole.size() / 2));
        for (const char* changes : {"", "[Remove]\nNumCompon=1\nCompon1=\"Li\",1\n"}) {
            std::filesystem::remove(UserDataFile(folders_.DataFolder));
            if (*changes != 0)
                SetChanges(changes);
            EXPECT_THAT(Build(), testing::StartsWith(Raw(file).string() + ", record ")) << changes;
            EXPECT_TRUE(DataFiles() == before) << changes;
        }
        WriteFile(Raw(file), whole);
    }
}

TEST_F(BinderyTest, UntilARebuildIsCompleteAFileIsMissingSoThatAKilledOneIsDoneAgain) {
    ASSERT_EQ(Build(), "");
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(inotify_add_watch(watch, folders_.DataFolder.c_str(), IN_DELETE | IN_MOVED_TO), 0);
    ASSERT_EQ(Build(), "");
    alignas(inotify_event) std::array<char, 4096> events{};
    const ssize_t size = read(watch, events.data(), events.size());
    close(watch);

    std::vector<std::string> steps;
    for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
        steps.push_back((event->mask == IN_DELETE ? "-" : "+") + std::string(events.data() + at + sizeof *event));
        at += static_cast<ssize_t>(sizeof *event + event->len);
    }
    ASSERT_EQ(steps.size(), 1 + DatabaseFiles.size());
    EXPECT_EQ(steps.front(), "-MODEL_7.DAT");
    EXPECT_EQ(steps.back(), "+MODEL_7.DAT");
}

TEST_F(BinderyTest, ProgramsThatStartTogetherNeverSeeAMixedSet) {
    // Without Li every component number shifts, so a mixed set gives water the wrong ions.
    const auto start = [&](bool withoutLithium) {
        UserData changes;
        if (withoutLithium)
            changes.RemovedComponents = {{"Li", ComponentType::Cation}};
        std::string problems;
        for (int round = 0; round < 3; ++round) {
            problems += WriteUserData(folders_.DataFolder, changes).Reason();
            problems += Build();
            problems += LoadDatabaseFiles(folders_.DataFolder).Reason();
        }
        return problems;
    };
    std::vector<std::future<std::string>> programs;
    for (const bool withoutLithium : {false, true, false, true})
        programs.push_back(std::async(std::launch::async, start, withoutLithium));
    for (auto& program : programs)
        EXPECT_EQ(program.get(), "");
}

} // namespace
} // namespace varnel::test
