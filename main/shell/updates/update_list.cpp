#include "main/shell/updates/update_list.h"

#include "common/platform/clock.h"
#include "common/platform/version.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <algorithm>
#include <array>

namespace varnel {
namespace {

/// Nothing when the file cannot be read.
using InstalledVersion = std::optional<std::string>;

/// What follows the first blank of the second line, "VERSION: 10.4".
InstalledVersion ReadDataVersion(const Path& path) {
    const auto text = ReadTextFile(path);
    const auto lines = text ? SplitLines(*text) : std::vector<std::string_view>();
    if (lines.size() < 2)
        return std::nullopt;
    return std::string(lines[1].substr(lines[1].find(' ') + 1));
}

InstalledVersion GetFileVersionText(const Path& path) {
    const auto bytes = ReadFileBytes(path);
    return bytes ? FindStampedVersion(*bytes) : InstalledVersion();
}

InstalledVersion ReadManifestVersion(const Path& path) {
    const auto text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    constexpr std::string_view key = "version=";
    for (const std::string_view line : SplitLines(*text))
        if (Trim(line).starts_with(key))
            return std::string(Trim(Trim(line).substr(key.size()), "\""));
    return "";
}

InstalledVersion GetFileDateText(const Path& path) {
    return FormatFileTime(path, "%Y-%m-%d");
}

/// "1.2.10" becomes "0001.0002.0010", so that versions compare as texts.
std::string NormalizeVersionText(std::string_view version) {
    constexpr std::size_t width = 4;
    std::vector<std::string> parts;
    for (const std::string_view part : Split(version, "."))
        parts.push_back(std::string(width - std::min(width, part.size()), '0').append(part));
    return Join(parts, ".");
}

bool IsGreaterNumber(std::string_view offered, std::string_view installed) {
    return ReadNumber(offered) > ReadNumber(installed);
}

bool IsGreaterVersion(std::string_view offered, std::string_view installed) {
    return NormalizeVersionText(offered) > NormalizeVersionText(installed);
}

bool IsGreaterText(std::string_view offered, std::string_view installed) {
    return offered > installed;
}

struct FileKind {
    const char* Description;
    const char* Prefix;
    InstalledVersion (*Read)(const Path&);
    bool (*IsNewer)(std::string_view offered, std::string_view installed);
};

constexpr FileKind DataFile{"data file", "version ", ReadDataVersion, IsGreaterNumber};
constexpr FileKind ProgramFile{"program file", "version ", GetFileVersionText, IsGreaterVersion};
constexpr FileKind LibraryFile{"program extension", "version ", GetFileVersionText, IsGreaterVersion};
constexpr FileKind HelpFile{"help file", "date: ", GetFileDateText, IsGreaterText};
constexpr FileKind ManifestFile{"manifest file", "version ", ReadManifestVersion, IsGreaterText};

/// Null for a kind that cannot be compared.
const FileKind* KindOf(const Path& name) {
    // The suite's programs have no extension, and go by their names.
    constexpr std::array<std::pair<std::string_view, const FileKind*>, 12> kinds{{{".raw", &DataFile},
                                                                                  {".exe", &ProgramFile},
                                                                                  {".dll", &LibraryFile},
                                                                                  {".so", &LibraryFile},
                                                                                  {".chm", &HelpFile},
                                                                                  {".qch", &HelpFile},
                                                                                  {".manifest", &ManifestFile},
                                                                                  {"varnel2", &ProgramFile},
                                                                                  {"librarian", &ProgramFile},
                                                                                  {"options", &ProgramFile},
                                                                                  {"sweeper", &ProgramFile},
                                                                                  {"associator", &ProgramFile}}};
    const std::string wanted = ToLower((name.has_extension() ? name.extension() : name.filename()).native());
    for (const auto& [key, kind] : kinds)
        if (key == wanted)
            return kind;
    return nullptr;
}

struct ListEntry {
    std::string_view Name;
    std::string_view Offered;
    Path RelativePath;
};

std::optional<ListEntry> ParseLine(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, ",");
    if (fields.size() < 2)
        return std::nullopt;
    ListEntry entry{Trim(fields[0]), Trim(fields[1])};
    entry.RelativePath = Path(ReplaceAll(entry.Name, "\\", "/")).lexically_normal();
    const Path& path = entry.RelativePath;
    const bool namesFileInside = path.has_filename() && path.is_relative() && path != "." && *path.begin() != "..";
    // A colon would name a drive, and a zero byte would end the name early.
    const bool isPlain = std::ranges::none_of(entry.Name, [](unsigned char c) { return c < ' ' || c == ':'; });
    return namesFileInside && isPlain && !entry.Offered.empty() ? std::optional(entry) : std::nullopt;
}

Path Locate(Path folder, const Path& relativePath) {
    for (const Path& name : relativePath)
        folder = FindFileIgnoringCase(folder, name.native());
    return folder;
}

/// The texts come from the network, and are cut to what the window's columns are meant to hold.
UpdateFile Describe(const ListEntry& entry, const FileKind* kind, const std::string& installed) {
    UpdateFile file{.FileName = CutText(entry.Name, 32), .Installed = installed};
    if (kind != nullptr) {
        file.FileType = kind->Description;
        file.Available = CutText(kind->Prefix + std::string(entry.Offered), 30);
    }
    return file;
}

Message ComparisonFailure(const std::string& reason) {
    return {MessageIcon::Information, "Error", std::string("Please contact author (see menu Help).") + Crlf + reason};
}

Message UnreadableDate(const Path& path) {
    return {MessageIcon::Warning, "Error",
            std::string("Error while determining date and time of currently installed version of ") + Crlf +
                path.string() + "." + Crlf + "Try running the program as administrator."};
}

} // namespace

UpdateComparison CompareUpdateList(std::string_view listText, const Path& programFolder) {
    UpdateComparison result;
    std::string failure;
    for (const std::string_view line : SplitLines(listText)) {
        const std::optional<ListEntry> entry = ParseLine(line);
        if (!entry)
            continue;
        const Path path = Locate(programFolder, entry->RelativePath);
        const FileKind* kind = KindOf(path);
        if (!FileExists(path)) {
            result.NewerFiles.push_back(Describe(*entry, kind, "(not installed)"));
        } else if (kind == nullptr) {
            failure = "Can not handle files of type " + ToLower(path.extension().native());
        } else if (const InstalledVersion installed = kind->Read(path)) {
            if (kind->IsNewer(entry->Offered, *installed))
                result.NewerFiles.push_back(Describe(*entry, kind, kind->Prefix + *installed));
        } else if (kind == &HelpFile) {
            result.Problems.push_back(UnreadableDate(path));
        } else {
            failure = "Could not open or read version info file.";
            break;
        }
    }
    if (!failure.empty()) {
        result.NewerFiles.clear();
        result.Problems.push_back(ComparisonFailure(failure));
    }
    return result;
}

} // namespace varnel
