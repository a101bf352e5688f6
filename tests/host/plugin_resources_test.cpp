// Plug-in resources as blocks: found through the current resource file and
// the ones opened before it, absent ones, copies that outlive the lookup,
// and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/plugin_resources.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "host_test_support.h"

namespace {

// Two small resource files are compiled from text and opened one after the other, and plug-in
// resources are then looked up by type and id as host memory blocks. Both files hold XHLP 1000
// with different words, so the bytes returned tell which file answered. UseResFile sets where the
// search starts, and it goes on only to files opened earlier. Blocks are counted against the
// number alive after SetUp, which exposes a lookup that keeps one.
constexpr const char* kOlder = R"(
    resource XHLP 1000 { word 0 string "older help" }
    resource KEYS 5 { byte 1 byte 2 byte 0 byte 255 }
)";
constexpr const char* kNewer = R"(
    resource XHLP 1000 { word 0 string "newer help" }
    resource MFLG 1 { word 7 }
)";

class PluginResourceBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of opening is part of the test, because it decides which file can be reached
        // from the other.
        older_ = hosttest::OpenCompiledResources(folder_.Path(), kOlder);
        newer_ = hosttest::OpenCompiledResources(folder_.Path(), kNewer);
        ASSERT_GT(older_, 0);
        ASSERT_GT(newer_, 0);
        // The count is taken after both files are open, so that blocks their opening may need are
        // not mistaken for leaks.
        blocksBefore_ = LiveBlockCount();
    }
    void TearDown() override {
        StopFailingAllocations();
        CloseResFile(newer_);
        CloseResFile(older_);
    }
    // The resource's bytes, "(none)" when not found; the block is released.
    static std::string Bytes(const char* type, int32_t id) {
        // The bytes are copied into the string before the release, since the block's memory is
        // gone afterwards.
        Handle block = GetPluginResource(type, id);
        if (block == nullptr) return "(none)";
        std::string bytes(reinterpret_cast<const char*>(*block), static_cast<size_t>(GetBlockSize(block)));
        ReleaseResource(block);
        return bytes;
    }
    // This is the stored form of word 0 and a string: two zero bytes, the text and a closing zero,
    // 13 bytes for "older help". The length 2 is given explicitly because a string built from the
    // bare literal would end at its first zero.
    static std::string Help(const char* text) { return std::string("\0\0", 2) + text + std::string(1, '\0'); }

    hosttest::ScratchFolder folder_{"plugin-resources"};
    int16_t older_ = -1;
    int16_t newer_ = -1;
    int32_t blocksBefore_ = 0;
};

TEST_F(PluginResourceBlocks, FoundThroughTheCurrentFileAndTheOlderOnes) {
    struct Case { const char* current; const char* type; int32_t id; std::string expected; };
    // The length is spelled out because the third byte is zero. In the MFLG row below, word 7 is
    // stored low byte first, as 07 00.
    const std::string keys("\x01\x02\x00\xff", 4);
    const Case cases[] = {
        {"newer", "XHLP", 1000, Help("newer help")},
        {"newer", "KEYS", 5, keys},                     // only the older file holds it
        {"newer", "MFLG", 1, std::string("\x07\x00", 2)},
        {"newer", "XHLP", 1001, "(none)"},
        {"newer", "KEYZ", 5, "(none)"},
        {"older", "XHLP", 1000, Help("older help")},
        {"older", "KEYS", 5, keys},
        {"older", "MFLG", 1, "(none)"},                 // opened after the current file
    };
    for (const Case& c : cases) {
        UseResFile(std::string(c.current) == "newer" ? newer_ : older_);
        EXPECT_EQ(Bytes(c.type, c.id), c.expected) << c.type << " " << c.id << " with the " << c.current << " file current";
    }
    EXPECT_EQ(LiveBlockCount(), blocksBefore_) << "a lookup left a block behind";
}

TEST_F(PluginResourceBlocks, ABlockIsACopyTheCallerOwnsUntilReleased) {
    UseResFile(newer_);
    Handle help = GetPluginResource("XHLP", 1000);
    ASSERT_NE(help, nullptr);
    (*help)[2] = 'N';   // the caller may write into its copy
    // Offset 2 is the first letter after the two bytes of the word. Bytes fetches a second copy
    // and releases it, so just the caller's changed block remains in the count below.
    EXPECT_EQ(Bytes("XHLP", 1000), Help("newer help")) << "a write into one copy reached the resource";
    EXPECT_EQ(LiveBlockCount(), blocksBefore_ + 1);
    ReleaseResource(help);
    EXPECT_EQ(LiveBlockCount(), blocksBefore_);
    EXPECT_EQ(GetBlockSize(help), 0);
    EXPECT_EQ(GetMemoryError(), kNilHandleError) << "a released block is still a block";
    // Releasing null does nothing, so callers may release the result of a failed lookup without a
    // test.
    ReleaseResource(nullptr);
    EXPECT_EQ(LiveBlockCount(), blocksBefore_);
}

TEST_F(PluginResourceBlocks, NoMemoryForTheCopyGivesNoneAndSaysWhy) {
    UseResFile(newer_);
    // Only the next allocation fails. A null result alone would look like an absent resource, so
    // the memory error is what tells the two apart, and it has to be read before another call
    // changes it.
    FailAllocationsAfter(0, 1);
    EXPECT_EQ(GetPluginResource("XHLP", 1000), nullptr);
    EXPECT_EQ(GetMemoryError(), kMemFullError);
    EXPECT_EQ(LiveBlockCount(), blocksBefore_);
    EXPECT_EQ(Bytes("XHLP", 1000), Help("newer help")) << "the next lookup after the failure";
}

TEST_F(PluginResourceBlocks, TheModulesHelpTableIsFound) {
    const int16_t plugin = OpenResFile(VT_MODULE_PATH);
    ASSERT_GT(plugin, 0);
    Handle help = GetPluginResource("XHLP", 1000);
    int32_t size = 0;
    const uint8_t* original = FindResourceBytes("XHLP", 1000, &size);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(original, nullptr);
    // Comparing vectors checks the length and the bytes together. The original is a plain pointer
    // that nothing here releases, so it is compared while the module's file is still open.
    EXPECT_EQ(std::vector<uint8_t>(*help, *help + GetBlockSize(help)), std::vector<uint8_t>(original, original + size));
    ReleaseResource(help);
    CloseResFile(plugin);
}

}  // namespace
