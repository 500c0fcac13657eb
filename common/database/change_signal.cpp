#include "common/database/change_signal.h"

namespace varnel {
namespace {

Path MarkerFile(const Path& dataFolder) {
    return dataFolder / "Changed";
}

} // namespace

Status SignalDatabaseChanged(const Path& dataFolder) {
    const Path marker = MarkerFile(dataFolder);
    if (const Status written = WriteFileSafely(marker, "", Flush::Later); !written)
        return Failure{"Could not write " + marker.string() + ": " + written.Reason()};
    return {};
}

bool IsDatabaseChanged(const Path& dataFolder) {
    return FileExists(MarkerFile(dataFolder));
}

bool TakeDatabaseChanged(const Path& dataFolder) {
    if (!IsDatabaseChanged(dataFolder))
        return false;
    static_cast<void>(RemoveFile(MarkerFile(dataFolder))); // a marker that stays costs only a needless reload
    return true;
}

} // namespace varnel
