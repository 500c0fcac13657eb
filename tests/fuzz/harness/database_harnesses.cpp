#include "bindery/user_tables.h"
#include "common/text/strings.h"
#include "librarian/user_changes.h"
#include "main/data/input_file.h"
#include "tests/fuzz/harness/checks.h"
#include "tests/fuzz/harness/harness.h"
#include "tests/fuzz/harness/small_world.h"

// Faults in a database show only in a water that uses it, so these inputs hold several files, between form feeds. The
// first is an input file.

namespace varnel::test {
namespace {

constexpr const char* NextFile = "\f";

/// Through the files, as tables reach the main program from Bindery.
void CheckWaterWith(const RecordTables& tables, const HumicParameters& parameters, std::string_view water) {
    const auto reread = ParseRecordTables(TextsOf(tables));
    Require(static_cast<bool>(reread), "the written database can not be read: " + reread.Reason());
    CheckWater(IndexDatabase(*reread, parameters), DecodeText(std::string(water)));
}

/// The water is followed by the six files of the database. One that is empty or left out is the small database's.
void RunDatabase(const std::string& bytes) {
    const std::vector<std::string_view> files = Split(bytes, NextFile);
    DatabaseTexts texts = SmallTexts();
    for (const DatabaseFile file : DatabaseFiles)
        if (file + 1 < files.size() && !files[file + 1].empty())
            texts[file].Bytes = files[file + 1];
    for (const DatabaseText& text : texts)
        ReadVersionText(text.Bytes);
    if (const auto database = ParseDatabase(texts))
        CheckWaterWith(*database, database->ModelParameters, files.front());
}

std::vector<std::string> DatabaseSeeds() {
    std::vector<std::string> seeds;
    for (const std::string& water : SmallWaters()) {
        const auto addSeed = [&](DatabaseFile file) {
            seeds.push_back(water + std::string(file + 1, *NextFile) + SmallTexts()[file].Bytes);
        };
        addSeed(ComponentFile);
        addSeed(EquilibriumFile);
        if (const OrganicModel model = ParseInput(SmallDatabase(), water).Input.ModelInUse(); IsHumicModel(model))
            addSeed(ModelFile(model));
    }
    seeds.push_back(SmallWaters().front() + "\f\f\f" + SmallTexts()[LiteratureFile].Bytes);
    return seeds;
}

/// What Librarian would save after loading these changes.
UserData ThroughLibrarian(const UserData& changes) {
    ManagedTables tables = ManageRecords(SmallDatabase());
    ApplyUserData(tables, changes);
    const auto saved = ParseUserData(FormatUserData(CollectUserData(tables)));
    Require(static_cast<bool>(saved), "the saved changes can not be read: " + saved.Reason());
    return *saved;
}

/// The water is followed by UserData.ini.
void RunUserData(const std::string& bytes) {
    const std::vector<std::string_view> files = Split(bytes, NextFile);
    const auto changes = ParseUserData(DecodeText(std::string(files.back())));
    if (!changes)
        return;
    // Librarian leaves out what it cannot use, so the rest may pass where Bindery refuses the file as it stands.
    const UserData saved = ThroughLibrarian(*changes);
    for (const UserData* candidate : {&*changes, &saved})
        if (const auto user = ApplyUserData(SmallDatabase(), *candidate))
            return CheckWaterWith(user->Tables, SmallDatabase().ModelParameters, files.front());
}

std::vector<std::string> UserDataSeeds() {
    constexpr const char* addedValues = "X: .0001 (total concentration)\nL: .0002 (total concentration)\n"
                                        "S: .0001 (total concentration)\nG(g): .001 (partial pressure)\n";
    constexpr const char* changes = R"ini([Remove]
Compon1="Zn",1
NumCompon=1
Equil1="CaCO3",2
NumEquil=1
[Modify]
Compon1="Cl",3,"Name=Chloride","MW=35.5"
NumCompon=1
Equil1="HCO3",2,"Name=Bicarbonate","K=10.3","LR=2"
NumEquil=1
[Add]
UserCompon1=1,Name="X",Chrg=2,MW=132.9
UserCompon2=3,Name="L",Chrg=-1,MW=59
UserCompon3=4,Name="S",Chrg=0,MW=80
UserCompon4=5,Name="X(s)",Chrg=0,MW=132.9
UserCompon5=6,Name="G(g)",Chrg=0,MW=60
NumCompon=5
LitRef1=Own measurements
NumLitRef=1
UserEquil1=2,Name="XL",Chrg=1,2,1,"X",1,"L",4,2.5,1
UserEquil2=3,Name="SX",Chrg=1,3,1,"S",1,"X",-1,"H",2,-1,0
UserEquil3=4,100004,1,Name="X(s)",Chrg=0,2,1,"X",2,"e",6,-9,1
UserEquil4=5,100005,1,Name="G(g)",Chrg=0,2,1,"H",1,"L",2,5,1
UserEquil5=6,Name="XCO3",Chrg=0,2,1,"X",1,"CO3",8,9.5,1
NumEquil=5
)ini";
    std::vector<std::string> seeds;
    for (const std::string& water : SmallWaters())
        seeds.push_back(water + addedValues + NextFile + changes);
    return seeds;
}

} // namespace

Harness DatabaseHarness() {
    return {"database", RunDatabase, DatabaseSeeds};
}

Harness UserDataHarness() {
    return {"user_data", RunUserData, UserDataSeeds};
}

} // namespace varnel::test
