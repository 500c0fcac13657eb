#include "main/db_view/database_info.h"

#include "common/database/database_files.h"
#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"

#include <QListWidget>

namespace varnel {
namespace {

struct DatHeader {
    std::string Contains;
    std::string Version;
    std::string DateAndTime;
    std::string NumberOfRecords;
};

/// The header's lines go by position; those that are missing give empty fields.
Outcome<DatHeader> ReadDatHeader(const Path& path) {
    const auto text = ReadTextFile(path);
    if (!text)
        return text.Error();
    const std::vector<std::string_view> lines = SplitLines(*text);
    const auto field = [&](std::size_t number) {
        const std::string_view line = number < lines.size() ? lines[number] : "";
        const std::size_t colon = line.find(':');
        return std::string(Trim(colon == std::string_view::npos ? line : line.substr(colon + 1)));
    };
    return DatHeader{field(0), field(1), field(2) + " (yyyy-mm-dd) " + field(3), field(4)};
}

std::string KindOfRecords(DatabaseFile file) {
    switch (file) {
    case ComponentFile:
        return "components";
    case EquilibriumFile:
        return "equilibria";
    case LiteratureFile:
        return "literature references";
    default:
        return "records";
    }
}

void FillDatabaseInfoList(QListWidget& list, const Path& dataFolder) {
    const auto add = [&](const std::string& line) { list.addItem(ToQt(line)); };
    add("The database consists of six files.");
    add("");
    add("Location of user files: " + (dataFolder / "").string());
    for (const DatabaseFile file : DatabaseFiles) {
        add("");
        add("File " + std::to_string(file + 1) + ": " + DatabaseFileName(file, Edition::User));
        const auto header = ReadDatHeader(DatabaseFilePath(dataFolder, file, Edition::User));
        if (!header) {
            add("   Can not be read: " + header.Reason());
            continue;
        }
        add("   Contains: " + header->Contains);
        add("   Version: " + header->Version);
        add("   Date and time: " + header->DateAndTime);
        add("   Number of " + KindOfRecords(file) + ": " + header->NumberOfRecords);
    }
}

} // namespace

void ShowDatabaseInfo(QWidget* parent, const Path& dataFolder) {
    Form form("FRMDATABASEABOUT", "Information about the database", parent);
    form.setWindowIcon(Icon("about"));
    auto* list = new QListWidget;
    list->setObjectName("lines");
    FillDatabaseInfoList(*list, dataFolder);
    form.setLayout(Column({list}));
    form.SetPreferredSize(610, 590);
    form.RunModal();
}

} // namespace varnel
