#include "common/database/database_files.h"

#include "common/text/strings.h"

namespace varnel {

std::string DatabaseFileName(DatabaseFile file, Edition edition) {
    constexpr std::array stems{"COMPON", "EQUILIB", "LIT_REF", "MODEL_5", "MODEL_6", "MODEL_7"};
    return std::string(stems[file]) + (edition == Edition::Shipped ? ".RAW" : ".DAT");
}

Path DatabaseFilePath(const Path& folder, DatabaseFile file, Edition edition) {
    return FindFileIgnoringCase(folder, DatabaseFileName(file, edition));
}

Outcome<DatabaseTexts, UnreadableFile> ReadDatabaseTexts(const Path& folder, Edition edition) {
    DatabaseTexts texts;
    for (const DatabaseFile file : DatabaseFiles) {
        const Path path = DatabaseFilePath(folder, file, edition);
        auto bytes = ReadFileBytes(path);
        if (!bytes)
            return UnreadableFile{file, "Can not open " + path.string() + "!" + Crlf + "(" + bytes.Reason() + ")",
                                  bytes.Reason()};
        texts[file] = {path, std::move(*bytes)};
    }
    return texts;
}

Outcome<RecordTables> ReadShippedRecords(const Path& programFolder) {
    const auto texts = ReadDatabaseTexts(programFolder, Edition::Shipped);
    if (!texts)
        return Failure{texts.Reason()};
    return ParseRecordTables(*texts);
}

} // namespace varnel
