#pragma once

#include "common/platform/settings.h"

#include <vector>

namespace varnel {

struct RecentFile {
    Path File;
    std::string Stamp; ///< time of last use, yyyyMMddhhmmss
};

/// The nine input or output files that were used last, newest first.
class RecentFiles {
public:
    enum class Kind { Input, Output };

    /// The stored list; empty while the list is not to be remembered.
    RecentFiles(Kind kind, const SettingValues& settings);

    /// Puts a file on top, unless the list is not to be remembered.
    void Add(const Path& file, const SettingValues& settings);
    /// Drops the files that no longer exist.
    void Prune();
    /// Writes all nine keys, unless the list is not to be remembered.
    void Store(SettingValues& settings) const;

    const std::vector<RecentFile>& Entries() const { return entries_; }

private:
    bool IsRemembered(const SettingValues& settings) const;
    std::string KeyName(std::size_t position) const;

    Kind kind_;
    std::vector<RecentFile> entries_;
};

} // namespace varnel
