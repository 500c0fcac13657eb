#include "installer/sweeper/user_folder_tree.h"

#include "common/platform/folders.h"
#include "common/text/strings.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace varnel {
namespace {

namespace fs = std::filesystem;

/// The settings, the database, and the settings of Qt's own dialogs.
constexpr std::array<std::string_view, 8> OwnFileNames{"varnel.ini",  "compon.dat",  "equilib.dat", "lit_ref.dat",
                                                       "model_5.dat", "model_6.dat", "model_7.dat", "qtproject.conf"};

/// The marker by which Librarian tells the main program that it rebuilt the database. The suite makes it in the Data
/// folder only; a file of that name elsewhere is the user's.
constexpr std::string_view ChangedMarkerName = "changed";

bool IsOwnFile(const Path& file, const Path& dataFolder) {
    const std::string name = ToLower(file.filename().native());
    return std::ranges::count(OwnFileNames, name) > 0 ||
           (name == ChangedMarkerName && file.parent_path() == dataFolder);
}

/// What the path itself is: a link does not count as what it points to.
bool Is(fs::file_type type, const Path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == type;
}

std::vector<Path> VisibleEntries(const Path& folder, fs::file_type type) {
    std::vector<Path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (!entry->path().filename().native().starts_with('.') && Is(type, entry->path()))
            entries.push_back(entry->path());
    std::ranges::sort(entries, {}, [](const Path& path) { return ToLower(path.native()); });
    return entries;
}

} // namespace

UserFolderTree::UserFolderTree(Path base) : base_(std::move(base)) {
    if (Is(fs::file_type::directory, base_))
        CollectFolders(base_);
}

std::vector<SweptFile> UserFolderTree::ListUserFiles() const {
    std::vector<SweptFile> files;
    for (const Path& folder : folders_)
        if (IsReachedWithoutLinks(folder))
            for (const Path& file : VisibleEntries(folder, fs::file_type::regular))
                files.push_back({file, IsOwnFile(file, Folders::At({}, base_).DataFolder)});
    return files;
}

void UserFolderTree::Delete(const std::vector<SweptFile>& files) const {
    std::error_code ignored;
    for (const SweptFile& file : files)
        if (IsReachedWithoutLinks(file.Location.parent_path()) && Is(fs::file_type::regular, file.Location))
            fs::remove(file.Location, ignored);
    for (const Path& folder : folders_ | std::views::reverse)
        if (IsReachedWithoutLinks(folder))
            fs::remove(folder, ignored);
}

void UserFolderTree::CollectFolders(const Path& folder) {
    folders_.push_back(folder);
    for (const Path& below : VisibleEntries(folder, fs::file_type::directory))
        CollectFolders(below);
}

// The window may stand open for long, and meanwhile a link can take the place of a folder.
bool UserFolderTree::IsReachedWithoutLinks(const Path& folder) const {
    return folder.has_relative_path() && Is(fs::file_type::directory, folder) &&
           (folder == base_ || IsReachedWithoutLinks(folder.parent_path()));
}

} // namespace varnel
