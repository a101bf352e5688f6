// Temporary output files and their renaming.
#include "output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// Holds output files under temporary names until all are complete. Open creates and records one,
// Commit closes them all and then renames them, and Discard removes what is still temporary. In
// each record a null stream means already closed and an empty temporary path means already
// renamed, so Discard can run at any stage.
OutputFiles::~OutputFiles() { Discard(); }

FILE* OutputFiles::Open(const std::string& finalPath) {
    std::string temporary = finalPath + ".partial-XXXXXX";
    // mkstemp replaces the X's in place, so the string then holds the real name that is stored
    // below.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    pending_.push_back(Pending{finalPath, temporary, stream});
    return stream;
}

bool OutputFiles::Commit(std::string* error) {
    for (Pending& file : pending_) {
        // Must be read before fclose, after which the stream may not be touched; fclose then
        // reports errors from its last flush.
        const bool written = std::ferror(file.stream) == 0;
        const bool closed = std::fclose(file.stream) == 0;
        file.stream = nullptr;
        if (!written || !closed) {
            *error = "cannot write " + file.finalPath + ": " + std::strerror(errno ? errno : EIO);
            Discard();
            return false;
        }
        // Files made by mkstemp are private; outputs get the usual mode.
        const mode_t mask = umask(0);
        umask(mask);
        chmod(file.temporaryPath.c_str(), 0666 & ~mask);
    }
    // A separate loop, so no file gets its final name before every one has closed without error.
    for (Pending& file : pending_) {
        if (std::rename(file.temporaryPath.c_str(), file.finalPath.c_str()) != 0) {
            *error = "cannot write " + file.finalPath + ": " + std::strerror(errno);
            Discard();
            return false;
        }
        file.temporaryPath.clear();
    }
    pending_.clear();
    return true;
}

void OutputFiles::Discard() {
    for (Pending& file : pending_) {
        if (file.stream != nullptr) std::fclose(file.stream);
        if (!file.temporaryPath.empty()) unlink(file.temporaryPath.c_str());
    }
    pending_.clear();
}

std::string NumberedPath(const std::string& path, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "-%04d", number);
    const std::filesystem::path p(path);
    // Only the last path component counts: a.b/out has no extension and becomes a.b/out-0001.
    if (!p.has_extension()) return path + digits;
    const std::string extension = p.extension().string();
    return path.substr(0, path.size() - extension.size()) + digits + extension;
}
