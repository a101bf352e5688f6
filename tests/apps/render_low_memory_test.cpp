// vantello-render under a memory limit: a title too large for the memory it
// may have ends with a one-line message and status 1, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tool_run_support.h"

using tool_test::Example;
using tool_test::Fixture;
using tool_test::RunTool;
using tool_test::Scratch;

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// (AddressSanitizer needs more address space than the limits leave.)

constexpr int kFrameOffset = 10;   // the title's frame: left, top, right, bottom

// square.vnt with its frame made width × height.
std::string Resized(const Scratch& scratch, int16_t width, int16_t height) {
    std::string bytes = tool_test::ReadText(Fixture("square.vnt"));
    const auto put = [&bytes](int at, int16_t value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    put(kFrameOffset + 4, width);
    put(kFrameOffset + 6, height);
    const std::string path = (scratch / "big.vnt").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(RenderLowMemory, EndsWithAMessageAtEveryLimit) {
    Scratch scratch;
    const std::string title = Resized(scratch, 4095, 8175);
    // From too little for the frame to just too little for the 4 × mask.
    for (const long limitKb : {150000L, 190000L, 230000L, 270000L}) {
        const tool_test::ToolRun run =
            RunTool("vantello-render", {title, "--format", "raw", "-o", (scratch / "out.raw").string()},
                    tool_test::ToolLimits{limitKb});
        EXPECT_EQ(run.status, 1) << limitKb << " KB: " << run.err;
        EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << limitKb << " KB: " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << limitKb << " KB: " << run.err;
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"big.vnt"}) << limitKb;
    }
}

// Near the least the program can start with, a small title as a PNG: the
// frame's copy and the encoder's thread are what run out here (an encoder
// thread with no room for its stack aborted the run). Each run draws the
// frame or ends with a one-line message; below these limits the system's
// loader and libraries fail before the program starts.
TEST(RenderLowMemory, ASmallTitleNearTheLeastMemoryIsDrawnOrEndsWithAMessage) {
    Scratch scratch;
    int drawn = 0;
    for (long limitKb = 32500; limitKb <= 38000; limitKb += 500) {
        const std::string out = (scratch / ("out-" + std::to_string(limitKb) + ".png")).string();
        const tool_test::ToolRun run = RunTool("vantello-render", {Example("text.vnt").string(), "--format", "png", "-o", out},
                                               tool_test::ToolLimits{limitKb});
        ASSERT_TRUE(run.status == 0 || run.status == 1) << limitKb << " KB: status " << run.status << ": " << run.err;
        if (run.status == 0) {
            ++drawn;
            EXPECT_TRUE(std::filesystem::is_regular_file(out)) << limitKb;
            EXPECT_EQ(run.err, "") << limitKb;
        } else {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << limitKb << " KB: " << run.err;
            EXPECT_FALSE(std::filesystem::exists(out)) << limitKb;
        }
    }
    EXPECT_GT(drawn, 0) << "no limit of the sweep left room to draw the title";
}

#endif

}  // namespace
