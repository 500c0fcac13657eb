#include "main/data/database_check.h"

#include "common/database/database_files.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

namespace varnel {
namespace {

constexpr long double OldestVersion = 10;
constexpr long double FirstUnknownVersion = 12;
constexpr int VersionDigits = 7;

/// Up to a second point, after which Bindery counts the user's additions. 0 for a file that cannot be read.
long double ReadDataFileVersion(const Path& path) {
    const auto bytes = ReadFileBytes(path);
    return bytes ? ReadNumber(ReadVersionText(*bytes)) : 0;
}

} // namespace

DatabaseCheck CheckDatabaseFiles(const Folders& folders) {
    const FolderLock lock(folders.DataFolder);
    DatabaseCheck check;
    for (const DatabaseFile file : DatabaseFiles) {
        const Path path = DatabaseFilePath(folders.DataFolder, file, Edition::User);
        if (!FileExists(path)) {
            ++check.Missing;
            continue;
        }
        const long double version = ReadDataFileVersion(path);
        if (version < OldestVersion || version >= FirstUnknownVersion) {
            ++check.Unusable;
            continue;
        }
        const long double shipped =
            ReadDataFileVersion(DatabaseFilePath(folders.ProgramFolder, file, Edition::Shipped));
        if (version < shipped) {
            ++check.Updatable;
            check.UpdateText += "File " + DatabaseFileName(file, Edition::User) + " has version" +
                                SpacedNumber(version, VersionDigits) + " but version" +
                                SpacedNumber(shipped, VersionDigits) + " is available." + Crlf;
        }
    }
    return check;
}

} // namespace varnel
