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

int16_t Short(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int32_t Long(const std::string& b, size_t at) {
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
    void SetUp() override {
        unsetenv("VANTELLO_PLUGIN_DIR");
        setenv("HOME", (scratch / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    // Runs `new`, the lines and `saveas`; the saved title.
    SavedTitle Run(const std::string& lines) {
        const std::string out = (scratch / "out.vnt").string();
        const std::string script = (scratch / "run.script").string();
        std::ofstream(script) << "new\n" << lines << "saveas " << out << "\n";
        last = RunTool("vantello", {"--headless", "--script", script});
        EXPECT_EQ(last.status, 0) << last.err;
        return ReadSaved(out);
    }

    Scratch scratch;
    ToolRun last{};
};

// The palette's cells, as a press there chooses them.
const char kArrow[] = "click 10 8\n";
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

TEST_F(EditorTools, EachToolMakesTheRecordItsDragPrescribes) {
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

TEST_F(EditorTools, TheArrowSelectsMovesAndReshapes) {
    // A framed rectangle (38, 60)-(98, 100); its left edge is hit, its inside is not.
    const std::string rectangle = std::string(kFramedRect) + Drag(100, 60, 160, 100);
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
        {"a press on empty area deselects", rectangle + "click 300 200\n", {{4, 38, 60, 98, 100, 1, 1, false, {}}}},
        {"a press inside a framed rectangle is a press on empty area", rectangle + "click 130 80\n",
         {{4, 38, 60, 98, 100, 1, 1, false, {}}}},
        {"a double click on a rectangle only selects it", rectangle + "click 300 200\ndblclick 100 80\n",
         {{4, 38, 60, 98, 100, 1, 1, true, {}}}},
        {"dragging a line's start handle moves that end only",
         std::string(kLine) + Drag(162, 50, 202, 50) + Drag(202, 50, 202, 90),
         {{3, 140, 90, 100, 50, 1, 1, true, {}}}},
        {"dragging a polygon's point recomputes its bounds",
         std::string(kFramedPolygon) + "click 162 50\nclick 212 50\ndblclick 212 100\n" + Drag(212, 100, 232, 120),
         {{10, 100, 50, 170, 120, 1, 1, true, {{100, 50}, {150, 50}, {170, 120}}}}},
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

}  // namespace
