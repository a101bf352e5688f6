// The editor run headless on the title plug-in with scripts a person's
// input would make: the status line for each kind of object and during a
// drag, the pointer in and out of the title area, and the Font Size and
// Title Display Options dialogs opened by their commands and answered,
// checked by what dump-status prints and by the bytes saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

int16_t ShortAt(const std::string& bytes, size_t offset) {
    int16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class EditorScript : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("VANTELLO_PLUGIN_DIR"); }
    ToolRun Run(const std::string& text) {
        const std::string path = (scratch / "run.script").string();
        std::ofstream(path) << text;
        return RunTool("vantello", {"--headless", "--script", path});
    }
    std::string Copy(const std::string& example) {
        const std::string path = (scratch / example).string();
        std::ofstream(path, std::ios::binary) << tool_test::ReadText(tool_test::Example(example));
        return path;
    }
    Scratch scratch;
};

std::string Status(const std::string& field0, const std::string& field2 = "") {
    return "status 0: " + field0 + "\nstatus 1: \nstatus 2: " + field2 + "\n";
}

struct TabCase {
    const char* example;
    std::vector<std::string> shown;   // field 0 before the first Tab, then after each
};

// Tab selects the objects one after another; field 0 names each with its
// geometry (a line's start and end as stored, one drawn backwards too).
TEST_F(EditorScript, EachKindOfObjectSelectedShowsItsInfo) {
    const TabCase cases[] = {
        {"lines-and-polygons.vnt",
         {"No objects selected",
          "Type: line.\\rStart:x = 20, y = 20.\\rEnd: x = 300, y = 20.\\rLength: 280.",
          "Type: line.\\rStart:x = 20, y = 40.\\rEnd: x = 300, y = 90.\\rLength: 284.",
          "Type: line.\\rStart:x = 300, y = 40.\\rEnd: x = 20, y = 90.\\rLength: 284.",
          "Type: framed polygon.\\rLocation: x = 40, y = 110.\\rWidth = 120, height = 90.",
          "Type: filled polygon.\\rLocation: x = 180, y = 110.\\rWidth = 120, height = 110.",
          "Type: filled polygon.\\rLocation: x = 120, y = 150.\\rWidth = 80, height = 80."}},
        {"shapes.vnt",
         {"No objects selected",
          "Type: framed rectangle.\\rLocation: x = 16, y = 16.\\rWidth = 88, height = 64.",
          "Type: filled rectangle.\\rLocation: x = 120, y = 16.\\rWidth = 88, height = 64.",
          "Type: framed rounded rectangle.\\rLocation: x = 224, y = 16.\\rWidth = 80, height = 64.",
          "Type: filled rounded rectangle.\\rLocation: x = 16, y = 100.\\rWidth = 88, height = 64.",
          "Type: framed oval.\\rLocation: x = 120, y = 100.\\rWidth = 88, height = 64.",
          "Type: filled oval.\\rLocation: x = 224, y = 100.\\rWidth = 80, height = 64.",
          "Type: filled rectangle.\\rLocation: x = 16, y = 184.\\rWidth = 288, height = 40."}},
        {"text.vnt",
         {"No objects selected", "Type: text.\\rLocation: x = 20, y = 40.\\rWidth = 280, height = 60.",
          "Type: text.\\rLocation: x = 20, y = 120.\\rWidth = 280, height = 60.",
          "Type: animated text.\\rLocation: x = 20, y = 190.\\rWidth = 280, height = 40."}},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.example);
        std::string script = "open " + Copy(c.example) + "\ndump-status\n";
        std::string expected = Status(c.shown[0]);
        for (size_t i = 1; i < c.shown.size(); ++i) {
            script += "key TAB\ndump-status\n";
            expected += Status(c.shown[i]);
        }
        script += "command 514\ndump-status\n";   // Select All
        expected += Status(std::to_string(c.shown.size() - 1) + " objects selected");
        const ToolRun run = Run(script);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

// While a line is drawn from (78, 160) up to (48, 120), field 0 shows the
// upper-left corner as its start; once it is made, the line as stored.
TEST_F(EditorScript, ADraggedLineShowsItsOrderedBoundsMidDrag) {
    const std::string saved = (scratch / "line.vnt").string();
    const ToolRun run = Run(
        "new\nclick 15 25\npress 140 160\ndrag 120 140\ndrag 110 120\ndump-status\nrelease 110 120\ndump-status\n"
        "saveas " + saved + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = tool_test::ReadText(saved);
    ASSERT_GE(bytes.size(), 120u);
    ASSERT_EQ(ShortAt(bytes, 40), 3) << "a line was made";
    const int16_t x0 = ShortAt(bytes, 90), y0 = ShortAt(bytes, 92), x1 = ShortAt(bytes, 94), y1 = ShortAt(bytes, 96);
    const int length = static_cast<int>(std::sqrt(double(x1 - x0) * (x1 - x0) + double(y1 - y0) * (y1 - y0)));
    const std::string stored = "Type: line.\\rStart:x = " + std::to_string(x0) + ", y = " + std::to_string(y0) +
                               ".\\rEnd: x = " + std::to_string(x1) + ", y = " + std::to_string(y1) +
                               ".\\rLength: " + std::to_string(length) + ".";
    EXPECT_EQ(run.out,
              Status("Type: line.\\rStart:x = 48, y = 120.\\rEnd: x = 78, y = 160.\\rLength: 50.",
                     "Cursor at: x = 78, y = 160") +
                  Status(stored, "Cursor at: x = 48, y = 120"));
}

TEST_F(EditorScript, FieldTwoFollowsThePointerInAndOutOfTheTitleArea) {
    // Into the palette, then past the window's right edge onto the desk and
    // onto the clip bin, each time from inside the title area.
    const ToolRun run = Run("new\nmove 200 100\ndump-status\nmove 210 130\ndump-status\nmove 30 280\ndump-status\n"
                            "move 200 100\nmove 500 100\ndump-status\nmove 200 100\nmove 900 100\ndump-status\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Status("No objects selected", "Cursor at: x = 138, y = 100") +
                           Status("No objects selected", "Cursor at: x = 148, y = 130") +
                           Status("No objects selected") + Status("No objects selected") +
                           Status("No objects selected"));
}

// "Other..." on a selected text: 401 is refused (the dialog stays open
// after the range message), letters are refused with a beep, 48 is taken;
// a second run cancelled changes nothing.
TEST_F(EditorScript, TheFontSizeDialogSetsTheSelectedTextsSize) {
    const std::string title = Copy("text.vnt");
    const ToolRun run = Run("open " + title +
                            "\nkey TAB\ncommand 950\ntype 401\nkey RETURN\nkey RETURN\ntype abc\ndump-beeps\n"
                            "key BACK\nkey BACK\nkey BACK\ntype 48\nkey RETURN\nsave\n"
                            "command 950\ntype 12\nkey ESCAPE\nsave\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "beeps 3\n");
    const std::string bytes = tool_test::ReadText(title);
    ASSERT_GE(bytes.size(), 40u + 84u);
    EXPECT_EQ(ShortAt(bytes, 40 + 82), 48);
}

// Title Window Options: with 4:3 held a width of 640 brings a height of
// 480, the three boxes turn, OK stores them; a width of 59 is refused and
// cancelled; with 4:3 turned off a height of 300 is taken on its own.
TEST_F(EditorScript, TheDisplayOptionsDialogWritesTheHeader) {
    const std::string before = (scratch / "new.vnt").string();
    const std::string first = (scratch / "options.vnt").string();
    const std::string second = (scratch / "free.vnt").string();
    const ToolRun run = Run("new\nsaveas " + before + "\ncommand 579\ntype 640\nkey O alt\nkey S alt\nkey N alt\n"
                            "key RETURN\nsaveas " + first + "\ncommand 579\ntype 59\nkey RETURN\nkey RETURN\nkey ESCAPE\n"
                            "command 579\nkey A alt\nkey TAB shift\ntype 300\nkey RETURN\nsaveas " + second + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string fresh = tool_test::ReadText(before);
    const std::string options = tool_test::ReadText(first);
    const std::string free = tool_test::ReadText(second);
    ASSERT_GE(fresh.size(), 40u);
    ASSERT_GE(options.size(), 40u);
    ASSERT_GE(free.size(), 40u);
    EXPECT_EQ(ShortAt(options, 14), 640);
    EXPECT_EQ(ShortAt(options, 16), 480);
    // Each box was turned once: opaque is the transparent byte's inverse.
    for (size_t offset : {26u, 27u, 28u}) EXPECT_EQ(options[offset], fresh[offset] == 0 ? 1 : 0) << offset;
    EXPECT_EQ(options.substr(18, 8), fresh.substr(18, 8)) << "the colour and its safe form stay";
    EXPECT_EQ(ShortAt(free, 14), 640);
    EXPECT_EQ(ShortAt(free, 16), 300);
    EXPECT_EQ(free.substr(18, 11), options.substr(18, 11)) << "the colour and boxes stay";
}

// The pointer takes the shape of the tool chosen in the palette; with Alt
// held the tool counts as the arrow, which over nothing leaves the
// window's own arrow shown.
TEST_F(EditorScript, ThePointerTakesTheShapeOfTheTool) {
    const ToolRun run = Run("new\nmove 200 100\ndump-cursor\nclick 15 25\nmove 200 100\ndump-cursor\n"
                            "move 201 100 alt\ndump-cursor\nmove 202 100 none\n"
                            "new\nclick 45 25\nmove 210 100\ndump-cursor\nclick 45 9\nmove 210 100\ndump-cursor\n"
                            "move 30 280\ndump-cursor\nmove 30 30\ndump-cursor\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "cursor arrow\ncursor 29\ncursor arrow\ncursor 17\ncursor 12\ncursor 10\ncursor arrow\n");
}

}  // namespace
