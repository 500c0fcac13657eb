#include "main/data/database_check.h"

#include "common/database/database_files.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <cmath>
#include <limits>

namespace varnel {
namespace {

// Versions are compared in single precision, so that 11.2 of one file equals 11.2 of another however each was written.
constexpr float OldestVersion = 10;
constexpr float FirstUnknownVersion = 12;
constexpr int VersionDigits = 7;

/// The number after the label of the second line, up to a second point, after which Bindery counts the user's
/// additions: "VERSION: 11.2.3" gives 11.2. 0 for a file that cannot be read or has no version there.
float ReadDataFileVersion(const Path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return 0;
    const std::vector<std::string_view> lines = SplitLines(*bytes);
    if (lines.size() < 2 || !Contains(lines[1], ":"))
        return 0;
    const long double version = ReadNumber(lines[1].substr(lines[1].find(':') + 1));
    return std::fabs(version) < std::numeric_limits<float>::max() ? static_cast<float>(version) : 0;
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
        const float version = ReadDataFileVersion(path);
        if (version < OldestVersion || version >= FirstUnknownVersion) {
            ++check.Unusable;
            continue;
        }
        const float shipped = ReadDataFileVersion(DatabaseFilePath(folders.ProgramFolder, file, Edition::Shipped));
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
