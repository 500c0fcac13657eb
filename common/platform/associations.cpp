#include "common/platform/associations.h"

#include "common/platform/folders.h"
#include "common/platform/ini_file.h"
#include "common/platform/process.h"
#include "common/text/strings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>
#include <utility>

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

/// A text as one word of an Exec line, whatever it holds: within double quotes, ", `, $ and \ are escaped. A literal
/// "%" is written "%%", which the desktop reads after the quotes.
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

/// Quoted only when a shell would read one of its characters: the xdg tools of plain window managers take the first
/// blank-separated word of Exec as the program, quotes and all.
std::string ExecWord(std::string_view text) {
    const bool plain = !text.empty() && std::ranges::all_of(text, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80 ||
               Contains("/._-+,:@%=", std::string_view(&c, 1));
    });
    return plain ? ReplaceAll(text, "%", "%%") : QuoteArgument(text);
}

/// GLib checks the first word of Exec before it turns "%%" into "%", so it refuses a program whose path holds a "%".
/// Such a program is started by env, from its own folder, so that no "=" in the path reads as a variable to set.
std::string ExecLine(const Verb& verb, const Path& program) {
    const std::string arguments = std::string(" ") + verb.Argument;
    if (!Contains(program.native(), "%"))
        return ExecWord(program.native()) + arguments;
    return "env -C " + ExecWord(program.parent_path().native()) + " " + ExecWord("./" + program.filename().native()) +
           arguments;
}

/// What earlier versions wrote, which GLib refuses for a program folder with a "%".
std::string EarlierExecLine(const Verb& verb, const Path& program) {
    return QuoteArgument(program.native()) + " " + verb.Argument;
}

std::string DesktopEntry(const Verb& verb, const Path& program, const std::string& execLine) {
    return Join({"[Desktop Entry]", "Type=Application", std::string("Name=") + verb.Name,
                 "Icon=" + EscapeValue((program.parent_path() / "varnel.svg").native()),
                 "TryExec=" + EscapeValue(program.native()), "Exec=" + EscapeValue(execLine),
                 "MimeType=" + Join(verb.Types, ";") + ";", "NoDisplay=true", ""},
                "\n");
}

struct OwnFile {
    Path Location;
    std::string Content;
    std::string EarlierContent = {}; ///< as an earlier version wrote it, which is ours as well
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
        files.push_back({EntryFolder() / verb.EntryFile,
                         DesktopEntry(verb, target.Program, ExecLine(verb, target.Program)),
                         DesktopEntry(verb, target.Program, EarlierExecLine(verb, target.Program))});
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
        if (!content || (*content != file.Content && (file.EarlierContent.empty() || *content != file.EarlierContent)))
            continue;
        if (const Status removed = RemoveFile(file.Location); !removed)
            return Failure{"Could not remove " + file.Location.string() + ": " + removed.Reason()};
    }
    return {};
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

/// A desktop entry is UTF-8 text, which GLib checks value by value: an Exec line that is not is taken as missing, so
/// the entry would be the default and yet start nothing.
Status RequireUtf8Folder(const Path& program) {
    if (IsUtf8(program.native()))
        return {};
    return Failure{"The files cannot be associated with the program in the folder " +
                   Quoted(EscapeNonUtf8(program.parent_path().native())) +
                   ": the folder's name is not valid UTF-8, and the desktop's entries must be. Move the program "
                   "folder to one whose name is UTF-8 text, then associate the files again."};
}

Status RequireUserFolders() {
    if (UserDataHome().empty() || UserConfigHome().empty())
        return Failure{"The user's home folder is unknown."};
    return {};
}

/// A value of a desktop entry's own group as it stands in the file: unlike INI values, keys match in their case only
/// and quotes belong to the value. The escapes of strings are undone. As GLib reads it, a value that is not UTF-8 is
/// missing.
std::optional<std::string> EntryValue(std::string_view entry, std::string_view key) {
    bool inGroup = false;
    for (const std::string_view line : SplitLines(entry)) {
        if (line.starts_with('['))
            inGroup = line == "[Desktop Entry]";
        else if (const std::size_t equals = line.find('=');
                 inGroup && equals != std::string_view::npos && Trim(line.substr(0, equals)) == key) {
            const std::string_view value = Trim(line.substr(equals + 1));
            if (!IsUtf8(value))
                return std::nullopt;
            std::string text;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const char next = i + 1 < value.size() ? value[i + 1] : '\0';
                const std::size_t escape = std::string_view("s\\ntr").find(next);
                if (value[i] == '\\' && next != '\0' && escape != std::string_view::npos) {
                    text += " \\\n\t\r"[escape];
                    ++i;
                } else
                    text += value[i];
            }
            return text;
        }
    }
    return std::nullopt;
}

/// The words of an Exec line as GLib splits them, field codes untouched: as in a POSIX shell, blanks separate words,
/// single quotes keep all, and a backslash escapes any character outside quotes and only ", `, $ and \ within double
/// quotes. Nothing when a quote is left open.
std::optional<std::vector<std::string>> ExecWords(std::string_view line) {
    enum class Quote { None, Single, Double };
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // an empty pair of quotes makes a word too
    bool escaped = false; // the character before was a backslash that escapes
    Quote quote = Quote::None;
    for (const char c : line) {
        if (escaped) {
            escaped = false;
            if (quote == Quote::Double && !Contains("\"`$\\\n", std::string_view(&c, 1)))
                word += '\\'; // within double quotes, only these are escaped
            if (c != '\n')    // else a continued line
                word += c;
        } else if (quote == Quote::Single) {
            if (c == '\'')
                quote = Quote::None;
            else
                word += c;
        } else if (quote == Quote::Double) {
            if (c == '"')
                quote = Quote::None;
            else if (c == '\\')
                escaped = true;
            else
                word += c;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (std::exchange(inWord, false))
                words.push_back(std::exchange(word, {}));
        } else {
            inWord = true;
            if (c == '\\')
                escaped = true;
            else if (c == '\'')
                quote = Quote::Single;
            else if (c == '"')
                quote = Quote::Double;
            else
                word += c;
        }
    }
    if (quote != Quote::None)
        return std::nullopt;
    if (escaped) // a backslash at the end stands for itself
        word += '\\';
    if (inWord)
        words.push_back(word);
    return words;
}

/// The file of a desktop entry: its id names it, a "-" also standing for a sub-folder of "applications".
Path FindEntryFile(const Path& folder, std::string_view id) {
    if (FileExists(folder / id))
        return folder / id;
    std::error_code ignored;
    for (std::size_t dash = id.find('-'); dash != std::string_view::npos; dash = id.find('-', dash + 1))
        if (std::filesystem::is_directory(folder / id.substr(0, dash), ignored))
            if (Path file = FindEntryFile(folder / id.substr(0, dash), id.substr(dash + 1)); !file.empty())
                return file;
    return {};
}

/// The program that a desktop entry starts, provided that the entry loads as GLib loads it: an application whose
/// TryExec and whose first word of Exec are programs that exist. That is TryExec where it is given, since Exec may
/// start the program through another one. Empty otherwise.
Path ProgramOfEntry(std::string_view id) {
    for (const Path& folder : DataSearchPath()) {
        const Path file = FindEntryFile(folder / "applications", id);
        if (file.empty())
            continue;
        const auto entry = ReadFileBytes(file);
        if (!entry || EntryValue(*entry, "Type") != "Application" || EntryValue(*entry, "Hidden") == "true")
            return {};
        const std::string tryExec = EntryValue(*entry, "TryExec").value_or("");
        const Path program = FindProgram(tryExec);
        const auto words = ExecWords(EntryValue(*entry, "Exec").value_or(""));
        if ((!tryExec.empty() && program.empty()) || !words || words->empty() || FindProgram(words->front()).empty())
            return {};
        return tryExec.empty() ? FindProgram(words->front()) : program;
    }
    return {};
}

std::string_view FirstLine(std::string_view text) {
    return Trim(text.substr(0, text.find('\n')), "\r");
}

/// The desktop entry that opens documents of the type, as GLib's tool resolves it, or where that is missing the xdg
/// tools. They are asked each time: the answer follows every file that they read, which a cache would have to watch.
std::string DefaultEntry(const char* mimeType) {
    if (const Path gio = FindProgram("gio"); !gio.empty())
        if (const auto answer = ProgramOutput(gio, {"mime", mimeType})) {
            // "Default application for 'type': id", or "No default applications for 'type'"
            const std::string_view first = FirstLine(*answer);
            const std::size_t colon = first.rfind(": ");
            return first.starts_with("Default application") && colon != std::string_view::npos
                       ? std::string(Trim(first.substr(colon + 2)))
                       : std::string();
        }
    if (const Path xdgMime = FindProgram("xdg-mime"); !xdgMime.empty())
        if (const auto answer = ProgramOutput(xdgMime, {"query", "default", mimeType}))
            return std::string(Trim(FirstLine(*answer)));
    return {};
}

} // namespace

Status RegisterAssociations(const AssociationTarget& target) {
    Status status = RequireUserFolders();
    if (status)
        status = RequireUtf8Folder(target.Program);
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

Path DefaultOpenProgram(DocumentType type) {
    const std::string entry = DefaultEntry(type == DocumentType::Input ? InputType : OutputType);
    return entry.empty() ? Path() : ProgramOfEntry(entry);
}

} // namespace varnel
