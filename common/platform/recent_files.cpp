#include "common/platform/recent_files.h"

#include "common/platform/clock.h"
#include "common/platform/setting_keys.h"

namespace varnel {
namespace {

constexpr std::size_t Capacity = 9;

/// An entry is "folder/,name,stamp". Folder and name may hold commas, but a name holds no slash and a stamp no comma.
/// A folder that was typed in without its last slash ends at the first comma.
std::optional<RecentFile> ParseEntry(const std::string& value) {
    const std::size_t slash = value.rfind("/,");
    const std::size_t folderEnd = slash == std::string::npos ? value.find(',') : slash + 1;
    const std::size_t nameEnd = value.rfind(',');
    if (folderEnd == std::string::npos || nameEnd <= folderEnd + 1)
        return std::nullopt;
    const std::size_t nameStart = folderEnd + 1;
    return RecentFile{Path(value.substr(0, folderEnd)) / value.substr(nameStart, nameEnd - nameStart),
                      value.substr(nameEnd + 1)};
}

std::string EntryText(const RecentFile& entry) {
    return (entry.File.parent_path() / "").string() + "," + entry.File.filename().string() + "," + entry.Stamp;
}

} // namespace

RecentFiles::RecentFiles(Kind kind, const SettingValues& settings) : kind_(kind) {
    if (!IsRemembered(settings))
        return;
    // An entry emptied by hand or by another program leaves a gap, which the later entries close up.
    for (std::size_t i = 0; i < Capacity; ++i)
        if (const auto entry = ParseEntry(settings.Bytes({"Options", KeyName(i), ""})))
            entries_.push_back(*entry);
}

void RecentFiles::Add(const Path& file, const SettingValues& settings) {
    std::error_code error;
    const Path absolute = std::filesystem::absolute(file, error).lexically_normal();
    if (error || !IsRemembered(settings))
        return;
    std::erase_if(entries_, [&](const RecentFile& entry) { return entry.File == absolute; });
    entries_.insert(entries_.begin(), {absolute, FormatLocalTime("%Y%m%d%H%M%S")});
    if (entries_.size() > Capacity)
        entries_.pop_back();
}

void RecentFiles::Prune() {
    std::erase_if(entries_, [](const RecentFile& entry) { return !FileExists(entry.File); });
}

void RecentFiles::Store(SettingValues& settings) const {
    for (std::size_t i = 0; i < Capacity && IsRemembered(settings); ++i)
        settings.SetText({"Options", KeyName(i), ""}, i < entries_.size() ? EntryText(entries_[i]) : ",,");
}

bool RecentFiles::IsRemembered(const SettingValues& settings) const {
    return settings.IsOn(kind_ == Kind::Input ? keys::RememberInputFiles : keys::RememberOutputFiles);
}

std::string RecentFiles::KeyName(std::size_t position) const {
    return (kind_ == Kind::Input ? "RIF" : "ROF") + std::to_string(position + 1);
}

} // namespace varnel
