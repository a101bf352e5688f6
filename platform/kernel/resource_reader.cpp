// The resource image reader: a small ELF64 section-header walk that finds
// ".vtres" without loading the module, and the image's own checks.
#include "kernel/resource_reader.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "kernel/resource_image.h"

namespace kernel {

namespace {

namespace ri = resource_image;

// ELF64 little-endian layout (System V gABI).
constexpr uint8_t kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr size_t kElfHeaderSize = 64;
constexpr size_t kElfClassOffset = 4;
constexpr size_t kElfDataOffset = 5;
constexpr uint8_t kElfClass64 = 2;
constexpr uint8_t kElfLittleEndian = 1;
constexpr size_t kSectionTableOffset = 0x28;   // e_shoff
constexpr size_t kSectionEntrySizeOffset = 0x3A;
constexpr size_t kSectionCountOffset = 0x3C;
constexpr size_t kSectionNamesIndexOffset = 0x3E;
constexpr size_t kSectionHeaderSize = 64;
constexpr size_t kSectionNameOffset = 0;       // sh_name
constexpr size_t kSectionTypeOffset = 4;       // sh_type
constexpr size_t kSectionFileOffset = 0x18;    // sh_offset
constexpr size_t kSectionSizeOffset = 0x20;    // sh_size
constexpr uint32_t kSectionNoBits = 8;         // SHT_NOBITS: no bytes in the file
// Anything larger is not a resource image we made.
constexpr uint64_t kMaxImageSize = 256u << 20;
// The section-name table is read whole into memory, so a file claiming more than 1 MiB of names is
// refused before the read.
constexpr uint64_t kMaxNamesSize = 1u << 20;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t U64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Bounds-checked reads from a file whose size is taken once, at opening. Offsets and counts come
// straight from file headers, so Read holds them against that size before it allocates or seeks.
class FileBytes {
public:
    explicit FileBytes(const std::string& path) : in_(path, std::ios::binary) {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<uint64_t>(in_.tellg());
        }
    }
    bool open() const { return static_cast<bool>(in_); }
    uint64_t size() const { return size_; }
    bool Read(uint64_t offset, uint64_t count, std::vector<uint8_t>* out) {
        // Subtracting avoids the overflow that offset + count could run into. With a size of 100,
        // offset 90 and count 10 pass, count 11 fails; offset 100 passes with count 0.
        if (offset > size_ || count > size_ - offset) return false;
        out->resize(count);
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(count));
        return static_cast<bool>(in_);
    }

private:
    std::ifstream in_;
    uint64_t size_ = 0;
};

// Finds the bytes of the named section; false when the file is no ELF64
// file we can read, true with `found` telling whether the section exists.
bool ReadElfSection(FileBytes& file, const char* wanted, bool* found, std::vector<uint8_t>* out) {
    *found = false;
    std::vector<uint8_t> header;
    if (!file.Read(0, kElfHeaderSize, &header)) return false;
    if (std::memcmp(header.data(), kElfMagic, 4) != 0 || header[kElfClassOffset] != kElfClass64 ||
        header[kElfDataOffset] != kElfLittleEndian)
        return false;
    const uint64_t tableOffset = U64(&header[kSectionTableOffset]);
    const uint16_t entrySize = U16(&header[kSectionEntrySizeOffset]);
    const uint16_t count = U16(&header[kSectionCountOffset]);
    const uint16_t namesIndex = U16(&header[kSectionNamesIndexOffset]);
    // Without sections there is nothing to find: the caller sees true with `found` false and
    // reports kNoResources, not a bad file.
    if (count == 0) return true;
    // Entries shorter than a header would put the field reads below past the table's end, and
    // namesIndex is used to index the table.
    if (entrySize < kSectionHeaderSize || namesIndex >= count) return false;
    std::vector<uint8_t> table;
    // Widened first, since 65535 * 65535 does not fit in an int.
    if (!file.Read(tableOffset, uint64_t{entrySize} * count, &table)) return false;
    auto section = [&](size_t i) { return table.data() + i * entrySize; };
    const uint8_t* names = section(namesIndex);
    const uint64_t namesSize = U64(names + kSectionSizeOffset);
    if (namesSize > kMaxNamesSize) return false;
    std::vector<uint8_t> nameBytes;
    if (!file.Read(U64(names + kSectionFileOffset), namesSize, &nameBytes)) return false;
    const size_t wantedLength = std::strlen(wanted);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = section(i);
        const uint32_t name = ri::ReadU32(s + kSectionNameOffset);
        // Needs room for the name and its terminator, 7 bytes for ".vtres", so the comparison
        // stays inside nameBytes. Comparing the terminator too keeps ".vtres2" from matching.
        if (name > nameBytes.size() || nameBytes.size() - name < wantedLength + 1) continue;
        if (std::memcmp(&nameBytes[name], wanted, wantedLength + 1) != 0) continue;
        // Such a section's size counts bytes the file does not hold, so its offset must not be
        // read from.
        if (ri::ReadU32(s + kSectionTypeOffset) == kSectionNoBits) return false;
        const uint64_t size = U64(s + kSectionSizeOffset);
        if (size > kMaxImageSize || !file.Read(U64(s + kSectionFileOffset), size, out)) return false;
        *found = true;
        return true;
    }
    return true;
}

// A zero-terminated text at `offset` inside the image (0: none).
bool TextAt(const std::vector<uint8_t>& bytes, uint32_t offset, std::string* out) {
    if (offset == 0) return true;
    if (offset >= bytes.size()) return false;
    // The terminator has to lie inside the image, because assign below reads up to it without a
    // length.
    const void* end = std::memchr(bytes.data() + offset, 0, bytes.size() - offset);
    if (end == nullptr) return false;
    out->assign(reinterpret_cast<const char*>(bytes.data() + offset));
    return true;
}

}  // namespace

bool EntryOrder(const ResourceEntry& a, const ResourceEntry& b) {
    if (a.type != b.type) return a.type < b.type;
    if (a.name.empty() != b.name.empty()) return a.name.empty();
    return a.name.empty() ? a.id < b.id : a.name < b.name;
}

// Builds the result in a local image and moves it to out at the end, so a failed check at any step
// leaves out empty.
bool ParseResourceImage(std::vector<uint8_t> bytes, ResourceImage* out) {
    *out = ResourceImage{};
    if (bytes.size() < ri::kHeaderSize || !ri::HasMagic(bytes.data(), bytes.size())) return false;
    const uint64_t count = ri::ReadU32(&bytes[ri::kCountOffset]);
    // Dividing bounds count before the directory is touched: 100 bytes leave 76 after the header,
    // room for 3 entries, so a count of 4 fails.
    if (count > (bytes.size() - ri::kHeaderSize) / ri::kEntrySize) return false;
    ResourceImage image;
    if (!TextAt(bytes, ri::ReadU32(&bytes[ri::kModuleNameOffset]), &image.moduleName) ||
        !TextAt(bytes, ri::ReadU32(&bytes[ri::kDescriptionOffset]), &image.description))
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* e = &bytes[ri::kHeaderSize + ri::kEntrySize * i];
        ResourceEntry entry;
        const auto* name = reinterpret_cast<const char*>(e);
        entry.type.assign(name, strnlen(name, ri::kTypeNameSize));
        entry.id = static_cast<int32_t>(ri::ReadU32(e + ri::kEntryIdOffset));
        entry.offset = ri::ReadU32(e + ri::kEntryDataOffset);
        entry.size = ri::ReadU32(e + ri::kEntrySizeOffset);
        if (entry.type.empty() || entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset) return false;
        const uint32_t nameOffset = ri::ReadU32(e + ri::kEntryNameOffset);
        // A name must be non-empty because an empty entry.name marks a numbered resource to
        // EntryOrder and to lookups; the id of a named one stays 0.
        if (nameOffset != 0 && (!TextAt(bytes, nameOffset, &entry.name) || entry.name.empty() ||
                                entry.name.size() > ri::kMaxResourceName || entry.id != 0))
            return false;
        // Comparing with the previous entry alone is enough to prove the whole directory sorted.
        // As the order is strict, a repeated type and id, or type and name, fails too.
        if (!image.entries.empty() && !EntryOrder(image.entries.back(), entry)) return false;
        image.entries.push_back(std::move(entry));
    }
    // Moved last, since the checks above still read bytes. The strings are copies and entries
    // refer to their data by offset, so the move leaves them valid.
    image.bytes = std::move(bytes);
    *out = std::move(image);
    return true;
}

ReadResult ReadModuleResources(const std::string& path, ResourceImage* out) {
    *out = ResourceImage{};
    std::error_code error;
    // Rules out directories, which an ifstream can open on some systems; the error code keeps the
    // call from throwing.
    if (!std::filesystem::is_regular_file(path, error)) return ReadResult::kFileNotFound;
    FileBytes file(path);
    if (!file.open()) return ReadResult::kFileNotFound;
    std::vector<uint8_t> start;
    // A file shorter than the magic fails this Read and goes on to the ELF check, which refuses it
    // as kBadFormat.
    if (file.Read(0, sizeof ri::kMagic, &start) && ri::HasMagic(start.data(), start.size())) {
        std::vector<uint8_t> whole;
        if (!file.Read(0, file.size(), &whole) || !ParseResourceImage(std::move(whole), out))
            return ReadResult::kBadFormat;
        return ReadResult::kRead;
    }
    bool found = false;
    std::vector<uint8_t> section;
    if (!ReadElfSection(file, ri::kSectionName, &found, &section)) return ReadResult::kBadFormat;
    if (!found) return ReadResult::kNoResources;
    return ParseResourceImage(std::move(section), out) ? ReadResult::kRead : ReadResult::kBadFormat;
}

}  // namespace kernel
