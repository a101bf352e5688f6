// vantello-thumbnail as a file manager calls it: the size asked for on the
// longer side, a path or a file:// URI, a PNG, and clear failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>

#include "private_mount.h"
#include "scoped_environment.h"
#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::ToolRun;

// The width and height of a PNG from its IHDR chunk; 0 × 0 for no PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    // A PNG opens with 8 signature bytes, 4 of chunk length and 4 of chunk type, so the width is
    // at 16, the height at 20, and 24 bytes are needed to read both.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // Joins four bytes, highest first. The casts stop a signed char from spreading its sign: the
    // width 128 ends in the byte 0x80, which would otherwise count as -128.
    auto word = [&bytes](size_t at) {
        return (static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16) |
               (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
    };
    return {word(16), word(20)};
}

class Thumbnailer : public ::testing::Test {
protected:
    // Declared first because the two variables below take their paths from it while the members
    // are initialised in order.
    tool_test::Scratch scratch;
    ScopedEnvironment home_{"HOME", (scratch / "home").string()};
    ScopedEnvironment config_{"XDG_CONFIG_HOME", (scratch / "config").string()};
};

TEST_F(Thumbnailer, WritesAPngOfTheRequestedSizeOnTheLongerSide) {
    // shapes.vnt is 320 x 240.
    const std::filesystem::path spaced = scratch / "my title.vnt";
    // The blank in the name gives the URI case something to decode, as %20, and the plain path
    // case a blank to keep.
    std::filesystem::copy_file(tool_test::Example("shapes.vnt"), spaced);
    struct Case {
        std::vector<std::string> size;
        std::string input;
        std::pair<int, int> expected;
    };
    // The shorter side follows the 4:3 shape: 240 * 96 / 320 = 72. Without -s the longer side is
    // 128. At size 1 the height would be 0.75, and the picture must still be one pixel high.
    const Case cases[] = {
        {{"-s", "96"}, tool_test::Example("shapes.vnt").string(), {96, 72}},
        {{}, tool_test::Example("shapes.vnt").string(), {128, 96}},
        {{"-s", "256"}, "file://" + (scratch / "my%20title.vnt").string(), {256, 192}},
        {{"-s", "1"}, spaced.string(), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string out = (scratch / "thumb.png").string();
        std::vector<std::string> arguments = c.size;
        arguments.insert(arguments.end(), {c.input, out});
        const ToolRun run = RunTool("vantello-thumbnail", arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(PngSize(tool_test::ReadText(out)), c.expected);
        // Removed after each case, so a run that writes nothing cannot pass on the picture of the
        // one before.
        std::filesystem::remove(out);
    }
}

TEST_F(Thumbnailer, FailuresSayWhyAndWriteNothing) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    const std::string out = (scratch / "thumb.png").string();
    // Status 1 stands for an input that cannot be turned into a picture, 2 for a call that is
    // wrong in itself.
    const Case cases[] = {
        {{(scratch / "missing.vnt").string(), out}, 1, "missing.vnt"},
        {{tool_test::Fixture("").string(), out}, 1, "vantello-thumbnail:"},
        {{"-s", "0", tool_test::Example("shapes.vnt").string(), out}, 2, "-s takes a size"},
        {{"http://example.org/a.vnt", out}, 2, "not a local file"},
        {{tool_test::Example("shapes.vnt").string()}, 2, "expected INPUT and OUTPUT"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool("vantello-thumbnail", c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments[0];
    }
}

// The output is replaced only when the new picture is whole: a full disk
// keeps the thumbnail that was there, a read-only one is refused, and a
// device that fails the write stays a device.
TEST_F(Thumbnailer, AFailedWriteKeepsWhatWasThere) {
    const std::string title = tool_test::Example("shapes.vnt").string();
    const std::filesystem::path folder = scratch / "disk";
    vt_test::PrivateMount disk(folder, "size=64k");
    // The mount may not be possible where the tests run, and then the whole test is skipped,
    // including the parts that do not use the small disk.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string kept = (folder / "kept.png").string();
    // Has to be written before the filler, while there is still room.
    std::ofstream(kept) << "older";
    {
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Writes blocks of 4 KiB until the stream fails, which is when the disk is full. The
        // surrounding braces close the file before the program runs.
        while (filler.write(block.data(), block.size())) {}
    }
    ToolRun run = RunTool("vantello-thumbnail", {"-s", "512", title, kept});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vantello-thumbnail: cannot write " + kept + ": the disk is full\n");
    EXPECT_EQ(tool_test::ReadText(kept), "older");

    const std::string locked = (scratch / "locked.png").string();
    std::ofstream(locked) << "older";
    ::chmod(locked.c_str(), 0444);
    // Only the file is read-only, not its folder. Renaming a new file over it would succeed, so
    // the program has to look at the mode of the file itself.
    run = RunTool("vantello-thumbnail", {title, locked});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vantello-thumbnail: cannot write " + locked + ": the file is read-only\n");
    EXPECT_EQ(tool_test::ReadText(locked), "older");

    const std::string full = (scratch / "full").string();   // as /dev/full: every write fails
    // The node is made in the scratch folder, so a program that replaced its output would harm
    // this one and not the device of the system.
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
    run = RunTool("vantello-thumbnail", {title, full});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vantello-thumbnail: cannot write " + full + ": the disk is full\n");
    struct stat info {};
    // lstat does not follow links, so a link put in place of the device would show up as well.
    ASSERT_EQ(::lstat(full.c_str(), &info), 0) << "the device was removed";
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
