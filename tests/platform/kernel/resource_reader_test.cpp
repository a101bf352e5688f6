// Reading resource images out of module files without loading them.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/resource_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using kernel::ReadResult;

// An unreadable file comes back as an empty vector, which the size assertions in the tests turn
// into a clear failure.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class ResourceReader : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "/vt-" + std::to_string(getpid()) + "-kernel-reader";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The overload taking an error code does not throw for a file system error, so a failed
        // cleanup cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // Returns the full path, so a case table can create a file and name it in one expression. The
    // temporary stream closes before the return, which means the reader sees the complete file.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string dir_;
};

TEST_F(ResourceReader, ModuleSectionAndBareImageGiveTheSameResources) {
    kernel::ResourceImage fromModule, fromImage;
    ASSERT_EQ(kernel::ReadModuleResources(VT_SAMPLE_MODULE, &fromModule), ReadResult::kRead);
    ASSERT_EQ(kernel::ReadModuleResources(VT_SAMPLE_IMAGE, &fromImage), ReadResult::kRead);
    EXPECT_EQ(fromModule.bytes, fromImage.bytes);
    EXPECT_EQ(fromModule.moduleName, "SAMPLE-MOD");
    ASSERT_EQ(fromModule.entries.size(), 6u);
    EXPECT_EQ(fromModule.entries[0].type, "RCDATA");
    EXPECT_EQ(fromModule.entries[0].size, 6u);
}

TEST_F(ResourceReader, UnreadableOrForeignFilesAreRefused) {
    const Bytes module = FileBytes(VT_SAMPLE_MODULE);
    const Bytes image = FileBytes(VT_SAMPLE_IMAGE);
    // More than 64 bytes makes the header edits up to index 0x3F valid, and more than 30 allows
    // the cut of the bare image.
    ASSERT_GT(module.size(), 64u);
    ASSERT_GT(image.size(), 30u);
    Bytes elf32 = module;
    elf32[4] = 1;   // ELFCLASS32
    Bytes bigEndian = module;
    // Byte 5 of the ELF identification gives the byte order, and 2 means big-endian. The other
    // fields keep their order, so this byte alone has to cause the refusal.
    bigEndian[5] = 2;
    Bytes tableOutside = module;
    // The field is eight bytes, lowest first, so its byte 5 counts in units of 2 to the 40th: the
    // table appears to start more than a hundred terabytes into the file.
    tableOutside[0x28 + 5] = 0x7F;   // e_shoff far beyond the end
    Bytes badNamesIndex = module;
    // Both bytes of e_shstrndx are set, so the index reads 0xFFFF whatever it was before.
    badNamesIndex[0x3E] = 0xFF;
    badNamesIndex[0x3F] = 0xFF;
    struct Case { std::string name; std::string path; ReadResult expected; };
    // The files are written while the table is built, before the first read. The results keep
    // three situations apart: nothing to open as a file, a file that is malformed, and a sound
    // library that just has no resources.
    const Case cases[] = {
        {"missing file", dir_ + "/missing.vlx", ReadResult::kFileNotFound},
        {"directory", dir_, ReadResult::kFileNotFound},
        {"empty file", Write("empty", {}), ReadResult::kBadFormat},
        {"text file", Write("text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}), ReadResult::kBadFormat},
        {"cut ELF header", Write("cut", Bytes(module.begin(), module.begin() + 40)), ReadResult::kBadFormat},
        {"cut before the sections", Write("cut2", Bytes(module.begin(), module.begin() + 4096)), ReadResult::kBadFormat},
        {"ELF32", Write("elf32", elf32), ReadResult::kBadFormat},
        {"big-endian ELF", Write("be", bigEndian), ReadResult::kBadFormat},
        {"section table outside", Write("outside", tableOutside), ReadResult::kBadFormat},
        {"bad section-name index", Write("names", badNamesIndex), ReadResult::kBadFormat},
        {"cut bare image", Write("cutimage", Bytes(image.begin(), image.begin() + 30)), ReadResult::kBadFormat},
        {"library without resources", VT_PLAIN_LIBRARY, ReadResult::kNoResources},
    };
    for (const Case& c : cases) {
        kernel::ResourceImage image;
        EXPECT_EQ(kernel::ReadModuleResources(c.path, &image), c.expected) << c.name;
        EXPECT_TRUE(image.entries.empty()) << c.name;
    }
}

TEST_F(ResourceReader, DamagedImageInsideTheSectionIsRefused) {
    Bytes module = FileBytes(VT_SAMPLE_MODULE);
    const Bytes image = FileBytes(VT_SAMPLE_IMAGE);
    // The search runs over the mutable copy, so the iterator it returns can be written through to
    // damage the image in place.
    const auto at = std::search(module.begin(), module.end(), image.begin(), image.end());
    ASSERT_NE(at, module.end()) << "the image is embedded byte for byte";
    // The ELF structure around the image stays intact, so the refusal has to come from parsing the
    // image itself.
    at[8] = 0xFF;   // the resource count
    kernel::ResourceImage parsed;
    EXPECT_EQ(kernel::ReadModuleResources(Write("damaged.vlx", module), &parsed), ReadResult::kBadFormat);
}

}  // namespace
