// Open host files: reading, and writing through an OutputFile, which
// replaces its target only when the whole save succeeded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>
#include <mutex>
#include <vector>

#include "host/file_errors.h"
#include "host/files.h"
#include "host/output_file.h"
#include "services/file_table.h"

namespace {

// Keeps a fixed table of open files and does the reading, writing and seeking on them. OpenFile
// turns a file reference into a number, the index of a table slot, which the read, write, position
// and length calls take; CloseFile takes the reference again. Bytes written go to an OutputFile,
// and the first failed write is remembered in the slot. At the close, Finish commits or discards
// the output accordingly and keeps the result for LastFileWriteResult. One mutex guards the table,
// the kept results and the failure injection.
constexpr size_t kMaxOpenFiles = 64;

enum class Access { kRead, kWrite };

// One slot of the table. A default-made value is a free slot, which is how Finish releases one.
struct OpenedFile {
    bool used = false;
    FileRef ref = 0;
    // Owned by the slot when reading, and closed by Finish. When writing it is borrowed from
    // `output`, so Finish leaves it alone.
    int fd = -1;
    Access access = Access::kRead;
    OutputFile output;       // writing: replaces its target at the close
    int16_t writeError = 0;  // the first failure of a write, dooming the save
    // Slots are reused, so the index does not tell which file was opened last; this rising number
    // does.
    uint64_t openOrder = 0;
};

struct OpenFiles {
    std::mutex mutex;
    // Sized once and not grown, so a pointer to a slot stays valid while the mutex is held.
    std::vector<OpenedFile> files = std::vector<OpenedFile>(kMaxOpenFiles);
    uint64_t opened = 0;
    int64_t writesBeforeFailure = -1;   // < 0: writes do not fail on purpose
    void (*atInjectedFailure)() = nullptr;   // run once when the injected failure strikes
    std::map<FileRef, int16_t> lastWrites;   // absent: none finished since forgotten
};

OpenFiles& Files() {
    static OpenFiles* files = new OpenFiles;   // outlives every static destructor
    return *files;
}

// Null for a number out of range or a free slot. The caller must hold the mutex. A closed file's
// number goes to a later opening, so a number kept past the close can reach another file.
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

// Only regular files are read; a FIFO is opened without waiting for its
// writer (which may never come) and then refused like any other non-file.
int16_t OpenForReading(const std::string& path, int* fd) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (opened < 0) return FileErrorOfErrno(errno);
    struct stat info;
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(opened);
        return kNotAFileError;
    }
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    *fd = opened;
    return 0;
}

// Finishes a file: a complete save replaces its target, anything else is
// thrown away. Returns 0 or the reason the target was left alone, which is
// also kept as the reference's last write result.
int16_t Finish(OpenFiles& files, OpenedFile& file) {
    int16_t result = 0;
    if (file.access == Access::kWrite) {
        result = file.writeError;
        // A single failed write is enough to discard the save, even when later writes succeeded,
        // since the output would have a gap or a missing end.
        if (result == 0) result = file.output.Commit();
        else file.output.Discard();
        files.lastWrites[file.ref] = result;
    } else {
        ::close(file.fd);
    }
    file = OpenedFile{};
    return result;
}

// How many of `count` bytes the failure injection lets through.
int32_t WritableBytes(OpenFiles& files, int32_t count) {
    // With 100 bytes left, a write of 60 passes whole and leaves 40; the next write of 60 gets 40,
    // leaves 0 and strikes. The hook pointer is cleared before the call, so it runs once. It runs
    // with the mutex held and must not call the file functions here, which would lock it again.
    if (files.writesBeforeFailure < 0) return count;
    const int64_t allowed = files.writesBeforeFailure < count ? files.writesBeforeFailure : count;
    files.writesBeforeFailure -= allowed;
    if (allowed < count && files.atInjectedFailure != nullptr) std::exchange(files.atInjectedFailure, nullptr)();
    return static_cast<int32_t>(allowed);
}

}  // namespace

namespace host_files {

void AbandonOpenFiles(FileRef ref) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    for (OpenedFile& file : files.files) {
        if (!file.used || file.ref != ref) continue;
        // Marks an unfinished save as failed, so that Finish discards it instead of replacing the
        // target. An earlier error is kept as the truer reason.
        if (file.access == Access::kWrite && file.writeError == 0) file.writeError = kFileNotOpenError;
        Finish(files, file);
    }
}

}  // namespace host_files

int16_t OpenFile(FileRef ref, int16_t mode) {
    const std::optional<std::string> path = host_files::PathOf(ref);
    if (!path) return kBadRefError;
    if (mode != kOpenForReading && mode != kOpenForWriting) return kParameterError;
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    const int16_t number = FreeNumber(files);
    if (number < 0) return kTooManyFilesError;
    // Filled in aside and moved into the table only after the opening succeeded, so a failure
    // leaves the slot free. The lock is held throughout, so the number found cannot be taken
    // meanwhile.
    OpenedFile opened;
    const int16_t error = mode == kOpenForReading ? OpenForReading(*path, &opened.fd) : opened.output.Open(*path, FifoReader::kRequired);
    if (error != 0) {
        if (mode == kOpenForWriting) files.lastWrites[ref] = error;   // a save that could not start
        return error;
    }
    if (mode == kOpenForWriting) opened.fd = opened.output.Descriptor();
    opened.used = true;
    opened.ref = ref;
    opened.access = mode == kOpenForReading ? Access::kRead : Access::kWrite;
    opened.openOrder = ++files.opened;
    files.files[static_cast<size_t>(number)] = std::move(opened);
    return number;
}

// Closes one file, the latest opened for the reference. If it was opened for reading and then for
// writing, the first call finishes the save and the second closes the reader.
int16_t CloseFile(FileRef ref) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* latest = nullptr;
    for (OpenedFile& file : files.files)
        if (file.used && file.ref == ref && (latest == nullptr || file.openOrder > latest->openOrder)) latest = &file;
    if (latest == nullptr) return kFileNotOpenError;
    return Finish(files, *latest);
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
    // Finding the end moves the position, so the old one is read first and put back when the
    // target is refused. In a file of 100 bytes, kFromEnd with -10 gives 90, while -101 gives -1
    // and is refused. A target past the end is accepted up to INT32_MAX.
    const off_t current = ::lseek(file->fd, 0, SEEK_CUR);
    const off_t end = ::lseek(file->fd, 0, SEEK_END);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? end : current;
    const off_t wanted = base + offset;
    if (wanted < 0 || wanted > INT32_MAX) {
        ::lseek(file->fd, current, SEEK_SET);
        return kPositionError;
    }
    if (::lseek(file->fd, wanted, SEEK_SET) < 0) return FileErrorOfErrno(errno);
    return 0;
}

int16_t ReadFile(int16_t number, int32_t* count, void* buffer) {
    if (count == nullptr) return kParameterError;
    // `count` is the request on entry and the bytes really moved on return. It is zeroed at once,
    // so the early error returns report 0.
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
        if (got < 0) return FileErrorOfErrno(errno);
        // The bytes read so far still count: asking for 100 with 30 left returns this error with
        // `count` at 30.
        if (got == 0) return kEndOfFileError;
        *count += static_cast<int32_t>(got);
    }
    return 0;
}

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
        // A write that moves nothing is taken as an error, as repeating it could loop for ever.
        if (put <= 0) {
            error = put < 0 ? FileErrorOfErrno(errno) : kIoError;
            break;
        }
        *count += static_cast<int32_t>(put);
    }
    // The injected limit cut the request short, which is reported just like a full disk.
    if (error == 0 && writable < wanted) error = kDiskFullError;
    if (error != 0 && file->writeError == 0) file->writeError = error;
    return error;
}

// A longer file is reported as INT32_MAX, the most the result can hold.
int16_t GetFileLength(int16_t number, int32_t* length) {
    if (length == nullptr) return kParameterError;
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    OpenedFile* file = FileOf(files, number);
    if (file == nullptr) return kFileNotOpenError;
    struct stat info;
    if (::fstat(file->fd, &info) != 0) return FileErrorOfErrno(errno);
    *length = info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(info.st_size);
    return 0;
}

void FailFileWritesAfter(int32_t bytes, void (*atFailure)()) {
    std::lock_guard lock(Files().mutex);
    // A negative count becomes 0, failing from the first byte, because a negative value in the
    // state means that injection is off.
    Files().writesBeforeFailure = bytes < 0 ? 0 : bytes;
    Files().atInjectedFailure = atFailure;
}

void StopFailingFileWrites() {
    std::lock_guard lock(Files().mutex);
    Files().writesBeforeFailure = -1;
    Files().atInjectedFailure = nullptr;
}

int16_t LastFileWriteResult(FileRef ref) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    const auto found = files.lastWrites.find(ref);
    return found != files.lastWrites.end() ? found->second : kNoWriteFinished;
}

// A kept result outlives the close, so it has to be dropped before a new save if the old outcome
// must not be taken for the new one.
void ForgetLastFileWrite(FileRef ref) {
    OpenFiles& files = Files();
    std::lock_guard lock(files.mutex);
    files.lastWrites.erase(ref);
}
