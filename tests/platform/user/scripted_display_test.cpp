// The headless display: script parsing, the end of input ending the message
// loop, screenshots taken when the application is idle, and the PNG written.
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/kernel.h"
#include "window_test_support.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;

// Only the kinds and their order are compared; positions, keys and delays are not looked at here.
struct ScriptCase {
    const char* line;
    std::vector<Kind> kinds;   // the events the line makes
};

class ScriptLineTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptLineTest, EachLineMakesItsEvents) {
    const ScriptCase& c = GetParam();
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(c.line, &events, &error)) << c.line << ": " << error;
    std::vector<Kind> kinds;
    for (const InputEvent& e : events) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.kinds) << c.line;
}

// A modifier shows up as one extra KeyUp at the end of a click or key line, with no KeyDown of its
// own, while a release line adds none. In the type lines a space counts as a character, and the
// five UTF-8 bytes of the second one are two characters, hence two events.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    ::testing::Values(
        ScriptCase{"move 10 20", {Kind::MouseMove}},
        ScriptCase{"press 10 20", {Kind::MouseMove, Kind::MouseDown}},
        ScriptCase{"release 10 20", {Kind::MouseMove, Kind::MouseUp}},
        ScriptCase{"click 1 2", {Kind::MouseMove, Kind::MouseDown, Kind::MouseUp}},
        ScriptCase{"click 1 2 shift", {Kind::MouseMove, Kind::MouseDown, Kind::MouseUp, Kind::KeyUp}},
        ScriptCase{"dblclick 1 2",
                   {Kind::MouseMove, Kind::MouseDown, Kind::MouseUp, Kind::MouseDown, Kind::MouseUp}},
        ScriptCase{"key RETURN", {Kind::KeyDown, Kind::KeyUp}},
        ScriptCase{"key a ctrl", {Kind::KeyDown, Kind::KeyUp, Kind::KeyUp}},
        // Typed text comes as the input method's characters, one each, to be
        // cooked in the system code page.
        ScriptCase{"type ab c", {Kind::Text, Kind::Text, Kind::Text, Kind::Text}},
        ScriptCase{"type \xE3\x81\x82\xC3\xA9", {Kind::Text, Kind::Text}},
        ScriptCase{"wait 30", {Kind::Wait}},
        ScriptCase{"release 10 20 shift", {Kind::MouseMove, Kind::MouseUp}},
        ScriptCase{"screenshot /tmp/x.png", {Kind::Screenshot}},
        ScriptCase{"# a comment", {}},
        ScriptCase{"", {}}));

TEST(ScriptParseTest, BadLinesAreReportedWithTheirNumber) {
    // In turn: a missing coordinate, an unknown modifier, an unknown key, an unknown command, a
    // negative time and a missing path.
    const char* const kBad[] = {"move 10", "press 1 2 hyper", "key NOSUCHKEY", "jump 1 2", "wait -5",
                                "screenshot"};
    for (const char* line : kBad) {
        std::vector<InputEvent> events;
        std::string error;
        const std::string script = std::string("move 1 1\n") + line + "\n";
        EXPECT_FALSE(ParseInputScript(script, &events, &error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << " -> " << error;
        EXPECT_TRUE(events.empty()) << "nothing from a bad script: " << line;
    }
}

TEST(ScriptParseTest, KeyNamesAreVirtualKeys) {
    EXPECT_EQ(VirtualKeyFromName("LEFT"), VK_LEFT);
    EXPECT_EQ(VirtualKeyFromName("oem_period"), VK_OEM_PERIOD);
    EXPECT_EQ(VirtualKeyFromName("q"), 'Q');
    EXPECT_EQ(VirtualKeyFromName("7"), '7');
    EXPECT_EQ(VirtualKeyFromName("F10"), VK_F10);
    // 0 is the answer for a name that is no key. F1X must give it too, rather than being read as
    // F1 with the rest ignored.
    EXPECT_EQ(VirtualKeyFromName("F13"), 0);
    EXPECT_EQ(VirtualKeyFromName("F1X"), 0);
}

TEST(ScriptParseTest, ADoubleClickLineIsFastAndAClickLineIsApartFromTheOneBefore) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript("click 5 5\ndblclick 5 5\n", &events, &error));
    ASSERT_EQ(events.size(), 8u);
    // The click makes events 0 to 2 and the double click 3 to 7: move, down, up, down, up. A delay
    // passes before its event, so event 3 holds the gap between the two lines, and events 5 and 6
    // together hold the time from the first press to the second.
    EXPECT_GT(events[3].delayMs, GetDoubleClickTime()) << "the double click starts apart from the click";
    EXPECT_LT(events[6].delayMs + events[5].delayMs, GetDoubleClickTime());
}

// Reads a PNG back: width, height and the RGB bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Any failure gives an empty Image with width 0, so a caller that checks the size first never
// indexes into missing pixels.
Image ReadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    // Has to be set before the size is worked out, since PNG_IMAGE_SIZE depends on the format. RGB
    // makes it three bytes a pixel whatever the file holds.
    png.format = PNG_FORMAT_RGB;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without padding, which the pixel lookup in the
    // screenshot test relies on.
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return {};
    return image;
}

class HeadlessLoopTest : public WindowTest {
protected:
    std::string TempPath(const char* name) const {
        // The process id keeps test processes running at the same time from using one another's
        // file.
        return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
    }
};

TEST_F(HeadlessLoopTest, GetMessageEndsWhenTheScriptRunsOut) {
    const HWND w = Make("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    QueueClick(50, 50);
    MSG msg;
    int dispatched = 0;
    // GetMessage returns 0 for WM_QUIT, so the quit ends the loop undispatched and stays in msg
    // for the check below. The bound ends the test if no quit ever comes.
    while (GetMessage(&msg, 0, 0, 0) && dispatched < 10000) {
        DispatchMessage(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(PendingInputCount(), 0u);
    EXPECT_EQ(Log().Of(w, WM_LBUTTONUP).size(), 1u) << "all input was delivered first";
}

TEST_F(HeadlessLoopTest, APeekMessageLoopSeesOneWmQuitWhenTheScriptEnds) {
    Make("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    QueueKey('A');
    int quits = 0;
    MSG msg;
    // PeekMessage returns TRUE for WM_QUIT like for any other message, so the loop does not stop
    // there. The passes left after it would count a second quit if the display made one.
    for (int pass = 0; pass < 200; ++pass) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
        if (msg.message == WM_QUIT) ++quits;
        DispatchMessage(&msg);
    }
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(PendingInputCount(), 0u);
}

TEST_F(HeadlessLoopTest, TheTickCountAndMessageTimesFollowTheScriptsClock) {
    const HWND w = Make("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    SetFocus(w);
    // Runs the setup's messages before the start time is read, so the sums below hold only the
    // script's delays.
    RunQueue();
    const DWORD start = GetTickCount();
    InputEvent down = InputEvent::Make(Kind::KeyDown);
    down.virtualKey = VK_LEFT;
    down.delayMs = 40;
    InputEvent wait = InputEvent::Make(Kind::Wait);
    wait.delayMs = 250;
    InputEvent up = down;
    up.kind = Kind::KeyUp;
    up.delayMs = 5;
    // Timeline from start: the press at 40, the wait until 290, the release at 295.
    QueueInput({down, wait, up});
    // Each look for input during the wait moves the clock one millisecond.
    std::vector<DWORD> times, ticks;
    int emptyLooks = 0;
    MSG msg;
    // Both conditions are needed: the input may have been read from the display before the second
    // key message has been taken.
    while (PendingInputCount() > 0 || times.size() < 2) {
        // The filter leaves paint and other messages in the queue, so just the two key messages
        // are recorded.
        if (PeekMessage(&msg, w, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            times.push_back(msg.time);
            ticks.push_back(GetTickCount());
        } else if (++emptyLooks > 10000) {
            break;
        }
    }
    ASSERT_EQ(times.size(), 2u);
    // The time stamped on the message and the tick count when it is taken must agree.
    EXPECT_EQ(times[0], start + 40);
    EXPECT_EQ(ticks[0], start + 40);
    EXPECT_EQ(times[1], start + 40 + 250 + 5);
    EXPECT_EQ(GetTickCount(), start + 295);
    EXPECT_GE(emptyLooks, 250) << "the wait passed a millisecond at a time";
}

TEST_F(HeadlessLoopTest, PostQuitMessageEndsTheLoopWithItsCode) {
    PostQuitMessage(3);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(HeadlessLoopTest, AScreenshotIsTakenOnceEverythingIsPainted) {
    // A popup without border or caption is all client area: it covers x 10 to 39 and y 20 to 59 on
    // the screen, so (15, 25) lies inside and (500, 500) outside.
    const HWND w = Make("W", WS_POPUP | WS_VISIBLE, 10, 20, 30, 40);
    const std::string path = TempPath("shot.png");
    // A file left from an earlier run must not pass for this one's screenshot.
    std::remove(path.c_str());
    Log().Answer(w, WM_PAINT, [](HWND window, UINT, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        // BeginPaint validates the window, so WM_PAINT stops coming and the application can become
        // idle, which is when the screenshot is taken.
        HDC dc = BeginPaint(window, &ps);
        HBRUSH brush = CreateSolidBrush(RGB(12, 34, 56));
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(window, &ps);
        return 0;
    });
    InputEvent shot = InputEvent::Make(Kind::Screenshot);
    shot.path = path;
    // Queued while the window is still unpainted, so a screenshot taken too early would lack its
    // colour.
    QueueInput(shot);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    const Image image = ReadPng(path);
    // Stops the test if the file was missing or unreadable, before any pixel is looked up.
    ASSERT_EQ(image.width, GetSystemMetrics(SM_CXSCREEN));
    ASSERT_EQ(image.height, GetSystemMetrics(SM_CYSCREEN));
    auto at = [&image](int x, int y) {
        // Rows from the top, three bytes a pixel: with a width of 1000, (15, 25) would start at
        // byte (25 * 1000 + 15) * 3 = 75045.
        const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(15, 25), (std::vector<int>{12, 34, 56})) << "the window's paint is in the picture";
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    EXPECT_EQ(at(500, 500), (std::vector<int>{GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)}));
    std::remove(path.c_str());
}

TEST_F(HeadlessLoopTest, AScreenshotToAnUnwritablePathFails) {
    // A file that cannot be written is reported by the return value.
    EXPECT_FALSE(SaveScreenshot("/nonexistent-folder/x.png"));
    EXPECT_FALSE(SaveScreenshot(""));
}

}  // namespace
}  // namespace usertest
