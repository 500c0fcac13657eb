#include "common/platform/associations.h"

#include "common/platform/folders.h"
#include "common/platform/ini_file.h"
#include "common/platform/process.h"
#include "common/text/strings.h"

#include <algorithm>
#include <tuple>

namespace varnel {
namespace {

constexpr const char* InputType = "application/x-varnel-input";
constexpr const char* OutputType = "application/x-varnel-output";
constexpr const char* DefaultsSection = "Default Applications";
constexpr const char* OffersSection = "Added Associations";

// Desktops read a file's first line only when its extension fits several types. The third type sees to that, so that
// the .inp files of other programs stay ordinary text. The offset allows for a byte-order mark.
constexpr const char* MimePackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-varnel-input">
    <comment>VARNEL Input File</comment>
    <generic-icon name="text-x-generic"/>
    <glob pattern="*.inp"/>
    <magic priority="80"><match type="string" offset="0:3" value="VARNEL input file"/></magic>
  </mime-type>
  <mime-type type="application/x-varnel-output">
    <comment>VARNEL Output File</comment>
    <generic-icon name="text-x-generic"/>
    <glob pattern="*.rsq2"/>
    <magic priority="80"><match type="string" offset="0:3" value="VARNEL output file"/></magic>
  </mime-type>
  <mime-type type="text/x-inp">
    <comment>Input file</comment>
    <sub-class-of type="text/plain"/>
    <glob pattern="*.inp"/>
  </mime-type>
</mime-info>
)";

/// File managers offer whole desktop entries, not the actions inside one, so each verb is an entry.
struct Verb {
    const char* EntryFile;
    const char* Name;
    const char* Argument;
    std::vector<std::string> Types;
    bool IsDefault = false;
};

std::vector<Verb> Verbs() {
    return {{"varnel-atlas-open.desktop", "Varnel Atlas", "%f", {InputType, OutputType}, true},
            {"varnel-atlas-run.desktop", "Varnel Atlas: Open and Run", "/RUN:%f", {InputType}},
            {"varnel-atlas-print.desktop", "Varnel Atlas: Print", "/PRINT:%f", {OutputType}}};
}

/// A text as the value of a key in a desktop entry.
std::string EscapeValue(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\n", "\\n"), "\r", "\\r"), "\t", "\\t");
}

/// A text as one word of an Exec line, whatever it holds.
std::string QuoteArgument(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            escaped += '\\';
        else if (c == '%')
            escaped += '%';
        escaped += c;
    }
    return Quoted(escaped);
}

std::string DesktopEntry(const Verb& verb, const Path& program) {
    return Join({"[Desktop Entry]", "Type=Application", std::string("Name=") + verb.Name,
                 "Icon=" + EscapeValue((program.parent_path() / "varnel.svg").native()),
                 "TryExec=" + EscapeValue(program.native()),
                 "Exec=" + EscapeValue(QuoteArgument(program.native())) + " " + verb.Argument,
                 "MimeType=" + Join(verb.Types, ";") + ";", "NoDisplay=true", ""},
                "\n");
}

struct OwnFile {
    Path Location;
    std::string Content;
};

Path EntryFolder() {
    return UserDataHome() / "applications";
}

Path IconThemeFolder() {
    return UserDataHome() / "icons/hicolor";
}

Path MimeFolder() {
    return UserDataHome() / "mime";
}

std::vector<OwnFile> DesktopEntries(const AssociationTarget& target) {
    std::vector<OwnFile> files;
    for (const Verb& verb : Verbs())
        files.push_back({EntryFolder() / verb.EntryFile, DesktopEntry(verb, target.Program)});
    return files;
}

/// The MIME package and the icons, which the desktop looks for under the names of the types.
std::vector<OwnFile> TypeDescriptions(const AssociationTarget& target) {
    std::vector<OwnFile> files{{MimeFolder() / "packages/varnel-atlas.xml", MimePackage}};
    const Path icons = IconThemeFolder() / "scalable/mimetypes";
    for (const auto& [type, icon] : {std::pair{InputType, target.InputIcon}, {OutputType, target.OutputIcon}})
        if (const auto picture = ReadFileBytes(icon))
            files.push_back({icons / (ReplaceAll(type, "/", "-") + ".svg"), *picture});
    return files;
}

Status WriteFiles(const std::vector<OwnFile>& files) {
    for (const OwnFile& file : files) {
        std::error_code ignored; // the write reports a folder that could not be made
        std::filesystem::create_directories(file.Location.parent_path(), ignored);
        if (const Status written = WriteFileSafely(file.Location, file.Content); !written)
            return Failure{"Could not write " + file.Location.string() + ": " + written.Reason()};
    }
    return {};
}

Status RemoveUnchangedFiles(const std::vector<OwnFile>& files) {
    for (const OwnFile& file : files) {
        const auto content = ReadFileBytes(file.Location);
        if (!content || *content != file.Content)
            continue;
        if (const Status removed = RemoveFile(file.Location); !removed)
            return Failure{"Could not remove " + file.Location.string() + ": " + removed.Reason()};
    }
    return {};
}

IniFile ReadKeyFile(const Path& path) {
    const auto text = ReadFileBytes(path);
    return text ? IniFile(*text) : IniFile();
}

/// The desktop entries that mimeapps.list names for a type, the preferred one first.
std::vector<std::string> ListedEntries(const IniFile& list, std::string_view section, std::string_view type) {
    const std::string value = list.Get(section, type).value_or("");
    std::vector<std::string> entries;
    for (const std::string_view entry : Split(value, ";"))
        if (!Trim(entry).empty())
            entries.emplace_back(Trim(entry));
    return entries;
}

void SetListed(IniFile& list, std::string_view section, std::string_view type, const char* entry, bool listed) {
    std::vector<std::string> entries = ListedEntries(list, section, type);
    const bool wasListed = std::erase(entries, entry) > 0;
    if (listed)
        entries.insert(entries.begin(), entry);
    if (entries.empty())
        list.Remove(section, type);
    else if (listed || wasListed)
        list.Set(section, type, Join(entries, ";") + ";");
}

/// Puts verbs into the user's mimeapps.list or takes them out. All else in the file stays.
Status ListVerbs(const std::vector<Verb>& verbs, bool listed) {
    const Path file = UserConfigHome() / "mimeapps.list";
    const auto old = ReadFileBytes(file);
    if (!old && FileExists(file))
        return Failure{"Could not read " + file.string() + ": " + old.Reason()};

    IniFile list(old ? *old : "");
    const std::string before = list.Text();
    for (const Verb& verb : verbs)
        for (const std::string& type : verb.Types) {
            SetListed(list, OffersSection, type, verb.EntryFile, listed);
            if (verb.IsDefault)
                SetListed(list, DefaultsSection, type, verb.EntryFile, listed);
        }
    return list.Text() == before ? Status() : WriteFiles({{file, ReplaceAll(list.Text(), Crlf, "\n")}});
}

/// Desktops read the caches that these tools make, and notice when they change.
Status RebuildCaches() {
    // A cache of icons counts only while it is newer than its theme's folder.
    std::error_code ignored;
    std::filesystem::last_write_time(IconThemeFolder(), std::filesystem::file_time_type::clock::now(), ignored);
    for (const auto& [tool, folder, sources] :
         {std::tuple{"/usr/bin/update-mime-database", MimeFolder(), MimeFolder() / "packages"},
          {"/usr/bin/update-desktop-database", EntryFolder(), EntryFolder()}}) {
        if (!std::filesystem::is_directory(sources, ignored))
            continue;
        auto child = ChildProcess::Start(tool, {folder});
        if (!child || child->Wait() != 0)
            return Failure{std::string(tool) + " failed. " + child.Reason()};
    }
    return {};
}

Status RequireUserFolders() {
    if (UserDataHome().empty() || UserConfigHome().empty())
        return Failure{"The user's home folder is unknown."};
    return {};
}

/// Empty when the entry does not exist, or names a program that has since been moved or removed.
std::string CommandOfEntry(const std::string& entryFile) {
    for (const Path& folder : DataSearchPath()) {
        const Path file = folder / "applications" / entryFile;
        if (!FileExists(file))
            continue;
        const IniFile entry = ReadKeyFile(file);
        const Path program = ReplaceAll(entry.Get("Desktop Entry", "TryExec").value_or(""), "\\\\", "\\");
        return program.is_absolute() && !FileExists(program) ? "" : entry.Get("Desktop Entry", "Exec").value_or("");
    }
    return {};
}

} // namespace

Status RegisterAssociations(const AssociationTarget& target) {
    Status status = RequireUserFolders();
    if (status)
        status = WriteFiles(TypeDescriptions(target));
    if (status)
        status = WriteFiles(DesktopEntries(target));
    // The defaults come last: they are what makes a type count as registered.
    if (status)
        status = RebuildCaches();
    return status ? ListVerbs(Verbs(), true) : status;
}

Status RemoveAssociations(const AssociationTarget& target) {
    Status status = RequireUserFolders();
    if (status)
        status = RemoveUnchangedFiles(DesktopEntries(target));
    // An entry that the user changed, or that starts another copy of the suite, keeps its place and its file types.
    std::vector<Verb> gone = Verbs();
    const bool someStay =
        std::erase_if(gone, [](const Verb& verb) { return FileExists(EntryFolder() / verb.EntryFile); }) > 0;
    if (status)
        status = ListVerbs(gone, false);
    if (status && !someStay)
        status = RemoveUnchangedFiles(TypeDescriptions(target));
    return status ? RebuildCaches() : status;
}

std::string DefaultOpenCommand(DocumentType type) {
    std::vector<Path> folders = ConfigSearchPath();
    for (const Path& folder : DataSearchPath())
        folders.push_back(folder / "applications");
    const char* mimeType = type == DocumentType::Input ? InputType : OutputType;
    for (const Path& folder : folders)
        for (const std::string& entry : ListedEntries(ReadKeyFile(folder / "mimeapps.list"), DefaultsSection, mimeType))
            if (std::string command = CommandOfEntry(entry); !command.empty())
                return command;
    return {};
}

} // namespace varnel
