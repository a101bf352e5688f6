// Sample titles, files on disk and byte views shared by the document, plug-in
// and fuzz tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/memory.h"
#include "platform/types.h"

namespace title_test {

// The bytes of a block.
std::vector<uint8_t> BlockBytes(Handle block);

// A fresh empty title 320 × 240, transparent, background 0x00336699.
Handle EmptyTitle();
// A title with a framed rectangle, a filled oval, a line, a three-point
// polygon and a text record of "Hi" (one of each record form).
Handle SampleTitle();
std::vector<uint8_t> SampleTitleBytes();
// Appends an 80-byte record of `type` with the bounds and returns its result.
int16_t AppendShape(Handle title, int16_t type, RECT bounds);

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path Path(const std::string& name) const { return path_ / name; }
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path path_;
};

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// A host file reference for the path, released at the end.
class ScopedFileRef {
public:
    explicit ScopedFileRef(const std::filesystem::path& path);
    ~ScopedFileRef();
    ScopedFileRef(const ScopedFileRef&) = delete;
    ScopedFileRef& operator=(const ScopedFileRef&) = delete;
    FileRef ref() const { return ref_; }

private:
    FileRef ref_;
};

// Opens the file and runs ReadTitleFile on it: the result, and the title (0
// on failure; the caller disposes of it).
struct ReadOutcome {
    int16_t result;
    Handle title;
};
ReadOutcome ReadTitleFromPath(const std::filesystem::path& path);

// Little-endian patches of a byte image.
void PutShort(std::vector<uint8_t>& bytes, size_t offset, int16_t value);
void PutLong(std::vector<uint8_t>& bytes, size_t offset, int32_t value);

// Hex bytes for failure messages.
std::string Hex(const std::vector<uint8_t>& bytes, size_t limit = 64);

}  // namespace title_test
