// Sample titles and temporary files for the tests.
#include "title_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "document/new_title.h"
#include "document/record_builder.h"
#include "document/title_file.h"
#include "document/title_format.h"
#include "document/title_records.h"

namespace title_test {

// Returns a copy, so the bytes stay usable as a before-image when the block is later changed,
// moved or disposed of. The handle must not be null.
std::vector<uint8_t> BlockBytes(Handle block) {
    return std::vector<uint8_t>(*block, *block + GetBlockSize(block));
}

// Gives the two background colours different values, so a test can tell which one was used. The
// caller disposes of the title.
Handle EmptyTitle() {
    return title::NewTitle(title::NewTitleSettings{320, 240, 0x00336699, 0x00326598, 1, 0, 0});
}

// The title receives a copy of the record, so the record is disposed of here whether the append
// succeeded or was refused.
int16_t AppendShape(Handle title, int16_t type, RECT bounds) {
    Handle record = title::NewShapeRecord(type, bounds);
    const int16_t result = title::AppendRecord(title, record);
    DisposeBlock(record);
    return result;
}

namespace {

// Does for a finished record of any form what AppendShape does for shapes, and takes over the
// record it is given.
int16_t AppendAndDispose(Handle title, Handle record) {
    const int16_t result = title::AppendRecord(title, record);
    DisposeBlock(record);
    return result;
}

}  // namespace

// The order and sizes are relied on by tests that patch or expect fixed offsets: records start at
// 40, 120, 200, 280 and 372, and the title is 824 bytes long. The caller disposes of it.
Handle SampleTitle() {
    Handle title = EmptyTitle();
    AppendShape(title, title::kTypeFramedRect, RECT{20, 20, 120, 80});
    AppendShape(title, title::kTypeFilledOval, RECT{150, 40, 260, 140});
    AppendShape(title, title::kTypeLine, RECT{10, 200, 300, 220});
    const POINT triangle[] = {{40, 180}, {90, 120}, {140, 180}};
    AppendAndDispose(title, title::NewPolygonRecord(title::kTypeFilledPolygon, triangle));
    const title::TextCharacter hi[] = {{'H', 0}, {'i', 0}};
    const title::TextContent text{0, 36, 0, 0, "Arial", 0, 0, hi};
    AppendAndDispose(title, title::NewTextRecord(title::kTypeText, RECT{60, 90, 140, 130}, text));
    return title;
}

std::vector<uint8_t> SampleTitleBytes() {
    Handle title = SampleTitle();
    std::vector<uint8_t> bytes = BlockBytes(title);
    DisposeBlock(title);
    return bytes;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-title-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, which is why the pattern is a
    // writable local. On failure path_ stays empty.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form reports failure without throwing, as a destructor must not let an
    // exception out. The empty check skips a folder that was not created.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& name,
                                        const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path path = Path(name);
    // Opening truncates, so a test may write the same name repeatedly. The stream closes on
    // return, and the caller finds the complete file.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators keep whitespace bytes. A file that cannot be opened gives an
    // empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScopedFileRef::ScopedFileRef(const std::filesystem::path& path)
    : ref_(NewFileRef(path.string().c_str())) {}

ScopedFileRef::~ScopedFileRef() {
    // A reference of 0 means there is nothing to release.
    if (ref_ != 0) ReleaseFileRef(ref_);
}

ReadOutcome ReadTitleFromPath(const std::filesystem::path& path) {
    ScopedFileRef file(path);
    const int16_t number = OpenFile(file.ref(), kOpenForReading);
    // A negative number is the open error itself. It is passed on as the result, with no title and
    // nothing to close.
    if (number < 0) return ReadOutcome{number, nullptr};
    ReadOutcome outcome{0, nullptr};
    outcome.result = title::ReadTitleFile(number, &outcome.title);
    // Closing takes the file reference, while reading takes the number that OpenFile returned.
    CloseFile(file.ref());
    return outcome;
}

void PutShort(std::vector<uint8_t>& bytes, size_t offset, int16_t value) {
    title::WriteShort(bytes.data() + offset, value);
}

void PutLong(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    title::WriteLong(bytes.data() + offset, value);
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t limit) {
    std::string text;
    // Two digits, a space and the terminating zero fill the four characters exactly.
    char digits[4];
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        std::snprintf(digits, sizeof digits, "%02X ", bytes[i]);
        text += digits;
    }
    if (bytes.size() > limit) text += "...";
    return text;
}

}  // namespace title_test
