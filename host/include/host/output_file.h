// An output file that is written whole or not at all, for saves and exports.
//
// Open(path) decides how the bytes reach the path:
//  - a regular file, or a name not yet taken: the bytes go to a temporary
//    file in the same folder, which replaces the target at Commit (so a
//    failed write leaves the old file whole); the new file keeps the old
//    one's mode, and its owner where the process may give it;
//  - a symbolic link: the same, beside the file the link names; the link
//    stays;
//  - a device, FIFO or socket: written directly (it cannot be replaced).
// A read-only target is refused (kFileLockedError), even for a process that
// could write it anyway. A temporary file left by a save that was killed is
// removed by the next save of the same file. Results are 0 or a host file
// error of files.h (file_errors.h gives the reason in words).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// Whether opening a FIFO waits for its reader (a command-line tool in a
// pipeline) or fails at once without one (the editor, which must not hang).
enum class FifoReader : uint8_t { kWait, kRequired };

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();   // discards an output that was not committed

    [[nodiscard]] int16_t Open(const std::string& path, FifoReader fifo = FifoReader::kWait);
    bool IsOpen() const { return fd_ >= 0; }
    // Where the bytes are written until Commit.
    int Descriptor() const { return fd_; }
    // Makes the written bytes the target's; the temporary is removed on failure.
    [[nodiscard]] int16_t Commit();
    // Throws the bytes away (a device keeps what it was sent).
    void Discard();

private:
    enum class Kind : uint8_t { kNone, kAside, kDirect };
    void CloseFolder();

    Kind kind_ = Kind::kNone;
    int fd_ = -1;
    int folder_ = -1;          // the target's folder, for the *at calls
    std::string name_;         // the target's name in its folder
    std::string temporary_;    // the temporary's name in the same folder
};

// Whether Open(path) would write straight into what the path names (a
// device, FIFO or socket, or an open file named through /proc as
// /dev/stdout is), where nothing can be put beside it.
bool IsWrittenDirectly(const std::string& path);

// The name of the temporary a save of `name` writes in the same folder: short
// and fixed in length, so every name the file system takes can be saved, and
// the same for every save of the file, so a stale one is found again.
std::string TemporaryNameFor(const std::string& name);
