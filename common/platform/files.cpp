#include "common/platform/files.h"

#include "common/text/strings.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel {
namespace {

namespace fs = std::filesystem;

Failure SystemFailure(int code = errno) {
    return {std::generic_category().message(code)};
}

class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number_ >= 0)
            close(number_);
    }

    int Number() const { return number_; }

    /// Writes everything and closes: some file systems report a full disk only then.
    Status WriteAndClose(std::string_view bytes, Flush flush) {
        // Past a limit on the size of files, the write must fail: by default the system ends the program instead.
        static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
        while (!bytes.empty()) {
            const ssize_t written = write(number_, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR)
                return SystemFailure();
            bytes.remove_prefix(std::max<ssize_t>(written, 0));
        }
        if ((flush == Flush::Wait && fsync(number_) != 0) || close(std::exchange(number_, -1)) != 0)
            return SystemFailure();
        return {};
    }

private:
    int number_;
};

/// Saving through a symbolic link changes the file that it names, not the link.
Path FollowLink(const Path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const Path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

/// Creates a file beside `target` under a name that nothing has. The umask decides its permissions.
int CreateBeside(const Path& target, Path& created) {
    while (true) {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        created = target.parent_path() / (".varnel-" + std::to_string(getpid()) + "-" + std::to_string(tick) + ".tmp");
        const int number = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (number >= 0 || errno != EEXIST)
            return number;
    }
}

} // namespace

bool FileExists(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

Path FindFileIgnoringCase(const Path& folder, std::string_view name) {
    Path exact = folder / name;
    std::error_code error;
    if (fs::exists(exact, error))
        return exact;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (EqualsIgnoringCase(entry->path().filename().native(), name))
            return entry->path();
    return exact;
}

Outcome<std::string> ReadFileBytes(const Path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Number() < 0 || fstat(file.Number(), &info) != 0)
        return SystemFailure();
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? SystemFailure(EISDIR) : Failure{"Not an ordinary file"};
    constexpr off_t largestFile = off_t{1} << 30;
    if (info.st_size > largestFile)
        return SystemFailure(EFBIG);

    std::string bytes;
    bytes.reserve(info.st_size);
    std::array<char, 1 << 16> block; // NOLINT(cppcoreguidelines-pro-type-member-init): filled by read
    while (const ssize_t count = read(file.Number(), block.data(), block.size())) {
        if (count < 0 && errno != EINTR)
            return SystemFailure();
        bytes.append(block.data(), std::max<ssize_t>(count, 0));
    }
    return bytes;
}

Outcome<std::string> ReadTextFile(const Path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return bytes;
    return DecodeText(std::move(*bytes));
}

Status WriteFileSafely(const Path& path, std::string_view bytes, Flush flush) {
    auto staged = StagedFile::Write(path, bytes, flush);
    if (!staged)
        return staged.Error();
    return staged->Commit();
}

Status AppendToFile(const Path& path, std::string_view bytes) {
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (file.Number() < 0)
        return SystemFailure();
    return file.WriteAndClose(bytes, Flush::Later);
}

Status RemoveFile(const Path& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return SystemFailure();
    return {};
}

Outcome<StagedFile> StagedFile::Write(const Path& path, std::string_view bytes, Flush flush) {
    const Path target = FollowLink(path);
    struct stat old {};
    const bool replaces = stat(target.c_str(), &old) == 0;
    // A rename would replace a device or a write-protected file without asking.
    if (replaces && !S_ISREG(old.st_mode))
        return S_ISDIR(old.st_mode) ? SystemFailure(EISDIR) : Failure{"Not an ordinary file"};
    if (replaces && access(target.c_str(), W_OK) != 0)
        return SystemFailure();

    Path temporary;
    Descriptor file(CreateBeside(target, temporary));
    if (file.Number() < 0)
        return SystemFailure();
    StagedFile staged(temporary, target);
    if (replaces)
        fchmod(file.Number(), old.st_mode & 0777);
    if (const Status written = file.WriteAndClose(bytes, flush); !written)
        return Failure{written.Reason()};
    return staged;
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : temporary_(std::exchange(other.temporary_, {})), target_(std::move(other.target_)) {}

StagedFile::~StagedFile() {
    if (!temporary_.empty())
        unlink(temporary_.c_str());
}

Status StagedFile::Commit() {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        return SystemFailure();
    temporary_.clear();
    return {};
}

Outcome<bool> StagedFile::CommitAsNew(const Path& path) {
    if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        temporary_.clear();
        return true;
    }
    // Network file systems lack that flag, but refuse a second name that is taken just as well.
    if ((errno == EINVAL || errno == ENOSYS) && link(temporary_.c_str(), path.c_str()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    return SystemFailure();
}

FolderLock::FolderLock(const Path& folder) : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (descriptor_ >= 0 && flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

Outcome<TemporaryFolder> TemporaryFolder::Create() {
    std::error_code error;
    std::string name = fs::temp_directory_path(error) / "varnel-XXXXXX";
    if (error)
        return Failure{error.message()};
    if (mkdtemp(name.data()) == nullptr)
        return SystemFailure();
    return TemporaryFolder(name);
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : location_(other.Release()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!location_.empty())
        fs::remove_all(location_, ignored);
}

Path TemporaryFolder::Release() {
    return std::exchange(location_, {});
}

} // namespace varnel
