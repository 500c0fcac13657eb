#include "common/platform/folders.h"

#include "common/text/strings.h"

#include <cstdlib>

#include <dlfcn.h>

namespace varnel {
namespace {

/// The XDG rules ignore a relative path in these variables.
Path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable); // NOLINT(concurrency-mt-unsafe): no thread sets a variable meanwhile
    return value != nullptr && value[0] == '/' ? Path(value) : Path();
}

Path Below(const Path& folder, std::string_view name) {
    return folder.empty() ? Path() : folder / name;
}

Path XdgFolder(const char* variable, std::string_view belowHome) {
    const Path given = FolderFromEnvironment(variable);
    return given.empty() ? Below(FolderFromEnvironment("HOME"), belowHome) : given;
}

std::vector<Path> SearchPath(const Path& userFolder, const char* variable, std::string_view standard) {
    const std::string given = FolderFromEnvironment(variable);
    std::vector<Path> folders{userFolder};
    for (const std::string_view folder : Split(given.empty() ? standard : given, ":"))
        folders.emplace_back(folder);
    std::erase_if(folders, [](const Path& folder) { return !folder.is_absolute(); });
    return folders;
}

} // namespace

Folders Folders::OfThisProgram() {
    std::error_code ignored;
    return At(std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path(), Below(UserDataHome(), "VARNEL"));
}

Folders Folders::At(const Path& programFolder, const Path& userFolder) {
    return {programFolder, userFolder, Below(userFolder, "Data"), Below(userFolder, "Input"),
            Below(userFolder, "Output")};
}

Path FolderOfLibraryHolding(const void* address) {
    Dl_info library{};
    return dladdr(address, &library) != 0 ? Path(library.dli_fname).parent_path() : Path();
}

Path UserDataHome() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

Path UserConfigHome() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::vector<Path> DataSearchPath() {
    return SearchPath(UserDataHome(), "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<Path> ConfigSearchPath() {
    return SearchPath(UserConfigHome(), "XDG_CONFIG_DIRS", "/etc/xdg");
}

Status CreateUserFolders(const Folders& folders) {
    if (folders.UserFolder.empty())
        return Failure{"The folder for your files is unknown: neither XDG_DATA_HOME nor HOME is set."};
    for (const Path& folder : {folders.DataFolder, folders.InputFolder, folders.OutputFolder}) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return Failure{"Could not create the folder " + folder.string() + ": " + error.message() + "."};
    }
    return {};
}

} // namespace varnel
