#pragma once

#include "common/platform/files.h"

#include <vector>

namespace varnel {

struct SweptFile {
    Path Location;
    /// The settings, Qt's settings, a database file or the database's change marker: the suite makes these again.
    bool IsOwn = false;
};

/// The per-user folder and the folders below it, as they were when the object was made. Symbolic links and names that
/// begin with a point are passed over: they are never listed, entered or deleted.
class UserFolderTree {
public:
    /// An empty path, for a user without a home folder, gives an empty tree.
    explicit UserFolderTree(Path base);

    const Path& Base() const { return base_; }
    /// The ordinary files that the folders hold now, each folder before those below it.
    std::vector<SweptFile> ListUserFiles() const;
    /// Deletes listed files, then every folder that is empty. What cannot be deleted stays.
    void Delete(const std::vector<SweptFile>& files) const;

private:
    void CollectFolders(const Path& folder);
    bool IsReachedWithoutLinks(const Path& folder) const;

    Path base_;
    std::vector<Path> folders_;
};

} // namespace varnel
