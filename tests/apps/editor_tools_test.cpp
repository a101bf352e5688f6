// The tool palette and the mouse tools driven by editor scripts on the title
// plug-in: each script draws, selects, moves or reshapes objects through the
// display's queue, saves, and the saved records are compared field by field.
// The title area starts at x = 62 of the window, so a title point (x, y) is
// the window point (x + 62, y).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

// Drives the drawing program headlessly and checks what its tools leave in the saved title. A test
// strings script lines together from the palette constants and Drag; Run puts them between `new`
// and `saveas`, RunScript starts the program, and ReadSaved parses the result. Run returns the
// parsed records along with the raw bytes and record offsets, so further fields can be read
// through Short and Long. Whatever a script dumps is in `last`, which the next run overwrites.
int16_t Short(const std::string& b, size_t at) {
    // Going through uint8_t keeps a char above 0x7F from spreading its sign over the other byte:
    // FF FF gives 65535, then -1. The caller must ensure that at + 1 lies inside the string.
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int32_t Long(const std::string& b, size_t at) {
    // Each half passes through uint16_t so that a negative low half can't fill the upper bits with
    // ones: FF FF FF 00 gives 0xFFFF and 0x00FF, together 0x00FFFFFF.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(Short(b, at))) |
                                (static_cast<uint32_t>(static_cast<uint16_t>(Short(b, at + 2))) << 16));
}

struct Point {
    int16_t x, y;
    bool operator==(const Point&) const = default;
};

// The fields of a saved record the tools decide.
struct Saved {
    int16_t type;
    // For a line (type 3) these are its two end points, the one last drawn or dragged coming
    // first, so left may be greater than right.
    int16_t left, top, right, bottom;
    int16_t penWidth, penHeight;
    bool selected;
    std::vector<Point> points;   // polygons only
    bool operator==(const Saved&) const = default;
};

std::string Describe(const std::vector<Saved>& records) {
    std::ostringstream out;
    for (const Saved& r : records) {
        out << "\n  type " << r.type << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
            << ") pen " << r.penWidth << "x" << r.penHeight << (r.selected ? " selected" : "");
        for (const Point& p : r.points) out << " [" << p.x << "," << p.y << "]";
    }
    return out.str();
}

struct SavedTitle {
    std::string bytes;
    std::vector<Saved> records;
    std::vector<size_t> offsets;   // of each record in `bytes`
};

// The 40-byte header has the record count at 8; records differ in length, and each gives its own
// at + 2. A file under 40 bytes yields no records, and the loop ends early when fewer than 80
// bytes remain, so tests assert the count before they index.
SavedTitle ReadSaved(const std::string& path) {
    SavedTitle title;
    title.bytes = tool_test::ReadText(path);
    const std::string& b = title.bytes;
    if (b.size() < 40) return title;
    size_t at = 40;
    for (int i = 0; i < Short(b, 8) && at + 80 <= b.size(); ++i) {
        Saved r{Short(b, at), Short(b, at + 50), Short(b, at + 52), Short(b, at + 54), Short(b, at + 56),
                Short(b, at + 58), Short(b, at + 60), (static_cast<uint8_t>(b[at + 69]) & 0x40) != 0, {}};
        const int32_t length = Long(b, at + 2);
        if (r.type == 10 || r.type == 11) {
            // The points fill the record from + 80 to its end, so their number follows from the
            // length: 92 bytes give (92 - 80) / 4 = 3 points. A remainder under four bytes is
            // ignored.
            for (int32_t p = 80; p + 4 <= length; p += 4) r.points.push_back({Short(b, at + p), Short(b, at + p + 2)});
        }
        title.records.push_back(r);
        title.offsets.push_back(at);
        at += static_cast<size_t>(length);
    }
    return title;
}

class EditorTools : public ::testing::Test {
protected:
    // Must come before the program starts: it keeps preferences inside this test's scratch folder,
    // and the draft test looks for the preferences file there.
    void SetUp() override {
        unsetenv("VANTELLO_PLUGIN_DIR");
        setenv("HOME", (scratch / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    // Runs `new`, the lines and `saveas`; the saved title.
    SavedTitle Run(const std::string& lines) {
        const std::string out = (scratch / ("out-" + std::to_string(++runs) + ".vnt")).string();
        RunScript("new\n" + lines + "saveas " + out + "\n");
        return ReadSaved(out);
    }
    void RunScript(const std::string& text) {
        const std::string script = (scratch / "run.script").string();
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before the program opens it.
        std::ofstream(script) << text;
        last = RunTool("vantello", {"--headless", "--script", script});
        EXPECT_EQ(last.status, 0) << last.err;
    }

    Scratch scratch;
    ToolRun last{};
    int runs = 0;   // each run saves a file of its own
};

// The palette's cells, as a press there chooses them.
const char kArrow[] = "click 10 8\n";
// These are window points left of the title area. A click chooses a tool for one object and the
// arrow then returns, so drawing several takes a new choice or the double click's lock.
const char kEyedropper[] = "click 40 8\n";
const char kLine[] = "click 10 25\n";
const char kText[] = "click 40 25\n";
const char kFramedRect[] = "click 8 42\n";
const char kFilledRect[] = "click 22 42\n";
const char kFramedPolygon[] = "click 35 42\n";
const char kFilledPolygon[] = "click 55 42\n";
const char kFramedRoundRect[] = "click 8 59\n";
const char kFramedOval[] = "click 35 59\n";
const char kFilledOval[] = "click 55 59\n";

// Builds a whole gesture in window points: press, a drag to the midpoint, a drag to the end,
// release. The midpoint is an integer division, so 162 to 167 passes through 164. Modifiers stand
// on the press line only, yet the Shift cases rely on them lasting until the release.
std::string Drag(int x0, int y0, int x1, int y1, const std::string& mods = "") {
    const std::string m = mods.empty() ? "" : " " + mods;
    std::ostringstream s;
    s << "press " << x0 << " " << y0 << m << "\ndrag " << (x0 + x1) / 2 << " " << (y0 + y1) / 2 << "\ndrag " << x1
      << " " << y1 << "\nrelease " << x1 << " " << y1 << "\n";
    return s.str();
}

struct ToolCase {
    const char* what;
    std::string script;
    std::vector<Saved> expected;
};

// Window points become title points by taking 62 from x: Drag(162, 100, 171, 103) gives (100, 100,
// 109, 103). In the two size cases the second, larger gesture must make the only record, which
// shows that the first was dropped.
TEST_F(EditorTools, EachToolMakesTheRecordItsDragPrescribes) {
    // Shift on a line: 10 right and 6 down uses 6 on both axes and ends at (106, 106), while 10
    // and 4 drops the 4 and ends at (110, 150). Shift on the oval: from (200, 125) the drag goes
    // 40 left and 25 up, both become 25, and the box is (175, 100, 200, 125).
    const ToolCase cases[] = {
        {"a rectangle of 8 x 8 is too small, one of 9 x 3 is made",
         std::string(kFramedRect) + Drag(162, 100, 170, 108) + kFramedRect + Drag(162, 100, 171, 103),
         {{4, 100, 100, 109, 103, 1, 1, true, {}}}},
        {"a line 5 right and 5 down is too short, one 6 right is made (moving end first)",
         std::string(kLine) + Drag(162, 50, 167, 55) + kLine + Drag(162, 50, 168, 50),
         {{3, 106, 50, 100, 50, 1, 1, true, {}}}},
        {"Shift snaps a line 10 right and 6 down to 45 degrees, 10 right and 4 down to horizontal",
         std::string(kLine) + Drag(162, 100, 172, 106, "shift") + kLine + Drag(162, 150, 172, 154, "shift"),
         {{3, 106, 106, 100, 100, 1, 1, false, {}}, {3, 110, 150, 100, 150, 1, 1, true, {}}}},
        {"Shift makes an oval dragged 40 x 25 up and left a 25 x 25 circle on its anchor",
         std::string(kFramedOval) + Drag(262, 125, 222, 100, "shift"),
         {{8, 175, 100, 200, 125, 1, 1, true, {}}}},
        {"the filled and rounded tools make their types, each selected alone in turn",
         std::string(kFilledRect) + Drag(72, 10, 92, 30) + kFilledOval + Drag(102, 10, 122, 30) + kFramedRoundRect +
             Drag(132, 10, 172, 40),
         {{5, 10, 10, 30, 30, 1, 1, false, {}}, {9, 40, 10, 60, 30, 1, 1, false, {}},
          {6, 70, 10, 110, 40, 1, 1, true, {}}}},
        {"a double click locks the tool: it draws twice without being chosen again",
         std::string("dblclick 8 42\n") + Drag(72, 10, 92, 30) + Drag(102, 10, 122, 30),
         {{4, 10, 10, 30, 30, 1, 1, false, {}}, {4, 40, 10, 60, 30, 1, 1, true, {}}}},
        {"without the lock the second drag is the arrow's and makes nothing",
         std::string(kFramedRect) + Drag(72, 10, 92, 30) + Drag(182, 110, 202, 130),
         {{4, 10, 10, 30, 30, 1, 1, false, {}}}},
        {"a press near the first point closes a framed polygon",
         std::string(kFramedPolygon) + "click 162 50\nclick 212 50\nclick 212 100\nclick 163 51\n",
         {{10, 100, 50, 150, 100, 1, 1, true, {{100, 50}, {150, 50}, {150, 100}, {100, 50}}}}},
        {"a double click ends a framed polygon open at its last point",
         std::string(kFramedPolygon) + "click 162 50\nclick 212 50\ndblclick 212 100\n",
         {{10, 100, 50, 150, 100, 1, 1, true, {{100, 50}, {150, 50}, {150, 100}}}}},
        {"a double click closes a filled polygon with a fourth point equal to the first",
         std::string(kFilledPolygon) + "click 162 50\nclick 212 50\ndblclick 212 100\n",
         {{11, 100, 50, 150, 100, 1, 1, true, {{100, 50}, {150, 50}, {150, 100}, {100, 50}}}}},
        {"two points and Escape make no polygon, framed or filled",
         std::string(kFramedPolygon) + "click 162 50\nclick 212 50\nkey ESCAPE\n" + kFilledPolygon +
             "click 162 150\nclick 212 150\nkey ESCAPE\n",
         {}},
        {"a press, drag and release enters the polygon's first side",
         std::string(kFramedPolygon) + Drag(162, 50, 212, 50) + "click 212 100\ndblclick 162 100\n",
         {{10, 100, 50, 150, 100, 1, 1, true, {{100, 50}, {150, 50}, {150, 100}, {100, 100}}}}},
    };
    for (const ToolCase& c : cases) {
        const SavedTitle saved = Run(c.script);
        EXPECT_TRUE(saved.records == c.expected)
            << c.what << "\nexpected:" << Describe(c.expected) << "\nsaved:" << Describe(saved.records);
    }
}

// In the move cases the press lands on the left edge at window x = 100. With Shift the distance
// from the press is (20, 3) and only the 20 is kept, giving 58 and 118 with y unchanged. A move of
// -400 would put the left edge at -362, so the box stays.
TEST_F(EditorTools, TheArrowSelectsMovesAndReshapes) {
    // A framed rectangle (38, 60)-(98, 100); its left edge is hit, its inside is not.
    const std::string rectangle = std::string(kFramedRect) + Drag(100, 60, 160, 100);
    // A dragged corner goes to the pointer: pressed at 163 and released at 183, it ends at 183 -
    // 62 = 121, not at 98 + 20. With Shift, the top-left corner at (48, 90) would leave 50 x 10,
    // so the box becomes 10 x 10 at (88, 90). A line's first drag to 1438 is accepted as its other
    // end, 160, is still inside; the next would take that end out too and is refused.
    const ToolCase cases[] = {
        {"a drag on the edge moves it", rectangle + Drag(100, 80, 110, 85), {{4, 48, 65, 108, 105, 1, 1, true, {}}}},
        {"Shift held during a move keeps only the larger distance",
         rectangle + "press 100 80\ndrag 110 82\ndrag 120 83 shift\nrelease 120 83\n",
         {{4, 58, 60, 118, 100, 1, 1, true, {}}}},
        {"a move that would leave the frame is refused", rectangle + Drag(100, 80, -300, 80),
         {{4, 38, 60, 98, 100, 1, 1, true, {}}}},
        {"the bottom-right handle resizes from the top-left corner", rectangle + Drag(160, 100, 180, 120),
         {{4, 38, 60, 118, 120, 1, 1, true, {}}}},
        {"the top-left handle with Shift squares on the bottom-right corner", rectangle + Drag(100, 60, 110, 90, "shift"),
         {{4, 88, 90, 98, 100, 1, 1, true, {}}}},
        {"a corner dragged onto the opposite one leaves the box as it was", rectangle + Drag(160, 100, 100, 60),
         {{4, 38, 60, 98, 100, 1, 1, true, {}}}},
        {"a press on empty area deselects", rectangle + "click 300 200\n", {{4, 38, 60, 98, 100, 1, 1, false, {}}}},
        {"a press inside a framed rectangle is a press on empty area", rectangle + "click 130 80\n",
         {{4, 38, 60, 98, 100, 1, 1, false, {}}}},
        {"a double click on a rectangle only selects it", rectangle + "click 300 200\ndblclick 100 80\n",
         {{4, 38, 60, 98, 100, 1, 1, true, {}}}},
        {"a handle's square leaves out its right edge: a press there is off the box",
         rectangle + Drag(164, 100, 184, 120), {{4, 38, 60, 98, 100, 1, 1, false, {}}}},
        {"a press just inside a handle's square resizes from the press",
         rectangle + Drag(163, 100, 183, 120), {{4, 38, 60, 121, 120, 1, 1, true, {}}}},
        {"Ctrl on a selected box's corner resizes it instead of handing the press to the host",
         rectangle + Drag(160, 100, 180, 120, "ctrl"), {{4, 38, 60, 118, 120, 1, 1, true, {}}}},
        {"a line edit that leaves both ends outside the frame leaves the line as it was",
         std::string(kLine) + Drag(162, 150, 222, 150) + Drag(162, 150, 1500, 150) + Drag(222, 150, 1500, 900),
         {{3, 1438, 150, 160, 150, 1, 1, true, {}}}},
        {"dragging a line's start handle moves that end only",
         std::string(kLine) + Drag(162, 50, 202, 50) + Drag(202, 50, 202, 90),
         {{3, 140, 90, 100, 50, 1, 1, true, {}}}},
        {"dragging a polygon's point recomputes its bounds",
         std::string(kFramedPolygon) + "click 162 50\nclick 212 50\ndblclick 212 100\n" + Drag(212, 100, 232, 120),
         {{10, 100, 50, 170, 120, 1, 1, true, {{100, 50}, {150, 50}, {170, 120}}}}},
        {"an open polygon's last point dragged onto its first closes it",
         std::string(kFramedPolygon) + "click 162 50\nclick 212 50\ndblclick 212 100\n" + Drag(212, 100, 164, 52),
         {{10, 100, 50, 150, 50, 1, 1, true, {{100, 50}, {150, 50}, {100, 50}}}}},
        {"dragging a closed polygon's first point moves its closing point too",
         std::string(kFilledPolygon) + "click 162 50\nclick 212 50\ndblclick 212 100\n" + Drag(162, 50, 142, 40),
         {{11, 80, 40, 150, 100, 1, 1, true, {{80, 40}, {150, 50}, {150, 100}, {80, 40}}}}},
    };
    for (const ToolCase& c : cases) {
        const SavedTitle saved = Run(c.script);
        EXPECT_TRUE(saved.records == c.expected)
            << c.what << "\nexpected:" << Describe(c.expected) << "\nsaved:" << Describe(saved.records);
    }
}

// The paint stops of a saved record: colour, safe colour and transparency
// of the start and end stops of the shadow paint (6) or object paint (28).
struct Stops {
    int32_t startColour, startSafe;
    int16_t startTransparency;
    int32_t endColour, endSafe;
    int16_t endTransparency;
};
// `paint` is the paint's offset inside the record. A stop takes ten bytes, colour 4, safe colour 4
// and transparency 2, so the end stop begins at + 10. The at() call throws for a record that
// wasn't saved, hence the count assertions in the tests.
Stops StopsAt(const SavedTitle& title, size_t index, size_t paint) {
    const size_t at = title.offsets.at(index) + paint;
    const std::string& b = title.bytes;
    return Stops{Long(b, at), Long(b, at + 4), Short(b, at + 8), Long(b, at + 10), Long(b, at + 14), Short(b, at + 18)};
}
constexpr size_t kShadowPaint = 6;
constexpr size_t kObjectPaint = 28;

// The click at (300, 220) deselects the first rectangle before the second pick. A pick is also
// applied to the selection, so without that click the inverted colour would replace the white
// expected in record 0.
TEST_F(EditorTools, TheEyedropperPicksTheScreenPixelIntoTheShadowPaintWithCtrlAndInvertsWithShift) {
    // The frame of a new title shows white; each pick is followed by a new
    // rectangle, which takes the window's paints.
    const SavedTitle saved = Run(std::string("wait 5\n") + kEyedropper + "click 262 200 ctrl\n" + kFramedRect +
                                 Drag(72, 10, 92, 30) + "click 300 220\n" + kEyedropper + "click 262 200 ctrl shift\n" +
                                 kFramedRect + Drag(102, 10, 122, 30));
    ASSERT_EQ(saved.records.size(), 2u) << Describe(saved.records);
    const Stops white = StopsAt(saved, 0, kShadowPaint);
    EXPECT_EQ(white.startColour, 0x00FFFFFF);
    EXPECT_EQ(white.endColour, 0x00FFFFFF);
    EXPECT_EQ(white.startSafe, white.endSafe);
    EXPECT_EQ(white.startTransparency, 0);
    EXPECT_EQ(white.endTransparency, 0);
    const Stops inverted = StopsAt(saved, 1, kShadowPaint);
    EXPECT_EQ(inverted.startColour, 0);
    EXPECT_EQ(inverted.endColour, 0);
    EXPECT_EQ(inverted.startTransparency, 0);
    // The object paint was left alone by both picks.
    EXPECT_EQ(StopsAt(saved, 0, kObjectPaint).startColour, StopsAt(saved, 1, kObjectPaint).startColour);
    EXPECT_NE(StopsAt(saved, 0, kObjectPaint).startColour, 0x00FFFFFF);
}

// Only the second rectangle, drawn last, is selected at the pick. No object is made afterwards, so
// white in its shadow can't come from a new object taking the window's paints.
TEST_F(EditorTools, AnEyedropperPickIsAppliedToTheSelection) {
    // Two rectangles, the second selected; a plain pick on the first copies
    // its object paint; then a Ctrl pick on white paints the shadow.
    const SavedTitle saved = Run(std::string(kFramedRect) + Drag(72, 10, 92, 30) + kFilledRect +
                                 Drag(102, 10, 122, 30) + kEyedropper + "wait 5\nclick 262 200 ctrl\n");
    ASSERT_EQ(saved.records.size(), 2u) << Describe(saved.records);
    EXPECT_FALSE(saved.records[0].selected);
    EXPECT_EQ(StopsAt(saved, 1, kShadowPaint).startColour, 0x00FFFFFF);
    EXPECT_NE(StopsAt(saved, 0, kShadowPaint).startColour, 0x00FFFFFF) << "an unselected object took the paint";
}

// The locked tool draws boxes at left 10, 40 and 70. The third is selected from being drawn and
// the Shift-clicks on the left edges of the other two add them, so each case starts with all three
// selected.
TEST_F(EditorTools, ARefusedMoveBeepsAndAMovedGroupMovesTogether) {
    const std::string three = std::string("dblclick 8 42\n") + Drag(72, 10, 92, 30) + Drag(102, 10, 122, 30) +
                              Drag(132, 10, 152, 30) + kArrow + "click 72 20 shift\nclick 102 20 shift\n";
    struct Case {
        const char* what;
        std::string script;
        int16_t dx;
        const char* beeps;
    } cases[] = {
        {"a plain press on one of three selected and a drag moves all three", three + Drag(72, 20, 82, 25), 10,
         "beeps 0"},
        {"a plain press on one of them without moving keeps all three selected", three + "click 102 20\n", 0,
         "beeps 0"},
        {"a move of the group that takes one out of the frame beeps and moves nothing",
         three + Drag(72, 20, 72 + 290, 20), 0, "beeps 1"},
    };
    for (const Case& c : cases) {
        const SavedTitle saved = Run(c.script + "dump-beeps\n");
        ASSERT_EQ(saved.records.size(), 3u) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(saved.records[i].selected) << c.what << ": object " << i;
            EXPECT_EQ(saved.records[i].left, 10 + 30 * static_cast<int>(i) + c.dx) << c.what << ": object " << i;
        }
        EXPECT_NE(last.out.find(c.beeps), std::string::npos) << c.what << "\n" << last.out;
    }
}

// In title points the boxes are (10, 10, 30, 30), (10, 100, 30, 120) and (140, 150, 160, 170). The
// bands run from (60, 0) to (8, 40) and from (70, 90) to (18, 110); the second covers box 1 only
// in part, which is enough. Each starts on empty area, since a press on an edge would take the
// object.
TEST_F(EditorTools, AShiftBandSelectsExactlyTheObjectsItMeets) {
    const SavedTitle saved = Run(std::string("dblclick 8 42\n") + Drag(72, 10, 92, 30) + Drag(72, 100, 92, 120) +
                                 Drag(202, 150, 222, 170) + kArrow + Drag(60 + 62, 0, 70, 40, "shift") +
                                 Drag(70 + 62, 90, 80, 110, "shift"));
    // The second band is not additive: it replaces the first band's selection.
    ASSERT_EQ(saved.records.size(), 3u);
    EXPECT_FALSE(saved.records[0].selected);
    EXPECT_TRUE(saved.records[1].selected);
    EXPECT_FALSE(saved.records[2].selected);
    const SavedTitle both = Run(std::string("dblclick 8 42\n") + Drag(72, 10, 92, 30) + Drag(72, 100, 92, 120) +
                                Drag(202, 150, 222, 170) + kArrow + Drag(60 + 62, 0, 80, 110, "shift"));
    ASSERT_EQ(both.records.size(), 3u);
    EXPECT_TRUE(both.records[0].selected && both.records[1].selected && !both.records[2].selected)
        << Describe(both.records);
}

// The rectangle is still selected when the slider is released, so its pen changes; the oval is
// made later and starts with 16. The filled rectangle comes last to show that it ignores a setting
// already in force.
TEST_F(EditorTools, TheSliderSetsThePenOfTheSelectionOnReleaseAndOfLaterFramedObjects) {
    // The thumb starts at pen 1 (left end); dragged past the right end it gives 16.
    const SavedTitle saved = Run(std::string(kFramedRect) + Drag(72, 10, 92, 30) + Drag(9, 99, 80, 99) +
                                 kFramedOval + Drag(102, 10, 122, 30) + kFilledRect + Drag(132, 10, 152, 30));
    ASSERT_EQ(saved.records.size(), 3u) << Describe(saved.records);
    EXPECT_EQ(saved.records[0].penWidth, 16);
    EXPECT_EQ(saved.records[0].penHeight, 16);
    EXPECT_EQ(saved.records[1].penWidth, 16);
    EXPECT_EQ(saved.records[2].penWidth, 1) << "filled tools draw with a 1 x 1 pen";
    EXPECT_EQ(saved.records[2].penHeight, 1);
}

TEST_F(EditorTools, TheDraftRowTogglesOnAReleaseInsideItOnly) {
    struct Case {
        const char* what;
        std::string script;
        char draft;
    } cases[] = {
        {"a click on the row", "click 30 75\n", 1},
        {"two clicks", "click 30 75\nclick 50 72\n", 0},
        {"a press on the row released outside it", "press 30 75\ndrag 30 120\nrelease 30 120\n", 0},
    };
    for (const Case& c : cases) {
        RunScript("new\n" + c.script + "close\n");
        // The window's draft flag is the last byte of the preferences it stores when it closes.
        const std::string prefs = tool_test::ReadText(scratch / "config/vantello/prefs-Ttl1-19000.bin");
        ASSERT_EQ(prefs.size(), 149u) << c.what;
        EXPECT_EQ(prefs[148], c.draft) << c.what;
        // Removed so that a case whose window stores nothing can't pass on the flag left by the
        // case before it.
        std::filesystem::remove(scratch / "config/vantello/prefs-Ttl1-19000.bin");
    }
}

// The second press, at title point (103, 110), falls inside the text that begins at (100, 100), so
// one record with three characters, "Hi" and "!", is due instead of two texts.
TEST_F(EditorTools, TheTextToolEntersANewTextAndEditsAStoredOne) {
    const SavedTitle saved = Run(std::string(kText) + "click 162 100\ntype Hi\n" + kArrow + kText +
                                 "click 165 110\ntype !\n" + kArrow);
    ASSERT_EQ(saved.records.size(), 1u) << "the second press of the text tool edits the text it hits";
    EXPECT_EQ(saved.records[0].type, 1);
    EXPECT_EQ(saved.records[0].left, 100);
    EXPECT_EQ(saved.records[0].top, 100);
    const std::string& b = saved.bytes;
    const size_t at = saved.offsets[0];
    ASSERT_EQ(Short(b, at + 343), 3) << "characters";
}

// The box depends on the font, so a first run only measures it; the second types the same text
// again and drags the corner found there.
TEST_F(EditorTools, ACtrlDragOfATextCornerScalesItsFontByTheBoxsGrowth) {
    // "Hi" from (100, 100); its box as the editor fits it.
    const std::string text = std::string(kText) + "click 162 100\ntype Hi\n" + kArrow;
    const SavedTitle fitted = Run(text);
    ASSERT_EQ(fitted.records.size(), 1u);
    const Saved& box = fitted.records[0];
    const int width = box.right - box.left, height = box.bottom - box.top;
    const int cornerX = box.right + 62, cornerY = box.bottom;
    std::ostringstream drag;
    drag << "press " << cornerX << " " << cornerY << " ctrl\ndrag " << cornerX + 10 << " " << cornerY + 5
         << "\ndrag " << cornerX + 20 << " " << cornerY + 10 << "\ndump-cursor\nrelease " << cornerX + 20 << " "
         << cornerY + 10 << "\n";
    const SavedTitle scaled = Run(text + drag.str());
    ASSERT_EQ(scaled.records.size(), 1u);
    EXPECT_NE(last.out.find("cursor 56"), std::string::npos) << last.out;
    const size_t at = scaled.offsets[0];
    // Each factor is 1.0 times new / old extent, as 16.16 quotients.
    EXPECT_EQ(Long(scaled.bytes, at + 432), (width + 20) * 65536 / width);
    // Multiplying before dividing keeps the fraction: a height of 20 grown by 10 gives 30 * 65536
    // / 20 = 98304, which is 1.5. The quotient is truncated, and the saved value must match it
    // exactly.
    EXPECT_EQ(Long(scaled.bytes, at + 436), (height + 10) * 65536 / height);
    EXPECT_EQ(scaled.records[0].left, box.left);
    EXPECT_EQ(scaled.records[0].top, box.top);
    // Without Ctrl the box changes and the font keeps its scale.
    std::string plain = drag.str();
    plain.replace(plain.find(" ctrl"), 5, "");
    const SavedTitle resized = Run(text + plain);
    ASSERT_EQ(resized.records.size(), 1u);
    EXPECT_EQ(Long(resized.bytes, resized.offsets[0] + 432), 65536);
    EXPECT_EQ(Long(resized.bytes, resized.offsets[0] + 436), 65536);
}

// The first point is at window (162, 50): one pixel off it cursor 55 is due, and at (190, 80)
// cursor 29. Searching both lines as one string also fixes their order.
TEST_F(EditorTools, PolygonEntryShowsTheClosingCursorNearTheFirstPoint) {
    Run(std::string(kFramedPolygon) + "click 162 50\nclick 212 50\nclick 212 100\nmove 163 51\ndump-cursor\n" +
        "move 190 80\ndump-cursor\nkey ESCAPE\n");
    EXPECT_NE(last.out.find("cursor 55\ncursor 29\n"), std::string::npos) << last.out;
}

TEST_F(EditorTools, ACtrlClickOnEmptyAreaReturnsToTheArrow) {
    // The line tool is given up by the Ctrl-click, so the drag after it draws nothing.
    const SavedTitle saved = Run(std::string(kLine) + "click 262 150 ctrl\n" + Drag(162, 50, 212, 50));
    EXPECT_TRUE(saved.records.empty()) << Describe(saved.records);
    // The same drag without the Ctrl-click makes one line, so the empty result above is the
    // click's doing, not the drag's.
    const SavedTitle kept = Run(std::string(kLine) + Drag(162, 50, 212, 50));
    EXPECT_EQ(kept.records.size(), 1u);
}

// The click at (300, 220) deselects the text first. The double click lands at title x = 102, just
// right of the text's left edge at 100.
TEST_F(EditorTools, ADoubleClickOnATextEditsItAtTheClick) {
    const SavedTitle saved =
        Run(std::string(kText) + "click 162 100\ntype Hi\n" + kArrow + "click 300 220\ndblclick 164 110\ntype X\n" + kArrow);
    ASSERT_EQ(saved.records.size(), 1u);
    const size_t at = saved.offsets[0];
    ASSERT_EQ(Short(saved.bytes, at + 343), 3);
    // The caret went before "H", where the click was.
    EXPECT_EQ(Short(saved.bytes, at + 440), 'X');
    // Character entries start at + 440 and take six bytes, a two-byte character and its four-byte
    // tracking, so the second is at + 446.
    EXPECT_EQ(Short(saved.bytes, at + 446), 'H');
}

// The tracking of "H" in "Hi" after the lines, with the caret between the
// two characters; a press on the tighter button is at (15, 95).
class TrackingButtons : public EditorTools {
protected:
    int32_t TrackingAfter(const std::string& lines) {
        const SavedTitle saved = Run(std::string(kText) + "click 162 100\ntype Hi\nkey LEFT\n" + lines + kArrow);
        EXPECT_EQ(saved.records.size(), 1u);
        // ASSERT can't be used in a function that returns a value; this return keeps the offsets
        // from being indexed when no record was saved.
        if (saved.records.size() != 1) return 0;
        return Long(saved.bytes, saved.offsets[0] + 440 + 2);
    }
    static std::string Hold(int ms, const std::string& mods = "") {
        const std::string m = mods.empty() ? "" : " " + mods;
        return "press 15 95" + m + "\nwait " + std::to_string(ms) + "\nrelease 15 95\n";
    }
};

// Amounts are multiples of the step measured first, so no step size is fixed here. Holds are
// compared with each other: from 30 to 90 milliseconds there are 60 / 6 = 10 more steps, whatever
// the exact moment of the first repeat.
TEST_F(TrackingButtons, AHeldButtonStepsAgainEverySixMillisecondsAfterTheFirstTwenty) {
    const int32_t step = TrackingAfter(Hold(0));
    ASSERT_LT(step, 0) << "the tighter button tightens";
    EXPECT_EQ(TrackingAfter(Hold(2) + Hold(2)), 2 * step) << "two clicks, one step each";
    const int32_t held30 = TrackingAfter(Hold(30));
    const int32_t held36 = TrackingAfter(Hold(36));
    const int32_t held90 = TrackingAfter(Hold(90));
    EXPECT_EQ(held36 - held30, step) << "six milliseconds more held, one step more";
    EXPECT_EQ(held90 - held30, 10 * step) << "sixty milliseconds more held, ten steps more";
    // Steps are negative, so greater means fewer. A button repeating from the start would have
    // made 1 + 30 / 6 = 6 steps by now; the first wait must keep it below that.
    EXPECT_GT(held30, 6 * step) << "the repeat waited less than 20 milliseconds";
    // Alt clears the pair's tracking before the step.
    EXPECT_EQ(TrackingAfter(Hold(90) + Hold(0, "alt")), step);
}

// The points lie 14 apart in rows 40 apart, from (20, 20) to (286, 180). The spacing matters, as a
// press near the first point would close the polygon early.
TEST_F(EditorTools, APolygonEndsAtNinetyNinePoints) {
    // 99 points on a grid, then one press more: the entry is full.
    std::ostringstream clicks;
    std::vector<Point> grid;
    for (int i = 0; i < 100; ++i) {
        const Point p{static_cast<int16_t>(20 + (i % 20) * 14), static_cast<int16_t>(20 + (i / 20) * 40)};
        if (i < 99) grid.push_back(p);
        clicks << "click " << p.x + 62 << " " << p.y << "\n";
    }
    const SavedTitle framed = Run(std::string(kFramedPolygon) + clicks.str());
    ASSERT_EQ(framed.records.size(), 1u);
    EXPECT_EQ(framed.records[0].type, 10);
    EXPECT_TRUE(framed.records[0].points == grid) << "a framed polygon ends open with its 99 points";
    const SavedTitle filled = Run(std::string(kFilledPolygon) + clicks.str());
    ASSERT_EQ(filled.records.size(), 1u);
    std::vector<Point> closed = grid;
    closed.push_back(grid.front());
    EXPECT_TRUE(filled.records[0].points == closed) << "a filled one is closed by a hundredth point";
}

// A side is measured from the last point as placed, not from where the pointer was. The first
// press, 10 and 6 from (100, 50), goes to (106, 56). The second, at (140, 60), is 34 right and 4
// down from there, so it goes to (140, 56).
TEST_F(EditorTools, ShiftSnapsAPolygonsSideToTheLastPoint) {
    // From (100, 50): a press at 10 right and 6 down goes at 45 degrees,
    // one at 30 right and 4 down stays level; Shift is let go for the last.
    const SavedTitle saved = Run(std::string(kFramedPolygon) + "click 162 50\nmove 172 56 shift\nclick 172 56 shift\n" +
                                 "move 202 60 shift\nclick 202 60 shift\nmove 180 100 none\ndblclick 180 100\n");
    ASSERT_EQ(saved.records.size(), 1u);
    const std::vector<Point> expected{{100, 50}, {106, 56}, {140, 56}, {118, 100}};
    EXPECT_TRUE(saved.records[0].points == expected) << Describe(saved.records);
}

// The click at (300, 220) deselects the line before command 961, so the new choice reaches only
// the window's setting and the line must keep its solid shadows.
TEST_F(EditorTools, NewObjectsTakeTheWindowsShadowSetting) {
    // Solid shadows from the Shadow menu, an offset dragged in the shadow
    // panel; a box and a line made after it both carry them, and a box made
    // after single shadows are chosen carries those.
    const SavedTitle saved = Run(std::string("command 962\n") + Drag(30, 300, 40, 310) + kFramedRect +
                                 Drag(72, 10, 92, 30) + kLine + Drag(102, 10, 122, 30) + "click 300 220\n" +
                                 "command 961\n" + kFramedRect + Drag(132, 10, 152, 30));
    ASSERT_EQ(saved.records.size(), 3u) << Describe(saved.records);
    const std::string& b = saved.bytes;
    // The panel drag's resulting offset isn't fixed here: it is read from the first box, must not
    // be zero, and must recur in the others. The shadow kind is at + 66, 1 for solid and 0 for
    // single.
    const int32_t offset = Long(b, saved.offsets[0] + 62);
    EXPECT_NE(offset, 0) << "the panel drag set no offset";
    EXPECT_EQ(Short(b, saved.offsets[0] + 66), 1);
    EXPECT_EQ(Long(b, saved.offsets[1] + 62), offset);
    EXPECT_EQ(Short(b, saved.offsets[1] + 66), 1);
    EXPECT_EQ(Long(b, saved.offsets[2] + 62), offset);
    EXPECT_EQ(Short(b, saved.offsets[2] + 66), 0);
}

TEST_F(EditorTools, TheStatusLineFollowsEachDrag) {
    // Read in the middle of each gesture: the box being drawn, the box
    // being moved (its moved bounds), the line being drawn.
    Run(std::string(kFramedRect) + "press 162 100\ndrag 172 105\ndrag 182 110\ndump-status\nrelease 182 110\n" +
        "press 170 100\ndrag 180 120\ndump-status\nrelease 180 120\n" + kLine +
        "press 162 200\ndrag 182 210\ndump-status\nrelease 182 210\n");
    const std::string& out = last.out;
    // A line break in the status text is dumped as a backslash and an r. Each later search begins
    // at the previous hit, so the lines must come in the order of the gestures.
    const size_t box = out.find("status 0: Type: framed rectangle.\\rLocation: x = 100, y = 100.\\rWidth = 20, height = 10.");
    ASSERT_NE(box, std::string::npos) << out;
    const size_t moved = out.find("Location: x = 110, y = 120.\\rWidth = 20, height = 10.", box);
    EXPECT_NE(moved, std::string::npos) << out;
    EXPECT_NE(out.find("status 0: Type: line.", moved), std::string::npos) << out;
}

// Columns 30 apart and rows 22 apart keep the 20 x 15 boxes clear of each other. Box i = 99 has
// its left at 8 + 9 * 30 = 278, while i = 100 would be at 8 again, so the last record's left tells
// which box was dropped.
TEST_F(EditorTools, TheHundredAndFirstObjectIsDroppedSilently) {
    std::string boxes = "dblclick 8 42\n";
    for (int i = 0; i < 101; ++i) {
        const int x = 70 + (i % 10) * 30, y = 5 + (i / 10) * 22;
        boxes += Drag(x, y, x + 20, y + 15);
    }
    const SavedTitle saved = Run(boxes + "dump-beeps\n");
    ASSERT_EQ(saved.records.size(), 100u);
    EXPECT_EQ(saved.records.back().left, 70 - 62 + 9 * 30) << "the hundredth box is the last one kept";
    // The drag deselected before it tracked, and nothing new was selected.
    EXPECT_FALSE(saved.records.back().selected);
    EXPECT_NE(last.out.find("beeps 0"), std::string::npos) << last.out;
}

}  // namespace
