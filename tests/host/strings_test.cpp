// Host resource files and strings: the chain, indexed strings, TEXT
// templates with their arguments, and decimal conversion.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/resource_files.h"
#include "host/strings.h"
#include "image_writer.h"

namespace {

// Resource files compiled from source text for one test.
class ResourceFiles : public ::testing::Test {
protected:
    // Allocation failures are switched off first, as a test may end with them still on. Files are
    // closed newest first, the reverse of their opening, and deleted only after that.
    void TearDown() override {
        StopFailingAllocations();
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) CloseResFile(*it);
        for (const std::string& path : paths_) std::remove(path.c_str());
    }
    // Compiles the source, writes the image to a file of its own and opens it, which also makes it
    // the current file. The process id and the count of open files keep the names apart between
    // parallel runs and within one test.
    int16_t Open(const std::string& source) {
        std::vector<uint8_t> image;
        vtrc::SourceError error;
        EXPECT_TRUE(vtrc::CompileToImage(source, "test.vrc", &image, &error)) << error.Describe();
        const std::string path = ::testing::TempDir() + "/vt-" + std::to_string(getpid()) + "-strings-" + std::to_string(files_.size()) + ".vtres";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        // Noted before the open, so the file is deleted even when opening it fails.
        paths_.push_back(path);
        const int16_t file = OpenResFile(path.c_str());
        EXPECT_GT(file, 0) << path;
        if (file > 0) files_.push_back(file);
        return file;
    }
    // Takes over the block and disposes of it. "(none)" tells a null block from an empty text, and
    // since the length comes from the block size, a stray terminator or padding inside the block
    // would make a comparison fail.
    static std::string Text(Handle block) {
        if (block == nullptr) return "(none)";
        std::string text(reinterpret_cast<const char*>(*block), static_cast<size_t>(GetBlockSize(block)));
        DisposeBlock(block);
        return text;
    }
    static std::string Indexed(int16_t index) {
        char buffer[256];
        // The filler shows whether the call really stores a terminated string, also when the index
        // has no string. The buffer holds 255 characters and the terminator.
        std::memset(buffer, 'x', sizeof buffer);
        GetIndexedString(buffer, 19000, index);
        return buffer;
    }
    std::vector<int16_t> files_;
    std::vector<std::string> paths_;
};

// A usable template is the word 3, a string whose content does not matter (10 and 11 have other
// ones), then the text. Resources 20 to 22 each break that layout.
constexpr const char* kTemplates = R"(
    resource TEXT 1 { word 3 string "TITL" string "^0%%" }
    resource TEXT 2 { word 3 string "TITL" string "Title: /0 [^1]" }
    resource TEXT 3 { word 3 string "TITL" string "^0 x ^1" }
    resource TEXT 4 { word 3 string "TITL" string "a^9b^6/" }
    resource TEXT 5 { word 3 string "TITL" string "^2/1^0" }
    resource TEXT 6 { word 3 string "TITL" string "x^3y" }
    resource TEXT 7 { word 3 string "TITL" string "100% %%%" }
    resource TEXT 8 { word 3 string "TITL" string "/0" }
    resource TEXT 9 { word 3 string "TITL" string "a\rb\n" zeros 20 }
    resource TEXT 10 { word 3 string "X" chars "unterminated" }
    resource TEXT 11 { word 3 string "" string "" }
    resource TEXT 20 { word 0 string "Title" }
    resource TEXT 21 { word 3 chars "TI" }
    resource TEXT 22 { byte 3 }
)";

TEST_F(ResourceFiles, TemplatesSubstituteTheirArguments) {
    Open(kTemplates);
    struct Case { int16_t id; std::initializer_list<TextArgument> args; const char* expected; };
    // Both ^n and /n stand for argument n, so "^2/1^0" with 1, "two", 3 gives "3two1". In 6, ^3
    // has no argument and vanishes, while ^9 and ^6 in 4 stay as written. A pair %% becomes one %
    // and a single one stays, so "%%%" gives "%%". The text ends at its first zero, or at the end
    // of the resource.
    const Case cases[] = {
        {1, {50}, "50%"},
        {2, {"Clip", 3}, "Title: Clip [3]"},
        {3, {-5, 2147483647}, "-5 x 2147483647"},
        {4, {1, 2}, "a^9b^6/"},
        {5, {1, "two", 3}, "3two1"},
        {6, {1}, "xy"},
        {7, {}, "100% %%"},
        {8, {7}, "7"},
        {8, {static_cast<const char*>(nullptr)}, ""},
        {9, {}, "a\rb\n"},
        {10, {}, "unterminated"},
        {11, {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(GetTextResource(c.id, 0, c.args)), c.expected) << "TEXT " << c.id;
}

TEST_F(ResourceFiles, ResourcesThatAreNoTemplatesGiveNoBlock) {
    Open(kTemplates);
    // In order: a first word other than 3, a first string that never ends, a resource shorter than
    // a word, and an id that does not exist.
    for (int16_t id : {20, 21, 22, 99}) EXPECT_EQ(GetTextResource(id, 0, {}), nullptr) << "TEXT " << id;
    // TEXT 1 works in the test above, so only the refused allocation can make it fail here.
    // TearDown lifts the refusal.
    FailAllocationsAfter(0, 1);
    EXPECT_EQ(GetTextResource(1, 0, {50}), nullptr) << "no memory for the result";
}

TEST_F(ResourceFiles, IndexedStringsAreStringsTenThousandOn) {
    const std::string longText(300, 'L');
    // Index n reads string 10000 + n, so 1 finds 10001 and -1 finds 9999. Index 4 has no string
    // and reads as empty, just like the empty string at 2.
    Open("strings { 10001 \"Hello\" 10002 \"\" 10003 \"" + longText + "\" 9999 \"below\" }");
    EXPECT_EQ(Indexed(1), "Hello");
    EXPECT_EQ(Indexed(2), "");
    EXPECT_EQ(Indexed(3), std::string(255, 'L')) << "at most 255 characters";
    EXPECT_EQ(Indexed(4), "");
    EXPECT_EQ(Indexed(-1), "below");
}

TEST_F(ResourceFiles, LookupsSearchTheCurrentFileThenOlderOnes) {
    const int16_t older = Open("strings { 10001 \"older one\" 10002 \"only older\" }");
    const int16_t newer = Open("strings { 10001 \"newer one\" 10003 \"only newer\" }");
    ASSERT_EQ(GetCurrentResFile(), newer) << "opening makes a file current";
    EXPECT_EQ(Indexed(1), "newer one");
    EXPECT_EQ(Indexed(2), "only older");
    EXPECT_EQ(Indexed(3), "only newer");

    // The search starts at the current file and goes on to those opened before it, so the newer
    // file drops out although it is still open.
    UseResFile(older);
    EXPECT_EQ(GetCurrentResFile(), older);
    EXPECT_EQ(Indexed(1), "older one");
    EXPECT_EQ(Indexed(3), "") << "files opened later are not searched";
    UseResFile(12345);
    EXPECT_EQ(GetCurrentResFile(), older) << "an unknown file changes nothing";

    // The newer file is made current again so that the close hits the current file. Its entry then
    // leaves files_, or TearDown would close it a second time.
    UseResFile(newer);
    CloseResFile(newer);
    files_.pop_back();
    EXPECT_EQ(GetCurrentResFile(), older) << "closing the current file falls back to the one before";
    EXPECT_EQ(Indexed(1), "older one");
}

TEST_F(ResourceFiles, ResourceBlocksAreCopies) {
    Open("resource KEYS 1000 { word 1 2 }");
    Handle block = GetResourceBlock("KEYS", 1000);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(GetBlockSize(block), 4);
    // The two words lie low byte first, as 1 0 2 0, so byte 2 is the low byte of the second word.
    EXPECT_EQ((*block)[2], 2);
    (*block)[2] = 9;
    DisposeBlock(block);
    int32_t size = 0;
    // These are the resource's own bytes, not a block to dispose of. Byte 2 is still 2 although
    // the copy's was set to 9.
    const uint8_t* bytes = FindResourceBytes("KEYS", 1000, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(GetResourceBlock("KEYS", 1001), nullptr);
    EXPECT_EQ(FindResourceBytes("KEYS", -1, &size), nullptr);
}

TEST(HostResourceFiles, ModulesThatCannotBeOpenedAreRefused) {
    EXPECT_EQ(OpenResFile("/nonexistent.vlx"), -1);
    EXPECT_EQ(OpenModuleResFile(0), -1);
    EXPECT_EQ(OpenModuleResFile(0x7777), -1);
}

TEST(PluginResources, TheModulesTemplatesAndStringsThroughTheHost) {
    // There is no fixture here to close the file, so the test does it and checks that the earlier
    // current file is back.
    const int16_t previous = GetCurrentResFile();
    const int16_t plugin = OpenResFile(VT_MODULE_PATH);
    ASSERT_GT(plugin, 0);
    auto text = [](Handle block) {
        std::string s(reinterpret_cast<const char*>(*block), static_cast<size_t>(GetBlockSize(block)));
        DisposeBlock(block);
        return s;
    };
    EXPECT_EQ(text(GetTextResource(19004, 0, {50})), "50%");
    EXPECT_EQ(text(GetTextResource(19000, 0, {"Untitled", 2})), "Title: Untitled [2]");
    EXPECT_EQ(text(GetTextResource(19010, 0, {12, -3})), "Type: polygon point.\rLocation: x = 12, y = -3.");
    char face[256];
    // Index 35 reads the module's string 10035.
    GetIndexedString(face, 19000, 35);
    EXPECT_STREQ(face, "Arial");
    CloseResFile(plugin);
    EXPECT_EQ(GetCurrentResFile(), previous);
}

TEST(HostNumbers, DecimalTextBothWays) {
    struct Case { int32_t value; const char* text; };
    // INT32_MIN has no positive counterpart in 32 bits, so it catches a conversion that simply
    // negates first. Its 11 characters and the terminator fit in the 16 bytes.
    const Case cases[] = {{0, "0"}, {-1, "-1"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}, {100, "100"}};
    for (const Case& c : cases) {
        char text[16];
        NumToString(c.value, text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(StringToNum(c.text), c.value) << c.text;
    }
    struct Parse { const char* text; int32_t value; };
    // Leading spaces and one sign are accepted, and reading stops at the first character that is
    // no digit, so "12ab" is 12. Without digits the result is 0, values out of range stop at the
    // nearest limit, and a leading zero does not mean octal.
    const Parse parses[] = {{"  42", 42}, {"+7", 7}, {"12ab", 12}, {"", 0}, {"abc", 0}, {"-", 0},
                            {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}, {"007", 7}};
    for (const Parse& p : parses) EXPECT_EQ(StringToNum(p.text), p.value) << '"' << p.text << '"';
    EXPECT_EQ(StringToNum(nullptr), 0);
}

}  // namespace
