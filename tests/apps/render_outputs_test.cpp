// vantello-render's outputs that are not plain files: device nodes and FIFOs
// stay what they are and get the bytes; a link stays and the file it names
// gets them; a read-only file is refused with its reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "private_mount.h"
#include "tool_run_support.h"

using tool_test::Fixture;
using tool_test::RunTool;
using tool_test::Scratch;

namespace {

// The raw frame of square.vnt, as written to standard output.
std::string RawOfSquare() {
    // Each call runs the renderer again, so the expected bytes come from the program's own
    // standard output and not from a stored file.
    return RunTool("vantello-render", {Fixture("square.vnt").string(), "--format", "raw", "-o", "-"}).out;
}

TEST(RenderOutputs, ADeviceNodeStaysADevice) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    Scratch scratch;
    const std::string null = (scratch / "null").string();
    // Character device 1, 3 is the null device on Linux. It discards what it is given, so the test
    // can check the exit status and the node, but not the bytes.
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0) << std::strerror(errno);
    for (const char* format : {"png", "raw"}) {
        const tool_test::ToolRun run =
            RunTool("vantello-render", {Fixture("square.vnt").string(), "--format", format, "-o", null});
        EXPECT_EQ(run.status, 0) << format << ": " << run.err;
        struct stat info;
        // lstat looks at the name itself without following a link, so a node replaced by a link or
        // by a plain file would be noticed.
        ASSERT_EQ(::lstat(null.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << format;
        EXPECT_EQ(info.st_rdev, ::makedev(1, 3)) << format;
    }
    // Also shows that no temporary file is left beside the node.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"null"});
}

TEST(RenderOutputs, AFifoGetsTheFrameAndStaysAFifo) {
    Scratch scratch;
    const std::string fifo = (scratch / "frames").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening a FIFO blocks until the other end is opened too, so the reading needs a thread of
    // its own. The main thread may look at got only after the join.
    std::thread reader([&] { got = tool_test::ReadText(fifo); });
    const tool_test::ToolRun run =
        RunTool("vantello-render", {Fixture("square.vnt").string(), "--format", "raw", "-o", fifo});
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(got, RawOfSquare());
    struct stat info;
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(RenderOutputs, ALinkStaysAndItsTargetGetsTheFrame) {
    Scratch scratch;
    std::ofstream(scratch / "target.raw") << "older";
    // The target is relative, so it is resolved from the link's own folder; read_symlink below
    // gives back exactly this text.
    std::filesystem::create_symlink("target.raw", scratch / "link.raw");
    const tool_test::ToolRun run = RunTool(
        "vantello-render", {Fixture("square.vnt").string(), "--format", "raw", "-o", (scratch / "link.raw").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(scratch / "link.raw"));
    EXPECT_EQ(std::filesystem::read_symlink(scratch / "link.raw"), "target.raw");
    // The target held other text before, so equality shows that it was replaced as a whole and not
    // appended to.
    EXPECT_EQ(tool_test::ReadText(scratch / "target.raw"), RawOfSquare());
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"link.raw", "target.raw"}));
}

TEST(RenderOutputs, AReadOnlyOutputIsRefusedWithItsReason) {
    Scratch scratch;
    const std::filesystem::path out = scratch / "locked.png";
    std::ofstream(out) << "older";
    ::chmod(out.c_str(), 0444);
    // The test is not skipped for root, whom the system lets write in spite of the mode. The
    // refusal expected here therefore cannot depend on a failed open alone.
    const tool_test::ToolRun run = RunTool("vantello-render", {Fixture("square.vnt").string(), "-o", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vantello-render: cannot write " + out.string() + ": the file is read-only\n");
    // The old content must survive, so the refusal has to come before the file is truncated.
    EXPECT_EQ(tool_test::ReadText(out), "older");
}

// A disk that fills up mid-render: the reason in the host's words, no
// frame file left, the file that was there kept.
TEST(RenderOutputs, AFullDiskSaysSoAndLeavesNothing) {
    Scratch scratch;
    const std::filesystem::path folder = scratch / "disk";
    // The file system holds 64 KB, while one raw frame of 320 by 240 takes 320 * 240 * 4 = 307200
    // bytes, so the raw cases run out of space within their first frame.
    vt_test::PrivateMount disk(folder, "size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    std::ofstream(folder / "kept.raw") << "older";
    const std::string title = tool_test::Example("lower-third.vnt").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // The cases are an existing file to be replaced, a new file of several frames, and a numbered
    // PNG sequence, where files of earlier frames have to be removed too. Each argument list ends
    // with -o because the output is appended after it.
    const Case cases[] = {
        {{"--size", "320x240", "--format", "raw", "-o"}, (folder / "kept.raw").string()},
        {{"--size", "320x240", "--format", "raw", "--frames", "3", "-o"}, (folder / "frames.raw").string()},
        {{"--size", "640x480", "--frames", "30", "-o"}, (folder / "seq.png").string()},
    };
    // The cases share one disk and run in order. Each must leave only kept.raw behind, which also
    // gives the next one the same free space.
    for (const Case& c : cases) {
        std::vector<std::string> arguments{title};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(c.output);
        const tool_test::ToolRun run = RunTool("vantello-render", arguments);
        EXPECT_EQ(run.status, 1) << c.output;
        EXPECT_EQ(run.err, "vantello-render: cannot write " + c.output + ": the disk is full\n");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
        // With a single name expected, the unspecified order of a directory listing does not
        // matter.
        EXPECT_EQ(left, std::vector<std::string>{"kept.raw"}) << c.output;
        EXPECT_EQ(tool_test::ReadText(folder / "kept.raw"), "older");
    }
}

}  // namespace
