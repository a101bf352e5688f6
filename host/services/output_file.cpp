// Output files: write aside and replace for regular files, directly for
// devices, through symbolic links to the files they name.
#include "host/output_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/file_errors.h"
#include "host/files.h"

namespace {

constexpr int kMaxLinkHops = 40;   // as the kernel's own limit on a path's links
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool InProcessFileSystem(const std::string& folder) {
    struct statfs info;
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// Follows the symbolic links the path's last component goes through; a
// relative link is relative to the link's own folder. A link of /proc (where
// /dev/stdout and /dev/fd/N lead) names an open file, not a path: the path
// stops there and *opened says so.
int16_t FollowLinks(std::string* path, bool* opened) {
    *opened = false;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        if (InProcessFileSystem(ParentOf(*path))) {
            *opened = true;
            return 0;
        }
        std::string link(static_cast<size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(path->c_str(), link.data(), link.size());
        if (length < 0) return FileErrorOfErrno(errno);
        if (length == 0) return kBadNameError;
        link.resize(static_cast<size_t>(length));
        *path = link.front() == '/' ? link : ParentOf(*path) + "/" + link;
    }
    return FileErrorOfErrno(ELOOP);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// An open file named through /proc: one of this process's own descriptors
// is written through a copy of it (so a redirected standard output keeps its
// position and append mode); any other is opened and written directly.
int16_t OpenProcessFile(const std::string& path, int* fd) {
    const std::string number = NameOf(path);
    char* end = nullptr;
    const long descriptor = std::strtol(number.c_str(), &end, 10);
    const bool own = !number.empty() && *end == '\0' && descriptor >= 0 && descriptor <= INT_MAX &&
                     SameFile(ParentOf(path), "/proc/self/fd");
    if (own) {
        const int flags = ::fcntl(static_cast<int>(descriptor), F_GETFL);
        if (flags < 0) return FileErrorOfErrno(errno);
        if ((flags & O_ACCMODE) == O_RDONLY) return kFileLockedError;   // open for reading only
        *fd = ::fcntl(static_cast<int>(descriptor), F_DUPFD_CLOEXEC, 0);
    } else {
        *fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    return *fd < 0 ? FileErrorOfErrno(errno) : 0;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// A temporary whose save is still running holds a lock on it; one that
// nobody locks was left by a save that died, and goes.
bool RemoveIfStale(int folder, const std::string& temporary) {
    const int old = ::openat(folder, temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (old < 0) return errno == ENOENT;
    struct stat info;
    const bool stale = ::fstat(old, &info) == 0 && S_ISREG(info.st_mode) && ::flock(old, LOCK_EX | LOCK_NB) == 0;
    if (stale) ::unlinkat(folder, temporary.c_str(), 0);
    ::close(old);
    return stale;
}

int16_t CreateTemporary(int folder, const std::string& temporary, int* fd) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int made = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made >= 0) {
            ::flock(made, LOCK_EX | LOCK_NB);
            *fd = made;
            return 0;
        }
        if (errno != EEXIST) return FileErrorOfErrno(errno);
        if (!RemoveIfStale(folder, temporary)) return kFileBusyError;
    }
    return kFileBusyError;
}

// The new file takes the old one's owner (where allowed) before its mode,
// since a change of owner clears the set-id bits.
void TakeOverOwnerAndMode(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not allowed: the saved file belongs to whoever saved it.
        }
    }
    ::fchmod(fd, old.st_mode & 07777);
}

// A read-only file refuses the save even when the process could write it.
int16_t CheckWritable(int folder, const std::string& name, const struct stat& info) {
    if ((info.st_mode & kAnyWriteBit) == 0) return kFileLockedError;
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS) return kVolumeLockedError;
        if (errno == EACCES || errno == EPERM) return kFileLockedError;
    }
    return 0;
}

void SyncFolder(int folder) {
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return;
    ::fsync(readable);
    ::close(readable);
}

}  // namespace

bool IsWrittenDirectly(const std::string& path) {
    std::string target = path;
    bool openedFile = false;
    if (FollowLinks(&target, &openedFile) != 0) return false;
    struct stat info;
    return openedFile || (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode));
}

std::string TemporaryNameFor(const std::string& name) {
    uint64_t hash = kFnvOffset;
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * kFnvPrime;
    char text[32];
    std::snprintf(text, sizeof text, ".~%016llx.vtsave", static_cast<unsigned long long>(hash));
    return text;
}

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        Discard();
        kind_ = std::exchange(other.kind_, Kind::kNone);
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
        temporary_ = std::move(other.temporary_);
    }
    return *this;
}

OutputFile::~OutputFile() { Discard(); }

int16_t OutputFile::Open(const std::string& path, FifoReader fifo) {
    Discard();
    if (path.empty() || path.back() == '/') return kNotAFileError;
    std::string target = path;
    bool openedFile = false;
    if (const int16_t error = FollowLinks(&target, &openedFile)) return error;
    if (openedFile) {
        const int16_t error = OpenProcessFile(target, &fd_);
        if (error == 0) kind_ = Kind::kDirect;
        return error;
    }
    name_ = NameOf(target);
    folder_ = ::open(ParentOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return FileErrorOfErrno(errno);
    struct stat info;
    const bool exists = ::fstatat(folder_, name_.c_str(), &info, 0) == 0;
    if (!exists && errno != ENOENT) {
        const int16_t error = FileErrorOfErrno(errno);
        CloseFolder();
        return error;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        CloseFolder();
        return kNotAFileError;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        const bool noWait = fifo == FifoReader::kRequired && S_ISFIFO(info.st_mode);
        fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (noWait ? O_NONBLOCK : 0));
        const int16_t error = fd_ < 0 ? (errno == ENXIO ? kFileBusyError : FileErrorOfErrno(errno)) : 0;
        // With a reader there, writes wait for it as usual.
        if (fd_ >= 0 && noWait) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        CloseFolder();
        if (error == 0) kind_ = Kind::kDirect;
        return error;
    }
    if (exists) {
        if (const int16_t error = CheckWritable(folder_, name_, info)) {
            CloseFolder();
            return error;
        }
    }
    temporary_ = TemporaryNameFor(name_);
    if (const int16_t error = CreateTemporary(folder_, temporary_, &fd_)) {
        CloseFolder();
        return error;
    }
    if (exists) TakeOverOwnerAndMode(fd_, info);
    else ::fchmod(fd_, NewFileMode());
    kind_ = Kind::kAside;
    return 0;
}

int16_t OutputFile::Commit() {
    if (kind_ == Kind::kNone) return kFileNotOpenError;
    int16_t result = 0;
    if (kind_ == Kind::kAside && ::fsync(fd_) != 0) result = FileErrorOfErrno(errno);
    if (::close(fd_) != 0 && result == 0) result = FileErrorOfErrno(errno);
    fd_ = -1;
    if (kind_ == Kind::kAside) {
        if (result == 0 && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0)
            result = FileErrorOfErrno(errno);
        if (result != 0) ::unlinkat(folder_, temporary_.c_str(), 0);
        else SyncFolder(folder_);
    }
    CloseFolder();
    kind_ = Kind::kNone;
    return result;
}

void OutputFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (kind_ == Kind::kAside) ::unlinkat(folder_, temporary_.c_str(), 0);
    CloseFolder();
    kind_ = Kind::kNone;
}

void OutputFile::CloseFolder() {
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}
