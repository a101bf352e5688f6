// Every single-byte damage to a resource image or to a module's ELF header is
// either refused or yields entries that lie inside the image; nothing reads
// outside (the sanitizer build watches).
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/resource_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened yields an empty vector rather than an error, so callers assert a
// minimum size before they index into the result.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool EntriesInside(const kernel::ResourceImage& image) {
    // Testing the offset first keeps the unsigned subtraction from wrapping: in an image of 100
    // bytes an entry at offset 90 may have at most 10 bytes.
    for (const kernel::ResourceEntry& e : image.entries)
        if (e.offset > image.bytes.size() || e.size > image.bytes.size() - e.offset) return false;
    return true;
}

TEST(DamagedResourceFiles, EveryDamagedImageByteIsRefusedOrStaysInside) {
    const Bytes image = FileBytes(VT_SAMPLE_IMAGE);
    ASSERT_GT(image.size(), 24u);
    int refused = 0;
    for (size_t offset = 0; offset < image.size(); ++offset) {
        // A byte that already holds the value leaves the image intact, so a successful parse is
        // also a valid outcome here.
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x80}, uint8_t{0xFF}}) {
            Bytes damaged = image;
            damaged[offset] = value;
            kernel::ResourceImage parsed;
            if (!kernel::ParseResourceImage(damaged, &parsed)) {
                ++refused;
                EXPECT_TRUE(parsed.entries.empty()) << "offset " << offset;
                continue;
            }
            EXPECT_TRUE(EntriesInside(parsed)) << "offset " << offset << " value " << int{value};
        }
    }
    EXPECT_GT(refused, 0) << "damage to the magic at least is refused";
}

TEST(DamagedResourceFiles, EveryDamagedElfHeaderByteIsRefusedOrStaysInside) {
    const Bytes module = FileBytes(VT_SAMPLE_MODULE);
    ASSERT_GT(module.size(), 64u);
    // The process id in the name keeps test runs side by side from overwriting each other's
    // module.
    const std::string path = ::testing::TempDir() + "/vt-" + std::to_string(getpid()) + "-damaged-module.vlx";
    int refused = 0;
    for (size_t offset = 0; offset < 64; ++offset) {
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}}) {
            Bytes damaged = module;
            damaged[offset] = value;
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the reader opens the path.
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
            kernel::ResourceImage parsed;
            const kernel::ReadResult result = kernel::ReadModuleResources(path, &parsed);
            if (result != kernel::ReadResult::kRead) ++refused;
            // This holds after a refusal too, where an empty entry list passes.
            EXPECT_TRUE(EntriesInside(parsed)) << "offset " << offset << " value " << int{value};
        }
    }
    EXPECT_GT(refused, 0) << "damage to the ELF magic at least is refused";
    std::remove(path.c_str());
}

}  // namespace
