#include "bindery/dat_files.h"

#include "bindery/user_tables.h"
#include "common/database/database_files.h"
#include "common/platform/clock.h"
#include "common/text/strings.h"

#include <algorithm>
#include <functional>

namespace varnel {
namespace {

/// What could not be done with a file, without the reason.
using Complaint = std::function<std::string(DatabaseFile)>;

/// Replaces no file until all six are complete, so that a failure cannot leave a mixed set.
Status ReplaceDatFiles(const Path& dataFolder, const DatabaseTexts& texts, const Complaint& complaint) {
    const auto failure = [&](DatabaseFile file, const std::string& reason) {
        return Failure{complaint(file) + Crlf + "(" + reason + ")"};
    };
    std::vector<StagedFile> staged;
    for (const DatabaseFile file : DatabaseFiles) {
        auto written = StagedFile::Write(DatabaseFilePath(dataFolder, file, Edition::User), texts[file].Bytes);
        if (!written)
            return failure(file, written.Reason());
        staged.push_back(std::move(*written));
    }
    // Six renames are not one step. With the last file missing until the end, a program that is killed in between
    // leaves a set that the next start rebuilds, not one whose equilibria count the components of another.
    if (const Status removed = RemoveFile(DatabaseFilePath(dataFolder, DatabaseFiles.back(), Edition::User)); !removed)
        return failure(DatabaseFiles.back(), removed.Reason());
    for (const DatabaseFile file : DatabaseFiles)
        if (const Status replaced = staged[file].Commit(); !replaced)
            return failure(file, replaced.Reason());
    return {};
}

BuildReport Failed(std::string reason) {
    return {BuildResult::Failed, std::move(reason)};
}

/// Why the shipped files cannot be used, naming the .RAW file and record: a copy of a damaged one would be refused
/// under the name of the user's file, as if that alone were at fault.
std::optional<std::string> FindDamage(const DatabaseTexts& texts) {
    if (const auto tables = ParseRecordTables(texts); !tables)
        return tables.Reason();
    if (const auto parameters = ParseModelParameters(texts); !parameters)
        return parameters.Reason();
    return std::nullopt;
}

BuildReport CopyRawToDat(const Path& programFolder, const Path& dataFolder) {
    const auto couldNotCopy = [&](DatabaseFile file) {
        return "Could not copy " + DatabaseFilePath(programFolder, file, Edition::Shipped).string() + " to " +
               DatabaseFilePath(dataFolder, file, Edition::User).string() + ".";
    };
    const auto texts = ReadDatabaseTexts(programFolder, Edition::Shipped);
    if (!texts)
        return Failed(couldNotCopy(texts.Error().File) + Crlf + "(" + texts.Error().SystemReason + ")");
    if (auto damage = FindDamage(*texts))
        return Failed(std::move(*damage));
    if (const Status replaced = ReplaceDatFiles(dataFolder, *texts, couldNotCopy); !replaced)
        return Failed(replaced.Reason());
    return {BuildResult::Replaced, ""};
}

/// Writes over a header's value, as far as its line goes.
void OverwriteHeaderValue(std::string& bytes, std::string_view label, std::string_view value) {
    const std::size_t found = bytes.find(label);
    if (found == std::string::npos)
        return;
    const std::size_t start = found + label.size() + 1;
    const std::size_t lineEnd = std::min(bytes.find_first_of(Crlf, found), bytes.size());
    if (start < lineEnd)
        value.copy(&bytes[start], lineEnd - start);
}

/// Turns the shipped files' bytes into the user's. The model files only get a new date and time.
void Rewrite(DatabaseTexts& texts, const RecordTables& tables, std::size_t additions) {
    const std::string date = FormatLocalTime("%Y-%m-%d");
    const std::string time = FormatLocalTime("%H:%M");
    const auto stamp = [&](DatabaseFile file) {
        const std::string suffix = additions == 0 ? "" : "." + std::to_string(additions);
        return FileStamp{ReadVersionText(texts[file].Bytes) + suffix, date, time};
    };
    texts[ComponentFile].Bytes = FormatComponents(tables.Components, stamp(ComponentFile));
    texts[EquilibriumFile].Bytes = FormatEquilibria(tables.Equilibria, stamp(EquilibriumFile));
    texts[LiteratureFile].Bytes = FormatLiteratureRefs(tables.LiteratureRefs, stamp(LiteratureFile));
    for (const OrganicModel model : HumicModels) {
        OverwriteHeaderValue(texts[ModelFile(model)].Bytes, "DATE:", date);
        OverwriteHeaderValue(texts[ModelFile(model)].Bytes, "TIME:", time);
    }
}

BuildReport RebuildDatFiles(const Path& programFolder, const Path& dataFolder) {
    auto texts = ReadDatabaseTexts(programFolder, Edition::Shipped);
    if (!texts)
        return Failed("Could not find " +
                      DatabaseFilePath(programFolder, texts.Error().File, Edition::Shipped).string() + "." + Crlf +
                      "(" + texts.Error().SystemReason + ")");
    const auto shipped = ParseRecordTables(*texts);
    if (!shipped)
        return Failed(shipped.Reason());
    // The model files are copied as they are, but not when damaged.
    if (const auto parameters = ParseModelParameters(*texts); !parameters)
        return Failed(parameters.Reason());
    const auto changes = ReadUserData(dataFolder);
    if (!changes)
        return Failed(changes.Reason());
    const auto user = ApplyUserData(*shipped, *changes);
    if (!user)
        return Failed(user.Reason());

    Rewrite(*texts, user->Tables, user->Additions);
    const Status replaced = ReplaceDatFiles(dataFolder, *texts, [&](DatabaseFile file) {
        return "Could not write " + DatabaseFilePath(dataFolder, file, Edition::User).string() + ".";
    });
    if (!replaced)
        return Failed(replaced.Reason());
    if (user->LeftOut.empty())
        return {BuildResult::Replaced, ""};
    return {BuildResult::ReplacedWithOmissions, Join(user->LeftOut, Crlf)};
}

} // namespace

BuildReport BuildDatFiles(const Path& programFolder, const Path& dataFolder) {
    if (dataFolder.empty())
        return Failed("The folder for your files is unknown.");
    const FolderLock lock(dataFolder);
    return FileExists(UserDataFile(dataFolder)) ? RebuildDatFiles(programFolder, dataFolder)
                                                : CopyRawToDat(programFolder, dataFolder);
}

} // namespace varnel
