#include "main/shell/start_up.h"

#include "bindery/bindery.h"
#include "common/text/strings.h"
#include "main/data/database_check.h"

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

void OfferNewerDatabase(const DatabaseCheck& check, const StartUpDialogue& dialogue) {
    if (!dialogue.AskYesNo({MessageIcon::Question, "Updates for datafiles are downloaded already",
                            check.UpdateText + Crlf + "Do you want to create new user datafiles?"}))
        return;
    if (const Status built = RebuildDatabase(dialogue); !built)
        dialogue.Tell(DataFileMessage("Creating new datafiles NOT successful.", built.Reason()));
}

Outcome<Database> PrepareDatabase(const Folders& folders, const StartUpDialogue& dialogue) {
    if (const Status created = CreateUserFolders(folders); !created)
        return Failure{created.Reason()};
    const DatabaseCheck check = CheckDatabaseFiles(folders);
    if (check.NeedsRebuild()) {
        if (const Status built = RebuildDatabase(dialogue); !built)
            return Failure{built.Reason()};
    } else if (check.Updatable > 0) {
        OfferNewerDatabase(check, dialogue);
    }
    return LoadDatabaseFiles(folders.DataFolder);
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
