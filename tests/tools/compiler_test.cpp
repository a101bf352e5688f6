// The resource compiler: fields, codes, strings, padding, tables and errors.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image_writer.h"
#include "kernel/resource_reader.h"
#include "source_compiler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes of the single resource a source defines.
Bytes BytesOf(const std::string& source) {
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    // A function that returns a value cannot use ASSERT, so a failed compile is recorded and the
    // code goes on. The check for an empty list below then keeps resources[0] from being read when
    // there is none.
    EXPECT_TRUE(vtrc::CompileSource(source, "case.vrc", &compiled, &error)) << error.Describe() << "\n" << source;
    EXPECT_EQ(compiled.resources.size(), 1u) << source;
    return compiled.resources.empty() ? Bytes{} : compiled.resources[0].bytes;
}

// Tests compare this text instead of the vectors, so a failure prints readable bytes.
std::string Hex(const Bytes& bytes) {
    std::string out;
    // Two digits, a space and the terminator fill the four characters exactly.
    char two[4];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X ", b);
        out += two;
    }
    return out;
}

TEST(ResourceCompiler, FieldsLayOutLittleEndianBytes) {
    struct Case { const char* fields; Bytes expected; };
    // Numbers go low byte first, so word 0xE010 becomes 10 E0 and -2 becomes FE FF. A code is
    // stored as a 32-bit number and its letters come out reversed. A string ends with one zero
    // byte, even when written as several quoted parts, while chars adds none. Both ends of the
    // byte range are tried: 255 and -1 give the same FF.
    const Case cases[] = {
        {"byte 1 255 -1", {0x01, 0xFF, 0xFF}},
        {"word 0 0xE010 -2", {0x00, 0x00, 0x10, 0xE0, 0xFE, 0xFF}},
        {"long 0x00FFFFFF -1", {0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"code \"Ttl1\" code \"DRAW\"", {'1', 'l', 't', 'T', 'W', 'A', 'R', 'D'}},
        {"string \"ab\" chars \"cd\"", {'a', 'b', 0, 'c', 'd'}},
        {"string \"\\r\\n\\t\\\\\\\"\\x7F\\0z\"", {13, 10, 9, '\\', '"', 0x7F, 0, 'z', 0}},
        {"string \"one \" \"two\"", {'o', 'n', 'e', ' ', 't', 'w', 'o', 0}},
        {"zeros 3 byte 9", {0, 0, 0, 9}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::string source = std::string("resource TEST 1 {\n") + c.fields + "\n}\n";
        EXPECT_EQ(Hex(BytesOf(source)), Hex(c.expected)) << c.fields;
    }
}

TEST(ResourceCompiler, AlignmentZeroFillsToAMultiple) {
    struct Case { const char* source; size_t size; };
    // The size is rounded up to the next multiple: 2 + 4 bytes become 32, 32 stays, 33 becomes 64,
    // and an empty resource stays empty. An align on the resource itself replaces the file's, so
    // align 1 switches the padding off for that resource.
    const Case cases[] = {
        {"align 32 resource A 1 { word 0 code \"HDLR\" }", 32},
        {"align 32 resource A 1 { zeros 32 }", 32},
        {"align 32 resource A 1 { zeros 33 }", 64},
        {"align 32 resource A 1 { }", 0},
        {"resource A 1 align 16 { byte 1 }", 16},
        {"align 32 resource A 1 align 1 { byte 1 }", 1},
        {"resource A 1 { byte 1 }", 1},
    };
    for (const Case& c : cases) {
        const Bytes bytes = BytesOf(c.source);
        EXPECT_EQ(bytes.size(), c.size) << c.source;
    }
    // The sizes above do not show where the filling goes. Here the six data bytes come first and
    // 26 zeros follow.
    const Bytes padded = BytesOf("align 32 resource A 1 { word 0 code \"HDLR\" }");
    EXPECT_EQ(Hex(padded), Hex(Bytes{0, 0, 'R', 'L', 'D', 'H', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ResourceCompiler, DefinesStandForNumbers) {
    // 19000 is 0x4A38, stored as 38 4A.
    EXPECT_EQ(Hex(BytesOf("define kBase 19000\nresource A 1 { word kBase }")), Hex(Bytes{0x38, 0x4A}));
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    // A defined name also works where the resource's number is expected, not just inside the
    // braces.
    ASSERT_TRUE(vtrc::CompileSource("define kId 900\nresource MENU kId { }", "m.vrc", &compiled, &error));
    EXPECT_EQ(compiled.resources[0].id, 900);
    EXPECT_EQ(compiled.resources[0].type, "MENU");
}

TEST(ResourceCompiler, StringTablesMakeOneResourcePerEntry) {
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    ASSERT_TRUE(vtrc::CompileSource("strings {\n 10001 \"One\"\n 10002 \"\" // none\n 10101 \"a\" \"b\"\n}",
                                    "s.vrc", &compiled, &error))
        << error.Describe();
    ASSERT_EQ(compiled.resources.size(), 3u);
    EXPECT_EQ(compiled.resources[0].type, "STRING");
    EXPECT_EQ(compiled.resources[0].id, 10001);
    // Table entries carry no terminating zero, unlike the string field: "One" is exactly three
    // bytes, and the empty entry still makes a resource, of size 0.
    EXPECT_EQ(std::string(compiled.resources[0].bytes.begin(), compiled.resources[0].bytes.end()), "One");
    EXPECT_TRUE(compiled.resources[1].bytes.empty());
    EXPECT_EQ(std::string(compiled.resources[2].bytes.begin(), compiled.resources[2].bytes.end()), "ab");
    EXPECT_EQ(compiled.resources[2].line, 4);
}

TEST(ResourceCompiler, ErrorsNameTheFileAndLine) {
    struct Case { const char* source; int line; const char* message; };
    const Case cases[] = {
        {"resource A 1 {\n  word 70000\n}", 2, "outside"},
        {"resource A 1 {\n\n  byte 256 }", 3, "outside"},
        {"resource A 1 {\n  long 0x100000000 }", 2, "too large"},
        {"resource A 1 { code \"abc\" }", 1, "exactly four"},
        {"resource A 1 {\n  string \"open\n}", 2, "unterminated"},
        {"resource A 1 { string \"\\q\" }", 1, "unknown escape"},
        {"resource A 1 { string \"\\x4\" }", 1, "two hexadecimal"},
        {"resource A 1 { string \"caf\xC3\xA9\" }", 1, "above 127"},
        {"resource A 1 {\n  wrd 1 }", 2, "unknown field 'wrd'"},
        {"resource A 1 {\n  word kMissing }", 2, "unknown name 'kMissing'"},
        {"resource A 1 {\n  word }", 2, "needs at least one number"},
        {"resource A 1 {\n  word\n  word 1 }", 3, "unknown name 'word'"},
        {"resource A 1 {\n  word 1\n", 3, "the end of the file"},
        {"resource TOOLONGNAME 1 { }", 1, "longer than 8"},
        {"resource A 70000 { }", 1, "outside"},
        {"resource A { }", 1, "expected a number"},
        {"resource A 1 word 1 }", 1, "expected '{'"},
        {"resource A 1 { }\n\nresource A 1 { }", 3, "already defined at x.vrc:1"},
        {"strings {\n 1 \"a\"\n 1 \"b\" }", 3, "already defined"},
        {"strings {\n 5 }", 2, "expected a string"},
        {"define k 1\ndefine k 2", 2, "defined twice"},
        {"\n\nbogus", 3, "unknown item 'bogus'"},
        {"resource A 1 { byte 12z }", 1, "malformed number"},
        {"resource A 1 { byte $ }", 1, "unexpected character"},
        {"align 0", 1, "outside"},
    };
    for (const Case& c : cases) {
        // A new result for each case, because resources add up from one call to the next. With a
        // shared one, a second "resource A 1" could fail as a duplicate instead of for its own
        // fault.
        vtrc::CompiledResources compiled;
        vtrc::SourceError error;
        EXPECT_FALSE(vtrc::CompileSource(c.source, "x.vrc", &compiled, &error)) << c.source;
        EXPECT_EQ(error.line, c.line) << c.source << "\n -> " << error.Describe();
        EXPECT_NE(error.Describe().find(c.message), std::string::npos) << c.source << "\n -> " << error.Describe();
        // rfind with position 0 can match only at the start, so this checks that the description
        // begins with file, line and "error: ".
        EXPECT_EQ(error.Describe().rfind("x.vrc:" + std::to_string(c.line) + ": error: ", 0), 0u) << error.Describe();
    }
}

TEST(ResourceCompiler, DuplicatesAcrossFilesAreCaught) {
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    ASSERT_TRUE(vtrc::CompileSource("resource A 7 { }", "first.vrc", &compiled, &error));
    // A resource is known by type and number together, so B 7 and A 8 both go in beside A 7.
    ASSERT_TRUE(vtrc::CompileSource("resource B 7 { }\nresource A 8 { }", "second.vrc", &compiled, &error));
    EXPECT_FALSE(vtrc::CompileSource("\nresource A 7 { }", "third.vrc", &compiled, &error));
    // The message names both places: the line of the second definition, 2 because of the leading
    // line break, and the file and line of the first.
    EXPECT_EQ(error.Describe(), "third.vrc:2: error: A 7 is already defined at first.vrc:1");
}

TEST(ResourceImage, DirectoryIsSortedAndReadsBack) {
    Bytes image;
    vtrc::SourceError error;
    // The source order is deliberately mixed. The image must come out by type and then by number,
    // which puts ZZZZ 1 before ZZZZ 2 although it was written later. ZZZZ 1 is empty and still
    // needs its entry.
    ASSERT_TRUE(vtrc::CompileToImage("module \"M-ONE\"\ndescription \"m.vlx\"\n"
                                     "resource ZZZZ 2 { byte 1 2 3 }\nresource AAAA 9 { word 7 }\n"
                                     "resource ZZZZ 1 { }\nresource STR# 1000 { long -1 }",
                                     "i.vrc", &image, &error))
        << error.Describe();
    kernel::ResourceImage parsed;
    ASSERT_TRUE(kernel::ParseResourceImage(image, &parsed));
    EXPECT_EQ(parsed.moduleName, "M-ONE");
    EXPECT_EQ(parsed.description, "m.vlx");
    ASSERT_EQ(parsed.entries.size(), 4u);
    const std::pair<std::string, int32_t> order[] = {{"AAAA", 9}, {"STR#", 1000}, {"ZZZZ", 1}, {"ZZZZ", 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(parsed.entries[i].type, order[i].first) << i;
        EXPECT_EQ(parsed.entries[i].id, order[i].second) << i;
        // The data are 2, 4, 0 and 3 bytes long, so without filling after the 2-byte resource the
        // next would not start on a multiple of 4.
        EXPECT_EQ(parsed.entries[i].offset % 4, 0u) << "data are 4-byte aligned";
    }
    const kernel::ResourceEntry& last = parsed.entries[3];
    // Checked with ASSERT before the three bytes are taken out below. The size is the resource's
    // own, without any filling.
    ASSERT_EQ(last.size, 3u);
    EXPECT_EQ(Hex(Bytes(parsed.bytes.begin() + last.offset, parsed.bytes.begin() + last.offset + 3)),
              Hex(Bytes{1, 2, 3}));
}

TEST(ResourceImage, DamagedImagesAreRefused) {
    Bytes image;
    vtrc::SourceError error;
    ASSERT_TRUE(vtrc::CompileToImage("module \"M\" resource A 1 { zeros 8 } resource B 2 { zeros 8 }", "d.vrc",
                                     &image, &error));
    kernel::ResourceImage parsed;
    // The undamaged image must be accepted first. Otherwise the refusals below could have another
    // cause than the damage.
    ASSERT_TRUE(kernel::ParseResourceImage(image, &parsed));
    struct Damage { const char* what; size_t offset; uint8_t value; };
    // A header of 24 bytes is followed by directory entries of 24 bytes each, with the data offset
    // 12 bytes into an entry and the size 16 bytes in. Numbers are little-endian, so a small value
    // in a high byte is enough: 0x01 in the last byte of the size adds 16,777,216. Turning the
    // first type from A into C puts it after B and breaks the order.
    const Damage damages[] = {
        {"magic", 0, 'X'},
        {"count beyond the directory", 8, 0x7F},
        {"module name outside", 15, 0x40},
        {"data offset outside", 24 + 12 + 2, 0x10},
        {"data size outside", 24 + 16 + 3, 0x01},
        {"directory out of order", 24, 'C'},
        {"empty type name", 24 + 24, 0},
    };
    for (const Damage& d : damages) {
        // Each case changes one byte of a fresh copy, so the damages do not add up and each check
        // has to catch its own.
        Bytes damaged = image;
        damaged[d.offset] = d.value;
        EXPECT_FALSE(kernel::ParseResourceImage(damaged, &parsed)) << d.what;
    }
    // The cuts leave nothing, part of the header, part of the first directory entry (bytes 24 to
    // 47), and all but the last byte.
    for (size_t length : {size_t{0}, size_t{8}, size_t{30}, image.size() - 1}) {
        EXPECT_FALSE(kernel::ParseResourceImage(Bytes(image.begin(), image.begin() + static_cast<long>(length)),
                                                &parsed))
            << "cut at " << length;
    }
}

}  // namespace

namespace {

// Gives each test a real folder, because includes are read from disk. Its name holds the process
// number, and TearDown removes it with everything in it.
class IncludedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "/vt-" + std::to_string(getpid()) + "-vrc-include";
        // Creates dir_ as well as shared. Write depends on both, since an ofstream does not create
        // missing folders.
        std::filesystem::create_directories(dir_ + "/shared");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(dir_ + "/" + name) << text;
        return dir_ + "/" + name;
    }
    std::string dir_;
};

TEST_F(IncludedFiles, DefinesAreSharedAndEachFileIsReadOnce) {
    Write("shared/commands.vrh", "define kCut 902\ndefine kCopy 903\n");
    // The name is looked up beside the file that includes it, here in shared, not beside menu.vrc.
    // This makes commands.vrh wanted twice; reading it again would define kCut a second time,
    // which is an error.
    Write("shared/more.vrh", "include \"commands.vrh\"\ndefine kPaste 904\n");
    const std::string main = Write("menu.vrc",
                                   "include \"shared/commands.vrh\"\ninclude \"shared/more.vrh\"\n"
                                   "resource KEYS 1000 { word kCut kCopy kPaste }\n");
    std::ifstream in(main);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    // The compiler is given the text itself. The path beside it serves to find the included files
    // and to name the file in errors.
    ASSERT_TRUE(vtrc::CompileSource(text, main, &compiled, &error)) << error.Describe();
    ASSERT_EQ(compiled.resources.size(), 1u);
    // 902, 903 and 904 are 0x0386, 0x0387 and 0x0388, each stored low byte first.
    EXPECT_EQ(compiled.resources[0].bytes, (std::vector<uint8_t>{0x86, 0x03, 0x87, 0x03, 0x88, 0x03}));
    // This source includes nothing. It knows kPaste because the same result object is passed
    // again, so that object must be kept for all files of one run.
    ASSERT_TRUE(vtrc::CompileSource("resource KEYS 1001 { word kPaste }", dir_ + "/later.vrc", &compiled, &error))
        << "a later file of the same run sees the names";
}

TEST_F(IncludedFiles, ErrorsInsideAnIncludedFileNameThatFile) {
    const std::string bad = Write("bad.vrh", "define kOne 1\n\ndefine kTwo\n");
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    // main.vrc is never written: its text is passed directly, and its path is needed just for the
    // folder in which bad.vrh is found.
    EXPECT_FALSE(vtrc::CompileSource("include \"bad.vrh\"", dir_ + "/main.vrc", &compiled, &error));
    EXPECT_EQ(error.file, bad);
    EXPECT_EQ(error.line, 4) << error.Describe();
    EXPECT_FALSE(vtrc::CompileSource("\ninclude \"missing.vrh\"", dir_ + "/main.vrc", &compiled, &error));
    // A file that cannot be read has no line of its own to report, so the error carries the line
    // of the include, which is 2 after the leading line break.
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.message.find("cannot read"), std::string::npos) << error.Describe();
}

}  // namespace
