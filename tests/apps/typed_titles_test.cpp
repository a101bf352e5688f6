// Titles typed in the editor by a script, the way a person types them: the
// text tool, keys, the mouse, the clipboard, the text commands and undo,
// committed by a click outside and saved; the saved record is checked byte
// by byte, and the window's preview against the frame XGETVIDEO renders.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "png_read_support.h"
#include "scoped_environment.h"
#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

int16_t Short(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int32_t Long(const std::string& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24));
}

// The first object record of a title file, and its characters.
struct TextRecord {
    std::string bytes;
    std::vector<uint16_t> codes;
    std::vector<int32_t> tracking;
    int16_t Field(size_t offset) const { return Short(bytes, offset); }
    int16_t left() const { return Field(50); }
    int16_t top() const { return Field(52); }
    int16_t right() const { return Field(54); }
    int16_t bottom() const { return Field(56); }
};

TextRecord FirstRecord(const std::string& title) {
    TextRecord r;
    if (title.size() < 40 + 440 || Short(title, 8) < 1) return r;
    const int32_t length = Long(title, 42);
    r.bytes = title.substr(40, static_cast<size_t>(length));
    const int16_t count = Short(r.bytes, 343);
    for (int i = 0; i < count; ++i) {
        r.codes.push_back(static_cast<uint16_t>(Short(r.bytes, 440 + 6 * i)));
        r.tracking.push_back(Long(r.bytes, 442 + 6 * i));
    }
    return r;
}

std::vector<uint16_t> Codes(const std::string& text) {
    std::vector<uint16_t> codes;
    for (char c : text) codes.push_back(static_cast<uint16_t>(c == '\n' ? 13 : static_cast<uint8_t>(c)));
    return codes;
}

class TypedTitles : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("VANTELLO_PLUGIN_DIR"); }
    // Runs the editor on the script in a configuration of its own (so no
    // earlier run's text settings carry over); the saved title's bytes.
    std::string RunScript(const std::string& name, const std::string& script, bool doubleByte = false) {
        const std::string path = (scratch / (name + ".script")).string();
        std::ofstream(path) << script;
        ScopedEnvironment config{"XDG_CONFIG_HOME", (scratch / (name + "-config")).string()};
        std::vector<std::string> arguments{"--headless"};
        if (doubleByte) arguments.push_back("--dbcs");
        arguments.insert(arguments.end(), {"--script", path});
        const ToolRun run = RunTool("vantello", arguments);
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        return tool_test::ReadText(scratch / (name + ".vnt"));
    }
    Scratch scratch;
    ScopedEnvironment home_{"HOME", (scratch / "home").string()};
};

// Client coordinates: the text tool's cell, and title points (the title
// area starts right of the 62-pixel palette).
constexpr const char* kTextToolClick = "click 46 25\n";

std::string ThreeLineScript(const std::string& out, const std::string& screenshot, bool kern) {
    std::string s = std::string("new\n") + kTextToolClick +
                    "click 100 40\n"
                    "type Vantello\nkey RETURN\ntype Titles\nkey RETURN\ntype in a place\n"
                    // Select "place" with Shift+Left, remove it and two more characters.
                    "key LEFT shift\nkey LEFT shift\nkey LEFT shift\nkey LEFT shift\nkey LEFT shift\n"
                    "key BACK\nkey BACK\nkey BACK\n"
                    "clipboard TEXT\ncommand 511\n"
                    // To the first pair: up from the first line goes to its start.
                    "key UP\nkey UP\nkey UP\nkey UP\nkey RIGHT\n";
    if (kern) s += "key LEFT ctrl\nkey LEFT ctrl\n";
    s += "command 956\ncommand 941\ncommand 932\ncommand 972\n"
         // Undo takes back the vertical orientation.
         "command 508\n"
         // A click outside the box commits; a second one deselects.
         "click 380 230\nclick 380 230\n"
         "saveas " + out + "\n";
    if (!screenshot.empty()) s += "screenshot " + screenshot + "\n";
    return s;
}

TEST_F(TypedTitles, AThreeLineTitleIsSavedAsTyped) {
    const std::string kerned = RunScript("kerned", ThreeLineScript((scratch / "kerned.vnt").string(), "", true));
    const std::string plain = RunScript("plain", ThreeLineScript((scratch / "plain.vnt").string(), "", false));
    ASSERT_EQ(Short(kerned, 8), 1) << "one object";
    const TextRecord r = FirstRecord(kerned);
    ASSERT_EQ(r.bytes.size(), 440u + 6 * 23);
    EXPECT_EQ(r.Field(0), 1);                       // text
    EXPECT_EQ(r.codes, Codes("Vantello\nTitles\nin TEXT"));
    EXPECT_EQ(r.Field(80), 1);                      // centred
    EXPECT_EQ(r.Field(82), 24);                     // size
    EXPECT_EQ(static_cast<uint8_t>(r.bytes[84]), 1);   // bold
    EXPECT_EQ(static_cast<uint8_t>(r.bytes[85]), 0);   // ANSI
    EXPECT_STREQ(r.bytes.c_str() + 87, "Arial");
    EXPECT_EQ(r.Field(339), 0) << "undo took back the vertical orientation";
    EXPECT_EQ(r.Field(341), 0);                     // leading
    EXPECT_EQ(Long(r.bytes, 432), 0x10000);
    EXPECT_EQ(Long(r.bytes, 436), 0x10000);
    for (size_t i = 345; i < 432; ++i) EXPECT_EQ(r.bytes[i], 0) << "reserved block byte " << i;
    EXPECT_EQ(r.top(), 40);
    EXPECT_LT(r.left(), 38);
    EXPECT_GT(r.right(), 38);
    EXPECT_GT(r.bottom() - r.top(), 3 * 24) << "three lines of 24 points";

    // The two Ctrl+Left presses tightened the pair V-a by two steps of
    // 0.025 em on top of its automatic kerning; nothing else differs.
    const TextRecord p = FirstRecord(plain);
    ASSERT_EQ(p.codes, r.codes);
    EXPECT_LT(p.tracking[0], 0) << "V-a is kerned as it is typed";
    EXPECT_EQ(r.tracking[0], p.tracking[0] - 2 * 1638);
    for (size_t i = 1; i < r.tracking.size(); ++i) EXPECT_EQ(r.tracking[i], p.tracking[i]) << i;
    EXPECT_EQ(r.tracking[7], 0) << "o before a line break";
    EXPECT_EQ(r.tracking.back(), 0);
}

TEST_F(TypedTitles, JapaneseTypedInTheDoubleByteModeSetsAVerticalColumnWithKinsoku) {
    const std::string out = (scratch / "japanese.vnt").string();
    const std::string title = RunScript("japanese",
                                        std::string("new\ncommand 972\ncommand 920\ntype MS Gothic\nkey RETURN\n") +
                                            kTextToolClick +
                                            "click 300 20\n"
                                            // Columns of six cells: the full stop and the closing
                                            // bracket take the character before them along, the
                                            // opening bracket goes on with the one after it.
                                            "type 日本語の字幕。「縦書き」\n"
                                            "click 100 230\n"
                                            "saveas " + out + "\n",
                                        true);
    const TextRecord r = FirstRecord(title);
    ASSERT_FALSE(r.bytes.empty());
    // Lead byte low, trail byte high.
    const std::vector<uint16_t> expected = {0xFA93, 0x7B96, 0xEA8C, 0xCC82, 0x9A8E, 0x8B96,
                                            0x4281, 0x7581, 0x638F, 0x918F, 0xAB82, 0x7681};
    EXPECT_EQ(r.codes, expected);
    EXPECT_EQ(std::vector<int32_t>(r.tracking.size(), 0), r.tracking) << "Shift-JIS text is not kerned";
    EXPECT_EQ(r.Field(339), 1);
    EXPECT_EQ(static_cast<uint8_t>(r.bytes[85]), 128);
    EXPECT_STREQ(r.bytes.c_str() + 87, "MS Gothic");
    EXPECT_EQ(r.Field(82), 36);
    // Three columns: 日本語の字 | 幕。「縦書 | き」. Without the kinsoku rules
    // two columns of six would do.
    const int width = r.right() - r.left();
    EXPECT_EQ(width % 3, 0) << width;
    const int pitch = width / 3;
    EXPECT_GE(pitch, 48) << "a 36-point column";
    EXPECT_LT(pitch, 72);
    EXPECT_GE(r.bottom() - r.top(), 6 * 48);
    EXPECT_LT(r.bottom() - r.top(), 7 * pitch);
}

// Whether (x, y) of a w × h title lies on one of the two safe-title guide frames.
bool OnGuide(int x, int y, int w, int h) {
    for (const int divisor : {10, 20}) {
        const int l = w / divisor, t = h / divisor, r = w - w / divisor, b = h - h / divisor;
        const bool inside = x >= l && x < r && y >= t && y < b;
        const bool band = x < l + 2 || x >= r - 2 || y < t + 2 || y >= b - 2;
        if (inside && band) return true;
    }
    return false;
}

TEST_F(TypedTitles, ThePreviewOfTheTypedTitleIsTheRenderedFrame) {
    const std::string out = (scratch / "shown.vnt").string();
    const std::string shot = (scratch / "shown.png").string();
    RunScript("shown", ThreeLineScript(out, shot, true));
    const ToolRun render = RunTool("vantello-render", {out, "--format", "png", "-o", "-"});
    ASSERT_EQ(render.status, 0) << render.err;
    const tool_test::PngImage frame = tool_test::ReadPng(render.out);
    const tool_test::PngImage screen = tool_test::ReadPng(tool_test::ReadText(shot));
    ASSERT_TRUE(frame.read);
    ASSERT_TRUE(screen.read);
    auto framePixel = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &frame.rgba[4 * (y * frame.width + x)];
        return std::vector<uint8_t>(p, p + 3);
    };
    auto screenPixel = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &screen.rgba[4 * (y * screen.width + x)];
        return std::vector<uint8_t>(p, p + 3);
    };
    int inked = 0;
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) inked += framePixel(x, y) != framePixel(0, 0) ? 1 : 0;
    ASSERT_GT(inked, 1000) << "the typed text is in the rendered frame";
    // Where the title stands on the screen: the place where the frame's
    // pixels off the guides all agree.
    int found = 0;
    for (uint32_t oy = 0; oy + frame.height <= screen.height && oy < 300 && found == 0; ++oy) {
        for (uint32_t ox = 0; ox + frame.width <= screen.width && ox < 300 && found == 0; ++ox) {
            bool same = true;
            for (uint32_t y = 0; y < frame.height && same; ++y)
                for (uint32_t x = 0; x < frame.width && same; ++x)
                    if (!OnGuide(static_cast<int>(x), static_cast<int>(y), static_cast<int>(frame.width),
                                 static_cast<int>(frame.height)))
                        same = framePixel(x, y) == screenPixel(ox + x, oy + y);
            if (same) found = 1;
        }
    }
    EXPECT_EQ(found, 1) << "the screen shows no place where the rendered frame matches the preview";
}

TEST_F(TypedTitles, TheCaretBlinksOnTheIdleMessagesOfAWait) {
    const std::string first = (scratch / "caret-on.png").string();
    const std::string second = (scratch / "caret-off.png").string();
    const std::string third = (scratch / "caret-again.png").string();
    // Windows' default blink time is 530 ms.
    RunScript("caret", std::string("new\n") + kTextToolClick +
                           "click 100 60\ntype Caret here\nkey LEFT\nkey LEFT\nkey LEFT\nkey LEFT\n"
                           "wait 100\nscreenshot " + first + "\nwait 530\nscreenshot " + second +
                           "\nwait 1234\nscreenshot " + third + "\nclick 380 230\nsaveas " +
                           (scratch / "caret.vnt").string() + "\n");
    const tool_test::PngImage on = tool_test::ReadPng(tool_test::ReadText(first));
    const tool_test::PngImage off = tool_test::ReadPng(tool_test::ReadText(second));
    const tool_test::PngImage again = tool_test::ReadPng(tool_test::ReadText(third));
    ASSERT_TRUE(on.read && off.read && again.read);
    ASSERT_EQ(on.rgba.size(), off.rgba.size());
    // The caret is a one-pixel vertical line: every pixel that differs lies in one column.
    int differing = 0, column = -1;
    bool oneColumn = true;
    for (uint32_t y = 0; y < on.height; ++y) {
        for (uint32_t x = 0; x < on.width; ++x) {
            const size_t i = 4 * (y * on.width + x);
            if (std::memcmp(&on.rgba[i], &off.rgba[i], 3) == 0) continue;
            ++differing;
            if (column < 0) column = static_cast<int>(x);
            oneColumn = oneColumn && column == static_cast<int>(x);
        }
    }
    EXPECT_GT(differing, 20) << "a caret of the line's height";
    EXPECT_TRUE(oneColumn);
    // However the waits fall against the blinks, the caret is either shown or not.
    EXPECT_TRUE(again.rgba == on.rgba || again.rgba == off.rgba) << "the caret left a trace";
}

}  // namespace
