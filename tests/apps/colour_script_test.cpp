// The palette's colour, opacity, gradient and shadow controls driven by an
// editor script on the title plug-in, as a person's clicks, drags and typed
// picker fields: the saved records hold exactly the paints, safe colours,
// transparencies, kinds and shadow settings the gestures give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

// Offsets of the title file's records.
constexpr size_t kHeaderSize = 40;
constexpr size_t kShadowPaint = 6;
constexpr size_t kObjectPaint = 28;
constexpr size_t kPaintSize = 22;
constexpr size_t kShadowOffset = 62;
constexpr size_t kShadowStyle = 66;

int32_t Long(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return static_cast<int32_t>(v);
}
int16_t Short(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The start of each record of a title file.
std::vector<size_t> Records(const std::string& bytes) {
    std::vector<size_t> starts;
    for (size_t at = kHeaderSize; at + 80 <= bytes.size(); at += static_cast<size_t>(Long(bytes, at + 2))) {
        starts.push_back(at);
        if (Long(bytes, at + 2) <= 0) break;
    }
    return starts;
}

struct Stop {
    int32_t colour, safe;
    int16_t transparency;
};
struct Paint {
    Stop start, end;
    int16_t kind;
};
Paint PaintAt(const std::string& b, size_t at) {
    return Paint{{Long(b, at), Long(b, at + 4), Short(b, at + 8)}, {Long(b, at + 10), Long(b, at + 14), Short(b, at + 18)},
                 Short(b, at + 20)};
}
std::string Text(const Paint& p) {
    char text[160];
    std::snprintf(text, sizeof text, "%06X/%06X t%d - %06X/%06X t%d kind %d", p.start.colour, p.start.safe,
                  p.start.transparency, p.end.colour, p.end.safe, p.end.transparency, p.kind);
    return text;
}

class ColourScript : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VANTELLO_PLUGIN_DIR");
        setenv("HOME", (scratch / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        const std::string original = tool_test::ReadText(tool_test::Example("shapes.vnt"));
        std::ofstream(scratch / "shapes.vnt", std::ios::binary) << original;
        original_ = original;
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    // Runs the lines after opening the copy and selecting every object.
    void Run(const std::string& lines) {
        const std::string path = (scratch / "run.script").string();
        std::ofstream(path) << "open " << (scratch / "shapes.vnt").string() << "\nkey A ctrl\n" << lines;
        const ToolRun run = RunTool("vantello", {"--headless", "--script", path});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    std::string Saved(const std::string& name) { return tool_test::ReadText(scratch / name); }
    std::string SaveAs(const std::string& name) { return "saveas " + (scratch / name).string() + "\n"; }
    Scratch scratch;
    std::string original_;
};

// Every record's object paint, from the original's, changed by `change`.
void ExpectObjectPaints(const std::string& original, const std::string& saved, void (*change)(Paint&),
                        const char* stage) {
    const auto before = Records(original), after = Records(saved);
    ASSERT_EQ(before.size(), after.size()) << stage;
    ASSERT_FALSE(after.empty());
    for (size_t i = 0; i < after.size(); ++i) {
        Paint expected = PaintAt(original, before[i] + kObjectPaint);
        change(expected);
        EXPECT_EQ(Text(PaintAt(saved, after[i] + kObjectPaint)), Text(expected)) << stage << ", object " << i;
        EXPECT_EQ(saved.substr(after[i] + kShadowPaint, kPaintSize), original.substr(before[i] + kShadowPaint, kPaintSize))
            << stage << ", object " << i << ": the shadow paint stays";
    }
}

TEST_F(ColourScript, PickerDragsPopupsDialAndExchangeReachEverySelectedObject) {
    Run("click 30 225\ntype 0\nkey TAB\ntype 0\nkey TAB\ntype 255\nkey RETURN\n" + SaveAs("1.vnt") +
        "click 15 189\ntype 255\nkey TAB\ntype 255\nkey TAB\ntype 0\nkey RETURN\n"
        "press 15 189\ndrag 30 189\ndrag 45 189\nrelease 45 189\n" + SaveAs("2.vnt") +
        "click 30 172\nclick 30 308\n" + SaveAs("3.vnt") +
        "click 13 172\nclick 0 191\nclick 47 172\nclick 75 306\nclick 3 202\n" + SaveAs("4.vnt") +
        "click 50 117\n" + SaveAs("5.vnt"));
    // The preview's picker: both stops blue (safe as it is), transparencies and kinds kept.
    ExpectObjectPaints(original_, Saved("1.vnt"), [](Paint& p) {
        p.start.colour = p.start.safe = p.end.colour = p.end.safe = 0x00FF0000;
    }, "preview picker");
    // The start box's picker (yellow, safe 0x2ADFDF), then the start stop dragged onto the
    // end box: the end stop takes the window's start stop, its transparency 0 included.
    ExpectObjectPaints(original_, Saved("2.vnt"), [](Paint& p) {
        p.start = p.end = Stop{0x0000FFFF, 0x002ADFDF, 0};
        p.start.transparency = 0;
    }, "start box and drag");
    ExpectObjectPaints(original_, Saved("3.vnt"), [](Paint& p) {
        p.start = p.end = Stop{0x0000FFFF, 0x002ADFDF, 100};
    }, "linked popup's Clear");
    // Start popup above its scale: 0, and the clear end comes along; end popup's
    // bottom: 99; the dial's top-left cell: 128.
    ExpectObjectPaints(original_, Saved("4.vnt"), [](Paint& p) {
        p.start = Stop{0x0000FFFF, 0x002ADFDF, 0};
        p.end = Stop{0x0000FFFF, 0x002ADFDF, 99};
        p.kind = 128;
    }, "start and end popups, dial");
    // The exchange: every object takes the window's paints exchanged. The window's
    // shadow paint is the first object's, loaded when everything was selected.
    const std::string four = Saved("4.vnt"), five = Saved("5.vnt");
    const auto records = Records(five);
    const std::string firstShadow = original_.substr(Records(original_)[0] + kShadowPaint, kPaintSize);
    const std::string windowObject = four.substr(Records(four)[0] + kObjectPaint, kPaintSize);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(five.substr(records[i] + kObjectPaint, kPaintSize), firstShadow) << "object " << i;
        EXPECT_EQ(five.substr(records[i] + kShadowPaint, kPaintSize), windowObject) << "object " << i;
    }
}

// A colour drag is under way from its first move: the drag cursor shows
// while the button is still down, and the drop lands where the move went.
TEST_F(ColourScript, OneMoveStartsAColourDragThatReadoutsSeeAtOnce) {
    struct Case {
        const char* gesture;   // press and one drag; the readout follows it
        const char* release;
    };
    // Object swatch onto the shadow swatch, start box onto the end box,
    // preview onto the shadow swatch.
    const Case cases[] = {{"press 10 115\ndrag 50 155\n", "release 50 155\n"},
                          {"press 15 190\ndrag 45 190\n", "release 45 190\n"},
                          {"press 30 225\ndrag 50 155\n", "release 50 155\n"}};
    for (const Case& c : cases) {
        const std::string path = (scratch / "run.script").string();
        std::ofstream(path) << "new\n" << c.gesture << "dump-cursor\n" << c.release << "dump-cursor\n";
        const ToolRun run = RunTool("vantello", {"--headless", "--script", path});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "cursor 14\ncursor arrow\n") << c.gesture;
    }
}

TEST_F(ColourScript, ShadowDragsAndAltClicksSetEverySelectedObjectsShadow) {
    // The panel's body starts under its caption; presses 10 pixels into it.
    Run("press 10 300\ndrag 20 300\ndrag 30 304\nrelease 30 304\n" + SaveAs("1.vnt") +
        "press 10 300\ndrag 20 304 shift\ndrag 20 307 shift\nrelease 20 307 shift\n" + SaveAs("2.vnt") +
        "click 30 300 alt\n" + SaveAs("3.vnt") + "click 30 300 alt\nclick 30 300 alt\n" + SaveAs("4.vnt") +
        "command 962\n" + SaveAs("5.vnt"));
    struct Stage {
        const char* file;
        int16_t dx, dy, style;   // style -1: each object keeps its own
    };
    // The window's offset starts as the first object's (3, 3), its style 0.
    const Stage stages[] = {
        {"1.vnt", 16, 7, -1},    // 3 + 20 clamped to 16, 3 + 4; a drag sets no style
        {"2.vnt", 14, 14, -1},   // from (16, 7) by (10, 7) with Shift: (16, 14) clamped, near-diagonal
        {"3.vnt", 14, 14, 1},    // Alt-click: the window's single to solid, for everyone
        {"4.vnt", 14, 14, 0},    // solid, soft, single again
        {"5.vnt", 14, 14, 1},    // the Shadow menu's "solid"
    };
    const auto originals = Records(original_);
    for (const Stage& s : stages) {
        const std::string saved = Saved(s.file);
        const auto records = Records(saved);
        ASSERT_EQ(records.size(), originals.size());
        for (size_t i = 0; i < records.size(); ++i) {
            const size_t at = records[i];
            EXPECT_EQ(Short(saved, at + kShadowOffset), s.dx) << s.file << ", object " << i;
            EXPECT_EQ(Short(saved, at + kShadowOffset + 2), s.dy) << s.file << ", object " << i;
            const int16_t style = s.style >= 0 ? s.style : Short(original_, originals[i] + kShadowStyle);
            EXPECT_EQ(Short(saved, at + kShadowStyle), style) << s.file << ", object " << i;
        }
    }
}

}  // namespace

namespace {

// Pictures of the palette for the documentation (build/screenshots/): a
// gradient paint on the selected rectangle, its translucent shadow in each
// style, and the opacity popup open.
TEST_F(ColourScript, ScreenshotsShowTheGradientEachShadowStyleAndThePopup) {
    // Made and checked in the test's own folder (another run of the same test
    // may be writing build/screenshots at the same time), then copied there.
    const std::filesystem::path folder = scratch.path();
    const char* names[] = {"colour-gradient.png", "colour-shadow-single.png", "colour-shadow-solid.png",
                           "colour-shadow-soft.png", "colour-opacity-popup.png"};
    const auto shot = [&](int index) { return "screenshot " + (folder / names[index]).string() + "\n"; };
    const std::string path = (scratch / "shots.script").string();
    std::ofstream(path) << "open " << (scratch / "shapes.vnt").string() << "\n"
                        << "click 200 50\n"   // the filled rectangle alone
                        << "click 15 189\ntype 240\nkey TAB\ntype 200\nkey TAB\ntype 32\nkey RETURN\n"
                        << "click 45 189\ntype 32\nkey TAB\ntype 32\nkey TAB\ntype 208\nkey RETURN\n"
                        << "click 3 202\n" << shot(0) << "command 961\n" << shot(1) << "command 962\n" << shot(2)
                        << "command 963\n" << shot(3) << "click 30 172\n" << shot(4) << "key ESCAPE\n";
    const ToolRun run = RunTool("vantello", {"--headless", "--size", "640x480", "--script", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> pictures;
    for (const char* name : names) {
        pictures.push_back(tool_test::ReadText(folder / name));
        EXPECT_EQ(pictures.back().substr(1, 3), "PNG") << name;
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << names[i] << " " << names[j];
    }
    const std::filesystem::path documentation = std::filesystem::path(VT_BINARY_DIR) / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(documentation, ignored);
    for (const char* name : names)
        std::filesystem::copy_file(folder / name, documentation / name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
}

}  // namespace

namespace {

// Objects drawn with the tools in a new title: the picker on the preview,
// the object swatch dragged onto the shadow swatch, the end popup on the
// shadow paint, a second object made with the window's paints, then both
// selected for an Alt-click and a shadow drag.
TEST_F(ColourScript, ObjectsDrawnWithTheToolsTakeTheControlsChanges) {
    const std::string path = (scratch / "drawn.script").string();
    std::ofstream(path) << "new\n"
                        << "click 22 42\npress 120 50\ndrag 160 90\nrelease 200 120\n"   // a filled rectangle
                        << "click 30 225\ntype 255\nkey TAB\ntype 0\nkey TAB\ntype 0\nkey RETURN\n"
                        << "press 5 113\ndrag 30 140\ndrag 55 160\nrelease 55 160\n"    // object swatch onto shadow
                        << "click 47 172\nclick 75 306\n"                                // end popup: 99
                        << "click 52 59\npress 220 50\ndrag 260 90\nrelease 300 120\n"   // a filled oval
                        << "key A ctrl\nclick 30 300 alt\n"
                        << "press 10 300\ndrag 12 298\ndrag 14 296\nrelease 14 296\n"
                        << SaveAs("drawn.vnt");
    const ToolRun run = RunTool("vantello", {"--headless", "--script", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = Saved("drawn.vnt");
    const auto records = Records(saved);
    ASSERT_EQ(records.size(), 2u);
    // Red, safe (201, 0, 0); the shadow's end 99 transparent; soft (the default) stepped to single.
    const Paint red{{0x000000FF, 0x000000C9, 0}, {0x000000FF, 0x000000C9, 0}, 1};
    Paint shadow = red;
    shadow.end.transparency = 99;
    const int16_t types[] = {5, 9};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(Short(saved, records[i]), types[i]);
        EXPECT_EQ(Text(PaintAt(saved, records[i] + kObjectPaint)), Text(red)) << i;
        EXPECT_EQ(Text(PaintAt(saved, records[i] + kShadowPaint)), Text(shadow)) << i;
        EXPECT_EQ(Short(saved, records[i] + kShadowOffset), 4) << i;
        EXPECT_EQ(Short(saved, records[i] + kShadowOffset + 2), -4) << i;
        EXPECT_EQ(Short(saved, records[i] + kShadowStyle), 0) << i;
    }
}

}  // namespace

namespace {

// Each outer cell of the dial around the preview, clicked in turn with every
// object selected: the active (object) paint of each takes the cell's kind.
TEST_F(ColourScript, EachCellOfTheDialSetsItsGradientKind) {
    struct Cell {
        int x, y;
        int16_t kind;
    };
    const Cell cells[] = {{2, 200, 128}, {30, 200, 1}, {59, 200, 16}, {2, 225, 8},
                          {59, 225, 2},  {2, 251, 64}, {30, 251, 4},  {59, 251, 32}};
    std::string lines;
    for (size_t i = 0; i < std::size(cells); ++i) {
        lines += "click " + std::to_string(cells[i].x) + " " + std::to_string(cells[i].y) + "\n" +
                 SaveAs("kind" + std::to_string(i) + ".vnt");
    }
    Run(lines);
    for (size_t i = 0; i < std::size(cells); ++i) {
        const std::string saved = Saved("kind" + std::to_string(i) + ".vnt");
        const auto records = Records(saved), originals = Records(original_);
        ASSERT_EQ(records.size(), originals.size());
        for (size_t j = 0; j < records.size(); ++j) {
            EXPECT_EQ(Short(saved, records[j] + kObjectPaint + 20), cells[i].kind) << "cell " << i;
            EXPECT_EQ(saved.substr(records[j] + kShadowPaint, kPaintSize),
                      original_.substr(originals[j] + kShadowPaint, kPaintSize))
                << "cell " << i << ": the shadow paint stays";
        }
    }
}

}  // namespace
