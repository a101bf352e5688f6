// Output files of a render, committed together.
#include "output_files.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "host/file_errors.h"

namespace {

// Hands out stdio streams for a set of output files and puts the files in place only after every
// stream has closed without error. Open adds each file to pending_, Commit first closes all
// streams and then commits the outputs in turn, and Discard drops whatever is still pending, on
// failure or at destruction. Callers write between Open and Commit and leave the closing to this
// class.
std::string CannotWrite(const std::string& path, int16_t error) {
    return "cannot write " + path + ": " + FileErrorReason(error, FileAction::kWriting);
}

}  // namespace

OutputFiles::~OutputFiles() { Discard(); }

FILE* OutputFiles::Open(const std::string& finalPath, std::string* error) {
    auto pending = std::make_unique<Pending>();
    pending->finalPath = finalPath;
    if (const int16_t opened = pending->output.Open(finalPath)) {
        *error = CannotWrite(finalPath, opened);
        return nullptr;
    }
    // The stream gets its own descriptor, so fclose in Commit closes only the copy and the
    // OutputFile can still be committed.
    const int copy = ::dup(pending->output.Descriptor());
    pending->stream = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
    if (pending->stream == nullptr) {
        if (copy >= 0) ::close(copy);
        *error = CannotWrite(finalPath, FileErrorOfErrno(errno));
        return nullptr;
    }
    pending_.push_back(std::move(pending));
    return pending_.back()->stream;
}

bool OutputFiles::Commit(std::string* error) {
    for (auto& file : pending_) {
        const bool written = std::ferror(file->stream) == 0;
        errno = 0;
        const bool closed = std::fclose(file->stream) == 0;
        // fclose ends the stream even when it fails; the null keeps Discard from closing it again.
        file->stream = nullptr;
        if (!written || !closed) {
            // A write that failed earlier can leave errno at 0 here, which is reported as EIO.
            const int16_t reason = errno != 0 ? FileErrorOfErrno(errno) : FileErrorOfErrno(EIO);
            *error = CannotWrite(file->finalPath, reason);
            Discard();
            return false;
        }
    }
    for (auto& file : pending_) {
        if (const int16_t committed = file->output.Commit()) {
            *error = CannotWrite(file->finalPath, committed);
            Discard();
            return false;
        }
    }
    pending_.clear();
    return true;
}

void OutputFiles::Discard() {
    for (auto& file : pending_) {
        if (file->stream != nullptr) std::fclose(file->stream);
        file->stream = nullptr;
        file->output.Discard();
    }
    pending_.clear();
}

std::string NumberedPath(const std::string& path, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "-%04d", number);
    const std::filesystem::path p(path);
    if (!p.has_extension()) return path + digits;
    const std::string extension = p.extension().string();
    // For "out.png" and 1 this keeps 7 - 4 = 3 characters, "out", then adds "-0001" and ".png";
    // 10000 widens to "-10000".
    return path.substr(0, path.size() - extension.size()) + digits + extension;
}
