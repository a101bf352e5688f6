// Open host files: reading, and writing through a file beside the target
// that replaces it only when the whole save succeeded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "host/files.h"
#include "services/file_table.h"

namespace {

// Gives callers small file numbers, 0 to 63, that stand for slots in one shared table of
// descriptors. OpenFile fills a slot, the read, write, position and length calls look it up
// through FileOf, and CloseFile or AbandonOpenFiles ends it through Finish. A file open for
// writing is really a temporary one, so the target keeps its old content until Finish renames the
// new file over it. The table's mutex is held for the whole of each operation, disk work included,
// so operations on different files also wait for one another.
constexpr size_t kMaxOpenFiles = 64;

enum class Access { kRead, kWrite };

struct OpenedFile {
    bool used = false;
    FileRef ref = 0;
    int fd = -1;
    Access access = Access::kRead;
    std::string target;      // writing: the file that the save replaces
    std::string temporary;   // writing: where the bytes go until then
    int16_t writeError = 0;  // the first failure of a write, dooming the save
    // Slots are reused, so their index says nothing about age; this rising number tells CloseFile
    // which opening is the latest.
    uint64_t openOrder = 0;
};

struct OpenFiles {
    std::mutex mutex;
    std::vector<OpenedFile> files = std::vector<OpenedFile>(kMaxOpenFiles);
    uint64_t opened = 0;
    int64_t writesBeforeFailure = -1;   // < 0: writes do not fail on purpose
};

OpenFiles& Files() {
    static OpenFiles* files = new OpenFiles;   // outlives every static destructor
    return *files;
}

// Folds the system's error numbers into the host's few codes. A path that is too long counts as
// not found, and anything unlisted becomes a plain I/O error.
int16_t ErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
            return kFileNotFoundError;
        case EACCES:
        case EPERM:
        case EROFS:
            return kPermissionError;
        case EISDIR:
            return kNotAFileError;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDiskFullError;
        case EMFILE:
        case ENFILE:
            return kTooManyFilesError;
        default:
            return kIoError;
    }
}

// Returns null for a negative, too large or unused number. The caller must hold the mutex for as
// long as it uses the pointer.
OpenedFile* FileOf(OpenFiles& files, int16_t number) {
    if (number < 0 || static_cast<size_t>(number) >= files.files.size()) return nullptr;
    OpenedFile& file = files.files[static_cast<size_t>(number)];
    return file.used ? &file : nullptr;
}

int16_t FreeNumber(const OpenFiles& files) {
    for (size_t i = 0; i < files.files.size(); ++i)
        if (!files.files[i].used) return static_cast<int16_t>(i);
    return -1;
}

int16_t OpenForReading(const std::string& path, int* fd) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) return ErrorOf(errno);
    struct stat info;
    // Opening a directory read-only succeeds on POSIX systems, so the kind of file has to be
    // checked after the open.
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(opened);
        return kNotAFileError;
    }
    *fd = opened;
    return 0;
}

// The mask can only be read by setting it, so it is put to 0 and restored at once. With a mask of
// 022 the result is 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Writing goes to a hidden file in the target's folder, so that the final
// rename stays within one file system and is atomic. A symbolic link is
// followed, so the save replaces the file it names and keeps the link.
int16_t OpenForWriting(const std::string& path, int* fd, std::string* target, std::string* temporary) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(path, error);
    // The canonical path exists only for an existing file, so a save to a new name falls back to
    // the path as given.
    if (error) real = path;
    struct stat info;
    mode_t mode = NewFileMode();
    if (::stat(real.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return kNotAFileError;
        // An existing target's permission bits are carried over, because the rename puts a new
        // file in its place. They are applied with fchmod, as mkostemp creates its file open to
        // the owner alone.
        mode = static_cast<mode_t>(info.st_mode & 07777);
    }
    const std::filesystem::path folder = real.parent_path().empty() ? "." : real.parent_path();
    std::string pattern = (folder / ("." + real.filename().string() + ".saving-XXXXXX")).string();
    // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int opened = ::mkostemp(name.data(), O_CLOEXEC);
    if (opened < 0) return ErrorOf(errno);
    ::fchmod(opened, mode);
    *fd = opened;
    *target = real.string();
    *temporary = name.data();
    return 0;
}

// Makes the rename itself durable: the folder's entry is on disk too.
void SyncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Finishes a file: a complete save replaces its target, anything else is
// thrown away. Returns 0 or the reason the target was left alone.
int16_t Finish(OpenedFile& file) {
    int16_t result = 0;
    if (file.access == Access::kWrite) {
        result = file.writeError;
        // The data must reach the disk before the rename; otherwise a crash could leave the
        // target's name on an incomplete file.
        if (result == 0 && ::fsync(file.fd) != 0) result = ErrorOf(errno);
        // The descriptor is closed even after a failure, but an earlier error is the one reported.
        if (::close(file.fd) != 0 && result == 0) result = ErrorOf(errno);
        if (result == 0 && ::rename(file.temporary.c_str(), file.target.c_str()) != 0) result = ErrorOf(errno);
        if (result != 0)
            ::unlink(file.temporary.c_str());
        else
            SyncFolderOf(file.target);
    } else {
        ::close(file.fd);
    }
    // The slot is freed whatever the result, so a failed save cannot be retried by closing again.
    file = OpenedFile{};
    return result;
}

// How many of `count` bytes the failure injection lets through.
int32_t WritableBytes(OpenFiles& files, int32_t count) {
    // A negative budget means the injection is off. Otherwise the budget shrinks with each write:
    // with 10 left, a request for 16 gets 10, and the next one gets 0.
    if (files.writesBeforeFailure < 0) return count;
    const int64_t allowed = files.writesBeforeFailure < count ? files.writesBeforeFailure : count;
    files.writesBeforeFailure -= allowed;
    return static_cast<int32_t>(allowed);
}

}  // namespace

namespace host_files {

void AbandonOpenFiles(FileRef ref) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    for (OpenedFile& file : files.files) {
        if (!file.used || file.ref != ref) continue;
        // Setting an error makes Finish delete the temporary file instead of renaming it. An error
        // already there is kept.
        if (file.access == Access::kWrite && file.writeError == 0) file.writeError = kFileNotOpenError;
        Finish(file);
    }
}

}  // namespace host_files

int16_t OpenFile(FileRef ref, int16_t mode) {
    // The path is fetched before the files mutex is taken, so this call never holds the reference
    // table's lock and this one together.
    const std::optional<std::string> path = host_files::PathOf(ref);
    if (!path) return kBadRefError;
    if (mode != kOpenForReading && mode != kOpenForWriting) return kParameterError;
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    const int16_t number = FreeNumber(files);
    if (number < 0) return kTooManyFilesError;
    // The slot is filled only after the open has succeeded, so a failure leaves it free.
    OpenedFile opened;
    const int16_t error = mode == kOpenForReading
                              ? OpenForReading(*path, &opened.fd)
                              : OpenForWriting(*path, &opened.fd, &opened.target, &opened.temporary);
    if (error != 0) return error;
    opened.used = true;
    opened.ref = ref;
    opened.access = mode == kOpenForReading ? Access::kRead : Access::kWrite;
    opened.openOrder = ++files.opened;
    files.files[static_cast<size_t>(number)] = std::move(opened);
    return number;
}

// One reference may be open several times; each call closes the most recent opening. For a written
// file this is where the save takes effect, so the result has to be checked.
int16_t CloseFile(FileRef ref) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* latest = nullptr;
    for (OpenedFile& file : files.files)
        if (file.used && file.ref == ref && (latest == nullptr || file.openOrder > latest->openOrder)) latest = &file;
    if (latest == nullptr) return kFileNotOpenError;
    return Finish(*latest);
}

int16_t SetFilePosition(int16_t number, int16_t mode, int32_t offset) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* file = FileOf(files, number);
    if (file == nullptr) return kFileNotOpenError;
    int whence;
    switch (mode) {
        case kFromStart: whence = SEEK_SET; break;
        case kFromEnd: whence = SEEK_END; break;
        case kFromCurrent: whence = SEEK_CUR; break;
        default: return kParameterError;
    }
    // The end is found by moving there, so the current position is noted first and put back if the
    // request is refused.
    const off_t current = ::lseek(file->fd, 0, SEEK_CUR);
    const off_t end = ::lseek(file->fd, 0, SEEK_END);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? end : current;
    const off_t wanted = base + offset;
    // Positions must fit in 32 signed bits. In a 100-byte file, offset -30 from the end gives 70,
    // while -120 gives -20 and is refused. A position past the end is allowed.
    if (wanted < 0 || wanted > INT32_MAX) {
        ::lseek(file->fd, current, SEEK_SET);
        return kPositionError;
    }
    if (::lseek(file->fd, wanted, SEEK_SET) < 0) return ErrorOf(errno);
    return 0;
}

// On entry count holds the bytes wanted, on return the bytes read, also after an error.
int16_t ReadFile(int16_t number, int32_t* count, void* buffer) {
    if (count == nullptr) return kParameterError;
    const int32_t wanted = *count;
    *count = 0;
    if (wanted < 0 || (wanted > 0 && buffer == nullptr)) return kParameterError;
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* file = FileOf(files, number);
    if (file == nullptr) return kFileNotOpenError;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (*count < wanted) {
        const ssize_t got = ::read(file->fd, bytes + *count, static_cast<size_t>(wanted - *count));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ErrorOf(errno);
        // With 10 bytes left, a request for 16 delivers 10 and reports the end of file; a request
        // for exactly 10 returns 0.
        if (got == 0) return kEndOfFileError;
        *count += static_cast<int32_t>(got);
    }
    return 0;
}

// Count works as in ReadFile. A failed write may have stored part of the data, and count says how
// much.
int16_t WriteFile(int16_t number, int32_t* count, const void* buffer) {
    if (count == nullptr) return kParameterError;
    const int32_t wanted = *count;
    *count = 0;
    if (wanted < 0 || (wanted > 0 && buffer == nullptr)) return kParameterError;
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* file = FileOf(files, number);
    if (file == nullptr) return kFileNotOpenError;
    if (file->access != Access::kWrite) return kWritePermissionError;
    const int32_t writable = WritableBytes(files, wanted);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int16_t error = 0;
    while (*count < writable) {
        const ssize_t put = ::write(file->fd, bytes + *count, static_cast<size_t>(writable - *count));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = put < 0 ? ErrorOf(errno) : kIoError;
            break;
        }
        *count += static_cast<int32_t>(put);
    }
    // A write cut short by the injection looks like a full disk.
    if (error == 0 && writable < wanted) error = kDiskFullError;
    // The first error sticks, so the save is dropped at closing even if later writes succeed.
    if (error != 0 && file->writeError == 0) file->writeError = error;
    return error;
}

int16_t GetFileLength(int16_t number, int32_t* length) {
    if (length == nullptr) return kParameterError;
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* file = FileOf(files, number);
    if (file == nullptr) return kFileNotOpenError;
    struct stat info;
    if (::fstat(file->fd, &info) != 0) return ErrorOf(errno);
    *length = info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(info.st_size);
    return 0;
}

void FailFileWritesAfter(int32_t bytes) {
    std::lock_guard lock(Files().mutex);
    // A negative count is taken as 0, since a negative value in the field would switch the
    // injection off. The budget is shared by all open files.
    Files().writesBeforeFailure = bytes < 0 ? 0 : bytes;
}

void StopFailingFileWrites() {
    std::lock_guard lock(Files().mutex);
    Files().writesBeforeFailure = -1;
}
