#pragma once

#include "common/text/outcome.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace varnel {

using Path = std::filesystem::path;

/// A file, not a folder, is there.
bool FileExists(const Path& path);
/// One of the suite's own files, whatever the case of its name; `folder / name` when there is none.
Path FindFileIgnoringCase(const Path& folder, std::string_view name);

// The reasons of these functions are the system's ("Permission denied"); the caller names the file.

Outcome<std::string> ReadFileBytes(const Path& path);
/// The file as UTF-8 (see DecodeText).
Outcome<std::string> ReadTextFile(const Path& path);

/// Whether a write waits for the disk. Either way a killed program or a full disk leaves the old file; waiting also
/// covers a power cut, which is worth its cost for whatever cannot be calculated again.
enum class Flush { Wait, Later };

/// Writes under a temporary name beside the file, then renames. A failure leaves the old file as it was.
Status WriteFileSafely(const Path& path, std::string_view bytes, Flush flush = Flush::Wait);
/// Adds to the end in one piece, so that entries of programs that run at the same time do not mix.
Status AppendToFile(const Path& path, std::string_view bytes);
/// Succeeds when the file is gone afterwards.
Status RemoveFile(const Path& path);

/// A file that is complete under a temporary name, for replacing several files only when all could be written.
/// Without a Commit, the temporary file is removed again.
class StagedFile {
public:
    static Outcome<StagedFile> Write(const Path& path, std::string_view bytes, Flush flush = Flush::Wait);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    /// Replaces the file.
    Status Commit();
    /// Takes the name only when nothing has it, also when another program tries at the same moment.
    /// False when the name is taken.
    Outcome<bool> CommitAsNew(const Path& path);

private:
    StagedFile(Path temporary, Path target) : temporary_(std::move(temporary)), target_(std::move(target)) {}

    Path temporary_;
    Path target_;
};

/// Keeps the suite's other programs out of a folder's files for its lifetime, waiting for its turn. It is not
/// re-entrant. Where the folder cannot be locked, the work goes on without.
class FolderLock {
public:
    explicit FolderLock(const Path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor_;
};

/// A fresh folder that only this user can enter, removed with all it holds at the end of the object's life.
class TemporaryFolder {
public:
    static Outcome<TemporaryFolder> Create();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    ~TemporaryFolder();

    const Path& Location() const { return location_; }
    /// Leaves the folder in place.
    Path Release();

private:
    explicit TemporaryFolder(Path location) : location_(std::move(location)) {}

    Path location_;
};

} // namespace varnel
