#pragma once

#include "common/platform/files.h"

// How Librarian tells the main program that it has rebuilt the database: a marker file in the Data folder.

namespace varnel {

/// Signalling twice is the same as once.
Status SignalDatabaseChanged(const Path& dataFolder);
bool IsDatabaseChanged(const Path& dataFolder);
/// Whether a change was signalled; the signal is gone afterwards.
bool TakeDatabaseChanged(const Path& dataFolder);

} // namespace varnel
