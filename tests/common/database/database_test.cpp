#include "common/database/record_rules.h"
#include "common/database/user_data.h"
#include "common/text/strings.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

namespace varnel::test {
namespace {

using testing::HasSubstr;

std::string FileWith(int count, std::string_view records) {
    return "CONTENTS: x\nVERSION: 11\nDATE: x\nTIME: x\nNUMBER OF RECORDS: " + std::to_string(count) + "\nFIELDS: x\n" +
           std::string(records);
}

DatabaseTexts SmallDatabase() {
    DatabaseTexts texts = ShippedTexts();
    texts[ComponentFile] = {"C", FileWith(8, R"~(1 "H" 1 1
1 "Fe3" 3 56
1 "Fe2" 2 56
2 "e" -1 0
3 "OH" -1 17
6 "gas" 0 1
7 3 "FA" -1 1500
7 3 "HA" -1 15000
)~")};
    texts[EquilibriumFile] = {"E", FileWith(5, R"~(1 "H2O" 0 2 1 1 1 5 2 14 1
2 "FeOH" 2 2 1 2 1 5 6 11.8 0
4 3 1 "couple" 2 2 1 2 1 4 6 13 1
5 6 1 "gas" 0 1 1 5 0 1 1
7 3 "Fe-FA" 1 2 1 3 1 7 4 1.6 1 2.8 0.81
)~")};
    texts[LiteratureFile] = {"L", FileWith(1, "\"Smith, J. (1990)\"\n")};
    return texts;
}

TEST(DatabaseFiles, TheLayoutOfTheFieldsDoesNotMatter) {
    const auto plain = ParseRecordTables(SmallDatabase());
    ASSERT_TRUE(plain) << plain.Reason();
    EXPECT_THAT(plain->Equilibria[4],
                testing::FieldsAre(EquilibriumType::Organic, "Fe-FA", 1, Stoichiometry{{2, 1}, {6, 1}}, 4, 1.6, 0,
                                   NoIndex, 0, OrganicModel::Model6, 2.8, 0.81));
    EXPECT_EQ(plain->Equilibria[1].Ref, NoIndex);

    DatabaseTexts texts = SmallDatabase();
    texts[EquilibriumFile].Bytes = ReplaceAll(texts[EquilibriumFile].Bytes, "2 \"FeOH\" 2 2 1 2 1 5 6",
                                              "2,\"FeOH\", 2\r\n\r\n3 .6,5  0 3 1.0 2\n6");
    const auto scattered = ParseRecordTables(texts);
    ASSERT_TRUE(scattered) << scattered.Reason();
    EXPECT_TRUE(*scattered == *plain);
}

TEST(DatabaseFiles, LongNamesAreCutAndOldEncodingsRead) {
    DatabaseTexts texts = SmallDatabase();
    texts[ComponentFile].Bytes = ReplaceAll(texts[ComponentFile].Bytes, "gas", std::string(38, 'x') + "\xB5yz");
    EXPECT_EQ(ParseRecordTables(texts)->Components[5].Name, std::string(38, 'x') + "µ");
}

TEST(DatabaseFiles, DamageIsRefusedWithItsFileAndRecord) {
    struct Case {
        DatabaseFile File;
        const char* From;
        const char* To;
        const char* Reason;
    };
    const std::vector<Case> cases{
        {ComponentFile, "NUMBER OF", "COUNT OF", "C: the header has no line \"NUMBER OF RECORDS:\"."},
        {ComponentFile, "FIELDS", "fields", "C: the header has no line \"FIELDS\"."},
        {ComponentFile, "RECORDS: 8", "RECORDS: 9E99", "C, record 9: the file ends too early."},
        {ComponentFile, "3 56", "3 heavy", "C, record 2: \"heavy\" is not a number."},
        {ComponentFile, "6 \"gas\"", "8 \"gas\"", "C, record 6: there is no type 8."},
        {ComponentFile, "6 \"gas\"", "1 \"gas\"", "C, record 6: the records are not in order of type."},
        {ComponentFile, "1 \"Fe2\"", "2 \"Fe2\"", "C, record 4: there can be only one electron."},
        {ComponentFile, "2 \"e\"", "1 \"e\"", "C: the electron is missing."},
        {ComponentFile, "7 3 \"HA\"", "7 5 \"HA\"", "C, record 8: there is no organic model 5."},
        {ComponentFile, "6 \"gas\" 0 1\n7 3", "7 3 \"x\" 0 1\n7 2", "C, record 8: the records of an organic model"},
        {ComponentFile, "3 56", "3000 56", "C, record 2: the charge is out of range."},
        {EquilibriumFile, "RECORDS: 5", "RECORDS: 0", "E: the water equilibrium is missing."},
        {EquilibriumFile, "2 1 1 1 5 2 14", "2 1 2 1 5 2 14", "E, record 1: water must be made of H"},
        {EquilibriumFile, "2 \"FeOH\"", "1 \"FeOH\"", "E, record 2: there can be only one water equilibrium."},
        {EquilibriumFile, "1 5 6 11.8", "1 9 6 11.8", "E, record 2: there is no component 9."},
        {EquilibriumFile, "1 5 6 11.8", "1 0 6 11.8", "E, record 2: there is no component 0."},
        {EquilibriumFile, "1 5 6 11.8", "1 2 6 11.8", "E, record 2: a component is listed twice."},
        {EquilibriumFile, "1 5 6 11.8", "1E9 5 6 11.8", "E, record 2: a coefficient is out of range."},
        {EquilibriumFile, "2 1 2 1 5 6", "0 6", "E, record 2: the equilibrium has no components."},
        {EquilibriumFile, "11.8 0", "1E300 0", "E, record 2: a constant is out of range."},
        {EquilibriumFile, "11.8 0", "11.8 2", "E, record 2: there is no literature reference 2."},
        {EquilibriumFile, "4 3 1", "4 30 1", "E, record 3: there is no component 30."},
        {EquilibriumFile, "4 3 1", "4 1 1", "E, record 3: the reduced species must be"},
        {EquilibriumFile, "5 6 1", "5 2 1", "E, record 4: the corresponding component is not a gas."},
        {LiteratureFile, "(1990)\"", "(19", "L, record 1: a text lacks its closing quote."},
        {Model6File, "8E-10", "0", "MODEL_6.RAW, record 10: the value 0 is out of range."},
        {Model7File, "0.07", "0.7", "MODEL_7.RAW, record 19: the fractions"},
    };
    for (const Case& damage : cases) {
        DatabaseTexts texts = SmallDatabase();
        texts[damage.File].Bytes = ReplaceAll(texts[damage.File].Bytes, damage.From, damage.To);
        EXPECT_THAT(ParseDatabase(texts).Reason(), HasSubstr(damage.Reason));
    }
}

TEST(DatabaseFiles, AnIncompleteOrganicModelIsReadAndOnlyThatModelIsUnusable) {
    const auto faultAfter = [](DatabaseFile file, const char* from, const char* to, OrganicModel model) {
        DatabaseTexts texts = SmallDatabase();
        texts[file].Bytes = ReplaceAll(texts[file].Bytes, from, to);
        const auto database = ParseDatabase(texts);
        return database ? FindModelFault(*database, model).value_or("none") : database.Reason();
    };
    using enum OrganicModel;
    EXPECT_THAT(faultAfter(ComponentFile, "7 3 \"HA", "7 4 \"HA", Model6), HasSubstr("one fulvic and one humic"));
    EXPECT_THAT(faultAfter(EquilibriumFile, "1 3 1 7", "1 3 1 5", Model6), HasSubstr("Fe-FA must hold a metal"));
    const char* lastRecord = "7 3 \"Fe-FA\" 1 2 1 3 1 7";
    EXPECT_THAT(faultAfter(EquilibriumFile, lastRecord, "7 1 \"x\" 1 1 1 1", CabanissShuman), HasSubstr("five sites"));
    EXPECT_EQ(faultAfter(EquilibriumFile, lastRecord, "7 1 \"x\" 1 1 1 1", Model6), "none");
}

TEST(DatabaseFiles, AFileThatIsCutShortIsRefused) {
    for (const DatabaseFile file : {ComponentFile, EquilibriumFile, LiteratureFile, Model5File}) {
        DatabaseTexts texts = SmallDatabase();
        std::string& bytes = texts[file].Bytes;
        for (bytes.resize(bytes.rfind(' ')); !bytes.empty(); bytes.pop_back())
            ASSERT_THAT(ParseDatabase(texts).Reason(), testing::StartsWith(texts[file].File.string())) << bytes;
    }
}

UserData ChangesOfEveryKind() {
    return {
        .RemovedComponents = {{"Li", ComponentType::Cation}},
        .RemovedEquilibria = {{"a,b", EquilibriumType::Solid}},
        .ModifiedComponents = {{{"x=y", ComponentType::Ligand}, "MW=1, or so", 0.5}},
        .ModifiedEquilibria = {{{"Calcite", EquilibriumType::Solid}, "K=Chalk", -0.25, 11}},
        .AddedComponents = {{.Type = ComponentType::Gas, .Name = "1,2=gas", .Charge = -1, .MolWeight = 2.5}},
        .AddedLitRefs = {"Smith, J.; p = 3"},
        .AddedEquilibria = {{.Name = "2,2'-x", .Charge = 1, .Composition = {{"a,1", 2}, {"H", -1}}, .Davies = -4},
                            {.Type = EquilibriumType::GasSolution,
                             .Name = "g",
                             .Composition = {{"Cl", 1}},
                             .LogK = 1e-20,
                             .Ref = 0,
                             .Partner = {true, 0},
                             .StoichCf = 0.5}},
    };
}

TEST(UserDataFile, HasItsFormat) {
    const std::string text = R"ini([Remove]
Compon1="Li",1
NumCompon=1
Equil1="a,b",6
NumEquil=1
[Modify]
Compon1="x=y",3,"Name=MW=1, or so","MW=.5"
NumCompon=1
Equil1="Calcite",6,"Name=K=Chalk","K=-.25","LR=12"
NumEquil=1
[Add]
UserCompon1=6,Name="1,2=gas",Chrg=-1,MW=2.5
NumCompon=1
LitRef1=Smith, J.; p = 3
NumLitRef=1
UserEquil1=2,Name="2,2'-x",Chrg=1,2,2,"a,1",-1,"H",-4,0,0
UserEquil2=5,100001,.5,Name="g",Chrg=0,1,1,"Cl",0,1E-20,1
NumEquil=2
)ini";
    EXPECT_EQ(FormatUserData(ChangesOfEveryKind()), ReplaceAll(text, "\n", Crlf));
    EXPECT_TRUE(*ParseUserData(text) == ChangesOfEveryKind());
}

TEST(UserDataFile, KeepsLongValuesAndGoesWhenNothingIsChanged) {
    const ScratchUser user;
    UserData changes = ChangesOfEveryKind();
    changes.AddedLitRefs[0] = std::string(2000, 'r');
    changes.AddedEquilibria[1].Composition.resize(30, {std::string(39, 'c'), 1});
    changes.AddedEquilibria[1].Partner = {false, 11};
    ASSERT_TRUE(WriteUserData(user.Home(), changes));
    EXPECT_TRUE(*ReadUserData(user.Home()) == changes);

    ASSERT_TRUE(WriteUserData(user.Home(), {}));
    EXPECT_FALSE(FileExists(UserDataFile(user.Home())));
    EXPECT_TRUE(*ReadUserData(user.Home()) == UserData());
}

TEST(UserDataFile, ACountThatIsNoNumberIsNamedAndReadsAsNone) {
    for (const std::string count : {"1e999", "a few"}) {
        const auto data = ParseUserData("[Add]\nNumCompon=" + count + "\nUserCompon1=1,Name=\"Cs\",Chrg=1,MW=132.9");
        ASSERT_TRUE(data) << data.Reason();
        EXPECT_THAT(data->NotNumbers, testing::ElementsAre("NumCompon in [Add] is not a number: \"" + count + "\"."));
        EXPECT_THAT(data->AddedComponents, testing::IsEmpty());
    }
}

TEST(UserDataFile, AnAddedRecordWhoseFieldsDoNotFitItsShapeIsNamed) {
    // A comma typed for the decimal point makes two fields of one number; a name in quotes may hold a comma.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"r(UserEquil1=2,Name="Cs,Cl",Chrg=0,2,1,"Cs",1,"Cl",2,-0,1,3)r",
         "Davies coefficient, log K and reference of equilibrium Cs,Cl are 4, not 3: \"2,-0,1,3\""},
        {R"r(UserEquil1=2,Name="CsCl",Chrg=0,2,1,"Cs",1,"Cl",2,3,25,3)r",
         "Davies coefficient, log K and reference of equilibrium CsCl are 4, not 3: \"2,3,25,3\""},
        {R"r(UserEquil1=2,Name="CsCl",Chrg=0,5,2,1,"Cs",1,"Cl",2,-.1,3)r",
         "charge, number of components and first coefficient of equilibrium CsCl are 4, not 3: \"Chrg=0,5,2,1\""},
        {R"r(UserEquil1=2,Name="CsCl",Chrg=0,2,1,"Cs,1",1,5,"Cl",2,-.1,3)r",
         "coefficient of a component of equilibrium CsCl are 2, not 1: \"1,5\""},
        {R"r(UserEquil1=2,Name="none",Chrg=0,0,2,-0,1,3)r",
         "charge, number of components, Davies coefficient, log K and reference of equilibrium none are 6, not 5: "
         "\"Chrg=0,0,2,-0,1,3\""},
        {R"r(UserEquil1=4,17,0,5,Name="Fe",Chrg=2,2,1,"Fe(III)",1,"e",6,13.5,1)r",
         "type, corresponding component and its coefficient of equilibrium Fe are 4, not 3: \"4,17,0,5\""},
        {R"r(UserCompon1=1,Name="Cs, heavy",Chrg=1,MW=132,9)r",
         "charge and molecular weight of component Cs, heavy are 3, not 2: \"Chrg=1,MW=132,9\""},
        {R"r(UserCompon1=1,Name="Cs",Chrg=1,5,MW=132.9)r",
         "charge and molecular weight of component Cs are 3, not 2: \"Chrg=1,5,MW=132.9\""},
        {R"r(UserCompon1=1,0,Name="Cs",Chrg=1,MW=132.9)r", "type of component Cs are 2, not 1: \"1,0\""},
        // An empty field that moves the number of components into the first coefficient.
        {R"r(UserEquil1=2,Name="CsCl",Chrg=0,,2,1,"Cs",1,"Cl",2,-.1,3)r",
         "charge, number of components and first coefficient of equilibrium CsCl are 4, not 3: \"Chrg=0,,2,1\""},
        // Quoted as written, with the empty field that moves nothing.
        {R"r(UserCompon1=1,Name="Cs",Chrg=1,,MW=132,9)r",
         "charge and molecular weight of component Cs are 3, not 2: \"Chrg=1,,MW=132,9\""},
        // The empty field before the 1 moves it; the one after the reference moves nothing and is not counted.
        {R"r(UserEquil1=2,Name="CsCl",Chrg=0,2,1,"Cs",,1,"Cl",2,-.1,3,)r",
         "coefficient of a component of equilibrium CsCl are 2, not 1: \",1\""},
    };
    for (const auto& [record, named] : cases) {
        const std::string key = record.substr(0, record.find('='));
        const std::string count = key.starts_with("UserCompon") ? "NumCompon" : "NumEquil";
        const auto data = ParseUserData("[Add]\n" + count + "=1\n" + record);
        ASSERT_TRUE(data) << data.Reason();
        // The values that a field too many or too few spoils have lines of their own.
        std::vector<std::string> fieldCounts;
        std::ranges::copy_if(data->NotNumbers, std::back_inserter(fieldCounts),
                             [](const std::string& line) { return line.starts_with("The fields for"); });
        EXPECT_THAT(fieldCounts, testing::ElementsAre("The fields for the " + named + " (" + key + " in [Add])."))
            << record;
    }
}

TEST(UserDataFile, AnAddedRecordThatReadsTheSameWithoutItsEmptyFieldsIsReadWithoutAWord) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"r(UserCompon1=1,Name="Cs",Chrg=1,MW=132.9,)r", R"r(UserCompon1=1,Name="Cs",Chrg=1,MW=132.9)r"},
        {R"r(UserCompon1=1,,Name="Cs",Chrg=1,MW=132.9)r", R"r(UserCompon1=1,Name="Cs",Chrg=1,MW=132.9)r"},
        {"UserCompon1=1, ,Name=\"Cs\",Chrg=1,,MW=132.9,\t", R"r(UserCompon1=1,Name="Cs",Chrg=1,MW=132.9)r"},
        {R"r(UserEquil1=2,Name="CsCl",Chrg=0,2,1,"Cs",1,,"Cl",2,-.1,3,)r",
         R"r(UserEquil1=2,Name="CsCl",Chrg=0,2,1,"Cs",1,"Cl",2,-.1,3)r"},
        {R"r(UserEquil1=4,17,.5,,Name="Fe",Chrg=2,2,1,"Fe(III)",1,"e",6,13.5,1)r",
         R"r(UserEquil1=4,17,.5,Name="Fe",Chrg=2,2,1,"Fe(III)",1,"e",6,13.5,1)r"},
    };
    for (const auto& [record, plain] : cases) {
        SCOPED_TRACE(record);
        const std::string count = record.starts_with("UserCompon") ? "NumCompon" : "NumEquil";
        const auto data = ParseUserData("[Add]\n" + count + "=1\n" + record);
        ASSERT_TRUE(data) << data.Reason();
        EXPECT_THAT(data->NotNumbers, testing::IsEmpty());
        EXPECT_TRUE(*data == *ParseUserData("[Add]\n" + count + "=1\n" + plain));
    }
}

} // namespace
} // namespace varnel::test
