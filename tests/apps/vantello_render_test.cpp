// vantello-render: raw pixels of a known title, PNG images, frame counts and
// sizes, standard output, and failures that leave no output file behind.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>

#include "png_read_support.h"
#include "tool_run_support.h"

using tool_test::Fixture;
using tool_test::RunTool;
using tool_test::Scratch;

namespace {

// Drives vantello-render through RunTool and judges it by its exit status, standard output, error
// text and the files left in a Scratch folder. Raw output is indexed byte by byte through
// RawPixel, PNG output is decoded by ReadPng, and one test sets the two against each other pixel
// by pixel. The expected statuses are 0 for a finished picture, 1 for a title or an output file
// that fails, and 2 for refused arguments. The tests share no state, and those that write files
// make a Scratch of their own.
constexpr int kRawPixel = 4;

// Pixel (x, y) of a raw top-to-bottom frame of width w.
std::vector<uint8_t> RawPixel(const std::string& raw, int w, int x, int y, int frame = 0, int h = 0) {
    // Whole frames of w * h pixels are skipped first, then whole rows, then pixels. In an 8-wide
    // frame pixel (1, 1) starts at (1 * 8 + 1) * 4 = 36. The height matters only for frames after
    // the first, so it may stay 0 for frame 0 but must be passed for later ones.
    const size_t at = static_cast<size_t>(frame) * w * h * kRawPixel + (static_cast<size_t>(y) * w + x) * kRawPixel;
    // Nothing is checked against the length of raw here, so the caller must have asserted the size
    // before asking for a pixel.
    return std::vector<uint8_t>(raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at) + 4);
}

std::string PixelText(const std::vector<uint8_t>& p) {
    // Four two-digit numbers, three blanks and the terminator take 12 bytes, so 16 is enough. The
    // vector must hold at least four values.
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X", p[0], p[1], p[2], p[3]);
    return text;
}

TEST(VantelloRender, RawHoldsTheFramePixelsTopRowFirst) {
    const tool_test::ToolRun run =
        RunTool("vantello-render", {Fixture("square.vnt").string(), "--format", "raw", "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    // This has to be an ASSERT: the loops below index all 192 bytes, and a shorter output would be
    // read past its end.
    ASSERT_EQ(run.out.size(), 8u * 6u * 4u);
    // The opaque background is 0x00336699 with the alpha byte 31; the red
    // rectangle covers (1, 1, 5, 3), so rows 0, 3, 4, 5 and columns 0, 5, 6, 7
    // are background only.
    const std::vector<uint8_t> background = {0x33, 0x66, 0x99, 0x1F};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The right and bottom edges are exclusive, so the rectangle fills columns 1 to 4 and
            // rows 1 and 2.
            const bool inRectangle = x >= 1 && x < 5 && y >= 1 && y < 3;
            const std::vector<uint8_t> pixel = RawPixel(run.out, 8, x, y);
            if (!inRectangle) {
                EXPECT_EQ(pixel, background) << "(" << x << ", " << y << ") " << PixelText(pixel);
            }
        }
    }
    // Raw pixels are stored blue, green, red, alpha, which is why red is looked up at index 2. The
    // colour is checked against bounds and not exact values.
    const std::vector<uint8_t> inside = RawPixel(run.out, 8, 1, 1);
    EXPECT_GT(inside[2], 0xF0) << PixelText(inside);   // red
    EXPECT_LT(inside[1], 0x10) << PixelText(inside);   // green
    EXPECT_LT(inside[0], 0x10) << PixelText(inside);   // blue
}

TEST(VantelloRender, SizeAndFrameCountGiveTheRawLength) {
    struct Case {
        std::vector<std::string> options;
        size_t bytes;
    };
    // The length is frames * width * height * 4 with no header and no row padding: two frames of
    // 3x2 give 2 * 3 * 2 * 4 = 48 bytes. That case also shows that the size applies to each frame.
    const Case cases[] = {
        {{}, 8 * 6 * 4},
        {{"--size", "16x12"}, 16 * 12 * 4},
        {{"--frames", "3"}, 3 * 8 * 6 * 4},
        {{"--size", "3x2", "--frames", "2"}, 2 * 3 * 2 * 4},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {Fixture("square.vnt").string(), "--format", "raw", "-o", "-"};
        // The options land after "-o -", so the program must accept them behind the output name
        // too.
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const tool_test::ToolRun run = RunTool("vantello-render", arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.size(), c.bytes) << c.options.size() << " options";
    }
}

TEST(VantelloRender, RepeatedFramesAreEachRenderedFromZero) {
    const tool_test::ToolRun run =
        RunTool("vantello-render", {Fixture("square.vnt").string(), "--format", "raw", "--frames", "3", "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t frame = 8 * 6 * 4;
    ASSERT_EQ(run.out.size(), 3 * frame);
    // The length asserted above keeps these substr offsets inside the string. Equal bytes mean
    // that no frame carries drawing over from the one before it.
    EXPECT_EQ(run.out.substr(frame, frame), run.out.substr(0, frame));
    EXPECT_EQ(run.out.substr(2 * frame, frame), run.out.substr(0, frame));
}

TEST(VantelloRender, RawToAFileEqualsStandardOutput) {
    Scratch scratch;
    const std::string path = (scratch / "square.raw").string();
    const tool_test::ToolRun toFile =
        RunTool("vantello-render", {Fixture("transparent-oval.vnt").string(), "--format", "raw", "-o", path});
    const tool_test::ToolRun toOut =
        RunTool("vantello-render", {Fixture("transparent-oval.vnt").string(), "--format", "raw", "-o", "-"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    ASSERT_EQ(toOut.status, 0) << toOut.err;
    // Once a file is named, no pixels may go to standard output as well.
    EXPECT_TRUE(toFile.out.empty());
    EXPECT_EQ(tool_test::ReadText(path), toOut.out);
    // The folder must hold the output and nothing else, so a temporary file left beside it fails
    // the test.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"square.raw"});
}

using tool_test::PngImage;
using tool_test::ReadPng;

TEST(VantelloRender, PngOfAnOpaqueTitleIsOpaqueAndInTheRightColours) {
    // No --format is given here, so this also fixes PNG as the default format.
    const tool_test::ToolRun run = RunTool("vantello-render", {Fixture("square.vnt").string(), "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const PngImage png = ReadPng(run.out);
    ASSERT_TRUE(png.read);
    EXPECT_EQ(png.width, 8u);
    EXPECT_EQ(png.height, 6u);
    // The raw form of this title has alpha 0x1F in its background, and that value must not reach
    // the PNG: raw 33 66 99 1F is expected back as 99 66 33 FF.
    EXPECT_FALSE(png.hasAlpha);
    // Top-left pixel: the background, red 0x99, green 0x66, blue 0x33.
    EXPECT_EQ(std::vector<uint8_t>(png.rgba.begin(), png.rgba.begin() + 4),
              (std::vector<uint8_t>{0x99, 0x66, 0x33, 0xFF}));
}

TEST(VantelloRender, PngOfATransparentTitleKeepsTheFrameAlpha) {
    const tool_test::ToolRun raw =
        RunTool("vantello-render", {Fixture("transparent-oval.vnt").string(), "--format", "raw", "-o", "-"});
    const tool_test::ToolRun run = RunTool("vantello-render", {Fixture("transparent-oval.vnt").string(), "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(raw.status, 0) << raw.err;
    const PngImage png = ReadPng(run.out);
    ASSERT_TRUE(png.read);
    EXPECT_TRUE(png.hasAlpha);
    // Equal sizes let one index walk both buffers in the loop below, four bytes to a pixel.
    ASSERT_EQ(png.rgba.size(), raw.out.size());
    for (size_t i = 0; i < raw.out.size(); i += 4) {
        EXPECT_EQ(png.rgba[i + 3], static_cast<uint8_t>(raw.out[i + 3])) << "alpha of pixel " << i / 4;
        // Red is byte 0 in the decoded PNG and byte 2 in the raw frame, while alpha is byte 3 in
        // both. The cast is needed because char may be signed, and 0xFF would then compare as -1
        // with 255.
        EXPECT_EQ(png.rgba[i], static_cast<uint8_t>(raw.out[i + 2])) << "red of pixel " << i / 4;
    }
    EXPECT_EQ(png.rgba[3], 0) << "the corner is clear background";
}

TEST(VantelloRender, SeveralPngFramesGoToNumberedFiles) {
    Scratch scratch;
    const tool_test::ToolRun run = RunTool(
        "vantello-render", {Fixture("square.vnt").string(), "--frames", "3", "-o", (scratch / "out.png").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The number goes between the stem and the extension, counts from 1 and has four digits. No
    // plain out.png is written next to the numbered files.
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"out-0001.png", "out-0002.png", "out-0003.png"}));
    EXPECT_TRUE(ReadPng(tool_test::ReadText(scratch / "out-0002.png")).read);
}

const char* const kNotTitles[] = {
    "not-a-title.vnt", "empty.vnt",           "short.vnt",           "version-0.vnt",
    "size-above-file.vnt", "size-gigabytes.vnt", "records-do-not-tile.vnt", "count-too-large.vnt",
    "missing.vnt", "",
};

TEST(VantelloRender, FailsOnNonTitlesLeavingNoOutputBehind) {
    for (const char* format : {"png", "raw"}) {
        for (const char* name : kNotTitles) {
            // Each combination gets a fresh folder, so a file left by one run cannot be blamed on
            // the next.
            Scratch scratch;
            const std::string out = (scratch / "out").string();
            const tool_test::ToolRun run =
                RunTool("vantello-render", {Fixture(name).string(), "--format", format, "--frames", "2", "-o", out});
            EXPECT_EQ(run.status, 1) << name << " " << format;
            // The first newline must also be the last character, so a message spread over two
            // lines fails.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << name << ": " << run.err;
            EXPECT_TRUE(scratch.Names().empty()) << name << " " << format << " left a file";
        }
    }
}

TEST(VantelloRender, AFailureKeepsAnOlderOutputFile) {
    Scratch scratch;
    const std::filesystem::path out = scratch / "keep.png";
    { std::FILE* f = std::fopen(out.c_str(), "w"); std::fputs("older", f); std::fclose(f); }
    const tool_test::ToolRun run = RunTool("vantello-render", {Fixture("short.vnt").string(), "-o", out.string()});
    EXPECT_EQ(run.status, 1);
    // The old bytes must survive, so the program may not truncate the output before it knows that
    // the title can be rendered.
    EXPECT_EQ(tool_test::ReadText(out), "older");
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"keep.png"});
}

TEST(VantelloRender, FailsWhenTheOutputCannotBeWritten) {
    Scratch scratch;
    // The title is a good one and only the folder is absent, so the status 1 can come from the
    // output alone.
    const tool_test::ToolRun run = RunTool(
        "vantello-render", {Fixture("square.vnt").string(), "-o", (scratch / "no-folder/out.png").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(VantelloRender, RefusesWrongArguments) {
    const std::string title = Fixture("square.vnt").string();
    // Each list breaks one rule of the command line: something required is absent, a value is out
    // of range or not a number, an option is unknown, or an option stands last with no value after
    // it.
    const std::vector<std::vector<std::string>> cases = {
        {title},                                   // no output
        {"-o", "-"},                               // no title
        {title, "-o"},
        {title, "-o", ""},                         // an empty output name
        {title, "--size", "0x10", "-o", "-"},
        {title, "--size", "10", "-o", "-"},
        {title, "--size", "5000x10", "-o", "-"},
        {title, "--size", "10x8176", "-o", "-"},
        {title, "--format", "gif", "-o", "-"},
        {title, "--frames", "0", "-o", "-"},
        {title, "--frames", "x", "-o", "-"},
        {title, "--bogus", "-o", "-"},
        {title, "--png-level", "10", "-o", "-"},
        {title, "--png-level", "-1", "-o", "-"},
        {title, "--png-level", "fast", "-o", "-"},
        {title, "-o", "-", "--png-level"},
    };
    for (const auto& arguments : cases) {
        const tool_test::ToolRun run = RunTool("vantello-render", arguments);
        // Calling back() needs a list that is not empty, which holds for each case above. The
        // third-from-last kind of detail is not shown: a failure names just the last argument and
        // the count.
        EXPECT_EQ(run.status, 2) << arguments.back() << " (" << arguments.size() << " arguments)";
        // Many of these cases send the picture to standard output, so an empty one shows that the
        // arguments were refused before any pixel was written.
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(VantelloRender, RendersEveryExample) {
    for (const char* name : {"shapes.vnt", "lines-and-polygons.vnt", "text.vnt", "lower-third.vnt", "animated-only.vnt"}) {
        const tool_test::ToolRun run = RunTool("vantello-render", {tool_test::Example(name).string(), "-o", "-"});
        // EXPECT lets the loop go on, so one broken example does not hide the others.
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_TRUE(ReadPng(run.out).read) << name;
    }
}

}  // namespace
