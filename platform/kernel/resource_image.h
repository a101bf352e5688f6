// The resource image: the binary form that tools/vtrc writes and the kernel
// reads, embedded in a module's ".vtres" ELF section or kept as a bare file.
//
//   offset 0   magic "VTRSRC01"
//   offset 8   u32 number of resources
//   offset 12  u32 offset of the module name (zero-terminated), 0 if none
//   offset 16  u32 offset of the description text, 0 if none
//   offset 20  u32 reserved, 0
//   offset 24  directory: one 24-byte entry per resource, sorted by type
//              name, then the numbered ones by id, then the named ones by
//              name:
//                +0  type name, 8 bytes, zero-padded ("STR#", "RCDATA")
//                +8  s32 id (0 for a named resource)
//                +12 u32 offset of the data from the start of the image
//                +16 u32 size of the data
//                +20 u32 offset of the resource's name (zero-terminated,
//                    upper case, as "TITL"), 0 for a numbered resource
//   then the data of each resource, 4-byte aligned.
// All numbers little-endian.
#pragma once

#include <cstdint>
#include <cstring>

namespace resource_image {

constexpr char kMagic[8] = {'V', 'T', 'R', 'S', 'R', 'C', '0', '1'};
constexpr uint32_t kHeaderSize = 24;
constexpr uint32_t kCountOffset = 8;
constexpr uint32_t kModuleNameOffset = 12;
constexpr uint32_t kDescriptionOffset = 16;
constexpr uint32_t kEntrySize = 24;
constexpr uint32_t kTypeNameSize = 8;
constexpr uint32_t kEntryIdOffset = 8;
constexpr uint32_t kEntryDataOffset = 12;
constexpr uint32_t kEntrySizeOffset = 16;
constexpr uint32_t kEntryNameOffset = 20;
// The longest resource name.
constexpr uint32_t kMaxResourceName = 31;
constexpr uint32_t kDataAlignment = 4;

// The ELF section that carries the image inside a module.
constexpr const char* kSectionName = ".vtres";

inline uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline void WriteU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline bool HasMagic(const uint8_t* p, size_t size) {
    return size >= sizeof kMagic && std::memcmp(p, kMagic, sizeof kMagic) == 0;
}

}  // namespace resource_image
