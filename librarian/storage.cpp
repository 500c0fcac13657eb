#include "librarian/storage.h"

#include "bindery/bindery.h"
#include "common/database/change_signal.h"
#include "common/database/database_files.h"
#include "common/text/strings.h"
#include "librarian/user_changes.h"

#include <algorithm>

namespace varnel {
namespace {

std::string LoadingStopped(const std::string& reason) {
    return reason + Crlf + "Save is disabled, because it would erase the changes that you saved earlier.";
}

/// What a file holds now, or that it is absent, so that a save can be taken back.
class FileBackup {
public:
    static Outcome<FileBackup> Of(const Path& file) {
        if (!FileExists(file))
            return FileBackup(file, std::nullopt);
        auto bytes = ReadFileBytes(file);
        if (!bytes)
            return Failure{"Could not read " + file.string() + ": " + bytes.Reason()};
        return FileBackup(file, std::move(*bytes));
    }

    /// Returns `reason`, with a further line when the file could not be put back.
    Failure RestoreAfter(const std::string& reason) const {
        const Status restored = bytes_ ? WriteFileSafely(file_, *bytes_) : RemoveFile(file_);
        return {restored ? reason : reason + Crlf + "Could not put back " + file_.string() + ": " + restored.Reason()};
    }

private:
    FileBackup(Path file, std::optional<std::string> bytes) : file_(std::move(file)), bytes_(std::move(bytes)) {}

    Path file_;
    std::optional<std::string> bytes_;
};

Outcome<std::string> WriteAndRebuild(const Path& dataFolder, const UserData& data) {
    const Path file = UserDataFile(dataFolder);
    const auto backup = FileBackup::Of(file);
    if (!backup)
        return backup.Error();
    if (const Status written = WriteUserData(dataFolder, data); !written)
        return Failure{"Could not write " + file.string() + ": " + written.Reason()};
    auto leftOut = BuildUserDatabase();
    if (!leftOut)
        return backup->RestoreAfter(leftOut.Reason());
    return leftOut;
}

} // namespace

LoadedTables LoadDatabase(const Folders& folders) {
    const auto shipped = ReadShippedRecords(folders.ProgramFolder);
    if (!shipped) {
        // The changes name the shipped records, and Bindery needs all of them, so the rest can only be looked at.
        PartOfRecords part = ReadShippedRecordsInPart(folders.ProgramFolder);
        if (part.Problems.empty())
            part.Problems.push_back(shipped.Reason());
        part.Problems.push_back("Your own changes are not shown, and nothing can be added or saved, until the program "
                                "folder holds the whole database again.");
        return {ManageRecords(part.Tables), Join(part.Problems, Crlf)};
    }
    ManagedTables tables = ManageRecords(*shipped);
    const auto data = ReadUserData(folders.DataFolder);
    if (!data)
        return {std::move(tables), LoadingStopped(data.Reason())};

    std::vector<std::string> lines = data->NotNumbers;
    std::ranges::move(FindUnmatchedKeys(*data, *shipped), std::back_inserter(lines));
    std::ranges::move(ApplyUserData(tables, *data), std::back_inserter(lines));
    if (lines.empty())
        return {std::move(tables), std::nullopt, true};
    lines.insert(lines.begin(), "There was an error reading the user modifications. Description:");
    // Such a value is held as 0, or as the number it starts with, and saving would put that in place of what the user
    // wrote. Bindery refuses the file until it is mended, so the file is mended by hand, where the value was typed.
    const bool canSave = data->NotNumbers.empty();
    if (!canSave)
        lines.push_back("Save is disabled, because it would write each of these values as it was read, 0 for one that "
                        "is not a number. Correct these values in " +
                        UserDataFile(folders.DataFolder).string() + " and start Librarian again.");
    return {std::move(tables), Join(lines, Crlf), canSave};
}

Outcome<std::string> SaveDatabase(const Folders& folders, ManagedTables& tables) {
    if (const Status created = CreateUserFolders(folders); !created)
        return Failure{created.Reason()};
    // The signal goes first, since it is the one step that is harmless alone and easy to take back.
    const bool wasSignalled = IsDatabaseChanged(folders.DataFolder);
    if (const Status signalled = SignalDatabaseChanged(folders.DataFolder); !signalled)
        return Failure{signalled.Reason()};
    auto saved = WriteAndRebuild(folders.DataFolder, CollectUserData(tables));
    if (saved)
        PruneUserLitRefs(tables);
    else if (!wasSignalled)
        TakeDatabaseChanged(folders.DataFolder);
    return saved;
}

} // namespace varnel
