#pragma once

#include "common/database/records.h"
#include "common/platform/files.h"

// The six text files of the database. Each has a header of six lines (contents, version, date, time, number of records,
// field names) and then its records, whose fields are separated by blanks, commas or line ends.

namespace varnel {

/// Indexes a DatabaseTexts.
enum DatabaseFile : std::size_t { ComponentFile, EquilibriumFile, LiteratureFile, Model5File, Model6File, Model7File };
inline constexpr std::array DatabaseFiles{ComponentFile, EquilibriumFile, LiteratureFile,
                                          Model5File,    Model6File,      Model7File};

constexpr DatabaseFile ModelFile(OrganicModel humicModel) {
    return DatabaseFiles[Model5File + HumicModelIndex(humicModel)];
}

enum class Edition {
    Shipped, ///< .RAW, in the program folder
    User,    ///< .DAT, in the user's Data folder
};

/// "COMPON.RAW", "MODEL_5.DAT"
std::string DatabaseFileName(DatabaseFile file, Edition edition);
/// The file in a folder, whatever the case of its name there.
Path DatabaseFilePath(const Path& folder, DatabaseFile file, Edition edition);

struct DatabaseText {
    Path File; ///< for messages
    std::string Bytes;
};
using DatabaseTexts = std::array<DatabaseText, DatabaseFiles.size()>;

struct UnreadableFile {
    DatabaseFile File;
    std::string Reason;       ///< "Can not open <path>!" and the system's reason
    std::string SystemReason; ///< the system's reason alone
};

/// All six files, or the first that cannot be read. This takes no lock.
Outcome<DatabaseTexts, UnreadableFile> ReadDatabaseTexts(const Path& folder, Edition edition);

// These refuse what is damaged or breaks a rule (see FindBrokenRule), with a reason that names the file and the record.
Outcome<RecordTables> ParseRecordTables(const DatabaseTexts& texts);
Outcome<HumicParameters> ParseModelParameters(const DatabaseTexts& texts);
/// Reads and parses the .RAW files.
Outcome<RecordTables> ReadShippedRecords(const Path& programFolder);

/// As much of the shipped records as can be used when not all of them can: the table of a file that cannot be read, is
/// damaged or breaks a rule is empty, and so are the equilibria without their components. A problem for each.
struct PartOfRecords {
    RecordTables Tables;
    std::vector<std::string> Problems;
};
PartOfRecords ReadShippedRecordsInPart(const Path& programFolder);

/// What follows "VERSION: "; empty when no line has it.
std::string ReadVersionText(std::string_view fileText);

struct FileStamp {
    std::string Version;
    std::string Date; ///< yyyy-mm-dd
    std::string Time; ///< hh:mm
};

// Whole files. The format has no way to write a double quote inside a text, so that becomes a single one.
std::string FormatComponents(const std::vector<Component>& components, const FileStamp& stamp);
std::string FormatEquilibria(const std::vector<Equilibrium>& equilibria, const FileStamp& stamp);
std::string FormatLiteratureRefs(const std::vector<std::string>& references, const FileStamp& stamp);
/// A text between double quotes, as a field of these files and of UserData.ini.
std::string TextField(std::string_view text);

} // namespace varnel
