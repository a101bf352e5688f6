// Reads a module's resource image from its ELF ".vtres" section, or from a
// bare resource image file, and checks it. Private to the kernel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kernel {

struct ResourceEntry {
    std::string type;
    int32_t id = 0;
    std::string name;   // upper case; empty for a numbered resource
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct ResourceImage {
    std::vector<uint8_t> bytes;
    std::vector<ResourceEntry> entries;   // sorted by type name, then id (numbered first), then name
    std::string moduleName;
    std::string description;
};

// The directory's order: strictly before (no two entries are equal).
bool EntryOrder(const ResourceEntry& a, const ResourceEntry& b);

enum class ReadResult { kRead, kFileNotFound, kBadFormat, kNoResources };

// An ELF file without the section reads as kNoResources with an empty image.
ReadResult ReadModuleResources(const std::string& path, ResourceImage* out);
// Checks an image held in memory: every entry and text must lie inside it.
bool ParseResourceImage(std::vector<uint8_t> bytes, ResourceImage* out);

}  // namespace kernel
