// Title file diagnosis: the reader's checks in its order, each failure told
// with the numbers that show it.
#include "title_diagnosis.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <vector>

#include "document/record_check.h"
#include "document/title_format.h"

namespace {

constexpr size_t kBytesShown = 4;

// "6E 6F 74 20 ("not ")": the first bytes, and as text where printable.
std::string FirstBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return "it is empty";
    std::string hex, text;
    for (size_t i = 0; i < bytes.size() && i < kBytesShown; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%s%02X", i == 0 ? "" : " ", bytes[i]);
        hex += digits;
        text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
    }
    return "it begins with " + hex + " (\"" + text + "\"), not 31 6C 74 54 (\"1ltT\")";
}

std::string FrameFault(const uint8_t* header) {
    const RECT frame = title::ReadRect(header + title::kHdrFrame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return "its frame of " + size + " is empty (give --size)";
    if (width > kMaxOutputWidth || height > kMaxOutputHeight)
        return "its frame of " + size + " is beyond the limits of " + std::to_string(kMaxOutputWidth) + " x " +
               std::to_string(kMaxOutputHeight) + " (give --size)";
    return {};
}

std::string RecordFault(const title::TitleCheckAt& at) {
    const std::string what = title::DescribeTitleCheck(at.check);
    if (at.check == title::TitleCheck::kTrailingBytes)
        return "bytes after the last record, from offset " + std::to_string(at.offset);
    if (at.record >= 0)
        return "record " + std::to_string(at.record + 1) + " at offset " + std::to_string(at.offset) + ": " + what;
    return what;
}

}  // namespace

std::string DiagnoseTitleFile(const std::string& path, FrameUse frame) {
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "not found" : std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "a folder, not a title file";
    // The plug-in reads titles from files it can go back in; opening a pipe
    // here would also wait for a writer that may never come.
    if (!S_ISREG(info.st_mode)) return "a pipe, device or socket, not a title file (titles are read from files)";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("cannot be read: ") + std::strerror(errno);
    // The header first; the records only as far as the header states, so a
    // large file that is no title is not read whole.
    std::vector<uint8_t> bytes(title::kHeaderSize);
    in.read(reinterpret_cast<char*>(bytes.data()), title::kHeaderSize);
    bytes.resize(static_cast<size_t>(in.gcount()));
    const int32_t fileSize =
        info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(std::max<off_t>(info.st_size, 0));
    if (bytes.size() < 4 || title::ReadLong(bytes.data()) != title::kTitleTag) return "not a title: " + FirstBytes(bytes);
    if (fileSize < title::kHeaderSize)
        return "shorter than a title header: " + std::to_string(fileSize) + " of " +
               std::to_string(title::kHeaderSize) + " bytes";
    const uint8_t* header = bytes.data();   // moves when the records are read
    const int16_t version = title::ReadShort(header + title::kHdrVersion);
    if (version != title::kFormatVersion)
        return "unknown title format version " + std::to_string(version) + " (version " +
               std::to_string(title::kFormatVersion) + " is read)";
    const int32_t stated = title::ReadLong(header + title::kHdrTotalSize);
    if (stated < title::kHeaderSize)
        return "states a size of " + std::to_string(stated) + " bytes, less than its " +
               std::to_string(title::kHeaderSize) + "-byte header";
    if (stated > fileSize)
        return "shorter than its stated size: " + std::to_string(fileSize) + " of " + std::to_string(stated) + " bytes";
    // The reader takes the stated bytes; anything after them is not read.
    bytes.resize(static_cast<size_t>(stated));
    in.read(reinterpret_cast<char*>(bytes.data()) + title::kHeaderSize, stated - title::kHeaderSize);
    if (in.gcount() != stated - title::kHeaderSize) return std::string("cannot be read: ") + std::strerror(errno);
    header = bytes.data();
    const title::TitleCheckAt at = title::CheckTitleAt(header, stated);
    if (at.check == title::TitleCheck::kBadCount)
        return "a negative object count (" + std::to_string(title::ReadShort(header + title::kHdrObjectCount)) + ")";
    if (at.check != title::TitleCheck::kGood) return RecordFault(at);
    return frame == FrameUse::kTitlesOwn ? FrameFault(header) : std::string();
}
