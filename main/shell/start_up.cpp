#include "main/shell/start_up.h"

#include "bindery/bindery.h"
#include "common/text/strings.h"
#include "main/data/database_check.h"
#include "main/shell/run_log.h"

namespace varnel {
namespace {

constexpr const char* DataFileProblem = "There is a problem with regard to the datafiles.";

Message DataFileMessage(const std::string& headline, std::string_view reason) {
    return {MessageIcon::Error, "Varnel Atlas",
            headline + Crlf + std::string(Trim(reason, Crlf)) + Crlf + "Please contact the author."};
}

Status RebuildDatabase(const StartUpDialogue& dialogue) {
    const auto leftOut = BuildUserDatabase();
    if (!leftOut)
        return leftOut.Error();
    if (!leftOut->empty())
        dialogue.Tell({MessageIcon::Warning, "Varnel Atlas",
                       "New datafiles were created without some of your own equilibria." + (Crlf + *leftOut)});
    return {};
}

/// True when the files were made again.
bool OfferNewerDatabase(const DatabaseCheck& check, const StartUpDialogue& dialogue) {
    if (!dialogue.AskYesNo({MessageIcon::Question, "Updates for datafiles are downloaded already",
                            check.UpdateText + Crlf + "Do you want to create new user datafiles?"}))
        return false;
    const Status built = RebuildDatabase(dialogue);
    if (!built)
        dialogue.Tell(DataFileMessage("Creating new datafiles NOT successful.", built.Reason()));
    return static_cast<bool>(built);
}

/// The user's files are always made from the shipped ones and the user's changes, so a damaged one can be made again.
Outcome<Database> RebuildDamagedDatabase(const Folders& folders, const StartUpDialogue& dialogue,
                                         std::string_view damage) {
    AppendRunModeLog(folders, "The datafiles could not be read, so they are made again from the shipped files and "
                              "any changes of your own." +
                                  (Crlf + std::string(damage)));
    if (dialogue.ShowProgress)
        dialogue.ShowProgress("Creating new datafiles...");
    if (const Status built = RebuildDatabase(dialogue); !built)
        return Failure{built.Reason()};
    return LoadDatabaseFiles(folders.DataFolder);
}

Outcome<Database> PrepareDatabase(const Folders& folders, const StartUpDialogue& dialogue) {
    if (const Status created = CreateUserFolders(folders); !created)
        return Failure{created.Reason()};
    const DatabaseCheck check = CheckDatabaseFiles(folders);
    bool rebuilt = false;
    if (check.NeedsRebuild()) {
        if (const Status built = RebuildDatabase(dialogue); !built)
            return Failure{built.Reason()};
        rebuilt = true;
    } else if (check.Updatable > 0) {
        rebuilt = OfferNewerDatabase(check, dialogue);
    }
    auto database = LoadDatabaseFiles(folders.DataFolder);
    if (database || rebuilt)
        return database;
    return RebuildDamagedDatabase(folders, dialogue, database.Reason());
}

} // namespace

bool InitializeProgram(Workspace& workspace, const StartUpDialogue& dialogue) {
    auto database = PrepareDatabase(workspace.Folders, dialogue);
    if (!database) {
        dialogue.Tell(DataFileMessage(DataFileProblem, database.Reason()));
        return false;
    }
    workspace.Database = *std::move(database);
    workspace.Input = {ProgramDefaults(workspace.Database)};
    return true;
}

std::optional<Path> LocateInputFile(const Path& name, const Folders& folders) {
    std::error_code error;
    if (FileExists(name))
        return std::filesystem::absolute(name, error);
    if (!name.has_parent_path() && FileExists(folders.InputFolder / name))
        return folders.InputFolder / name;
    return std::nullopt;
}

} // namespace varnel
