#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "main/data/input_display_settings.h"
#include "main/results/output_file.h"
#include "main/shell/run_log.h"
#include "main/shell/unattended_run.h"
#include "main/shell/updates/update_list.h"
#include "tests/fuzz/harness/checks.h"
#include "tests/fuzz/harness/harness.h"
#include "tests/fuzz/harness/small_world.h"
#include "tests/support/scratch.h"

// The files that steer the programs: VARNEL.INI, the batch file and the update list.

namespace varnel::test {
namespace {

void RunSettings(const std::string& bytes) {
    SettingValues values{IniFile(DecodeText(bytes))};
    const OutputOptions options = ReadOutputOptions(values);
    const InputDisplaySettings display = LoadInputDisplaySettings(values);
    CheckExports(*SmallResults().at(bytes.size() % SmallResults().size()), options);

    // Whatever else the file holds, what is stored comes back and the other keys stay.
    RecentFiles recent(RecentFiles::Kind::Input, values);
    recent.Add("/waters/river.inp", values);
    recent.Store(values);
    StoreOutputDestinations(values, ReadOutputDestinations(values));
    values.SetNumber(keys::FontSize, 12);
    const SettingValues reread{IniFile(values.File().Text())};
    Require(reread.Integer(keys::FontSize) == 12, "a stored setting is lost");
    Require(ReadOutputOptions(reread) == options && LoadInputDisplaySettings(reread) == display,
            "storing a setting changes others");
}

std::vector<std::string> SettingsSeeds() {
    return {"; comment\r\n[Options]\r\nRemember-Output=1\r\nRIF1=/a,b/,c.inp,20200202202020\r\nRIF2=,,\r\n"
            "[Input]\r\nInpUnits= 1\r\nInpOrder= 2\r\nInpNumDec= 3\r\nEditInputSort1= 2\r\nEditInputSort2= 1\r\n"
            "[Output]\r\nOutpDest=\"Screen;Csv;\"\r\nOutpUnits= 1\r\nOutpOrder= 2\r\nOutpNumDec= 3\r\n"
            "OutpShowAll= 0\r\nOutpCutOff= .001\r\nOutpFreeAlways= 1\r\nFontSize= 10\r\n"};
}

void RunBatch(const std::string& bytes) {
    ParseBatchLine(bytes);
    ParseCommandLine({bytes, bytes});

    const ScratchUser user;
    const Folders folders = user.UserFolders();
    for (const DatabaseFile file : DatabaseFiles)
        WriteFile(DatabaseFilePath(folders.DataFolder, file, Edition::User), SmallTexts()[file].Bytes);
    WriteFile(folders.InputFolder / "a.inp", SmallWaters().front());
    // With a slash, a name could lead to a real file.
    const Path batch = user.Home() / "batch";
    WriteFile(batch, ReplaceAll(bytes, "/", "_"));

    ImpatientObserver observer;
    const bool allWritten = RunUnattended({RunMode::Batch, batch}, folders, observer);
    Require(allWritten || FileExists(RunLogFile(folders)), "a failure is not in the log");
    for (const auto& entry : std::filesystem::directory_iterator(folders.OutputFolder)) {
        Require(static_cast<bool>(ReadOutputFile(entry, SmallDatabase())), "a written result can not be opened");
        Require(Contains(DecodeText(ReadFile(batch)), entry.path().filename().native()), "a stray file is left");
    }
}

std::vector<std::string> BatchSeeds() {
    return {"a.inp a.rsq2\r\n", "\"a.inp\" \"b 2.rsq2\"\n\nb.inp c\none"};
}

void RunUpdateList(const std::string& bytes) {
    for (const UpdateFile& file : CompareUpdateList(DecodeText(bytes), BuiltProgramFolder()).NewerFiles) {
        const std::string shown = file.FileName + file.Available;
        Require(DecodeText(' ' + shown) == ' ' + shown, "a text is cut inside a character");
        Require(!file.FileName.starts_with('/') && !file.FileName.starts_with("../"), "a name leads outside");
    }
}

std::vector<std::string> UpdateListSeeds() {
    return {"COMPON.RAW,99.5\r\nlibBindery.so,1.0.0.10\r\nVARNEL2.qch,2021-03-05\r\nsub\\new.manifest,2\r\n"};
}

} // namespace

Harness SettingsHarness() {
    return {"settings", RunSettings, SettingsSeeds};
}

Harness BatchHarness() {
    return {"batch", RunBatch, BatchSeeds};
}

Harness UpdateListHarness() {
    return {"update_list", RunUpdateList, UpdateListSeeds};
}

} // namespace varnel::test
