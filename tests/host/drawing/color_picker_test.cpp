// The colour picker: its colour model, and the modal dialog answered with
// queued keys and clicks through HostDispatch "HIDE" 159 as the plug-in
// calls it: OK returns the colour, Cancel leaves it, every control moves it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <sys/stat.h>

#include "drawing_test_support.h"
#include "host/color_picker.h"
#include "host/dispatch.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

// Checks the picker at two levels: the conversion between COLORREF and HsvColor, called directly,
// and the whole dialog, run modally through HostDispatch. A dialog test stores a lambda in
// g_script and then calls Pick; the hook set by the fixture runs the lambda once the dialog is
// open, and the keys and clicks it queues are what the dialog then works through. The script must
// therefore be set before Pick and must end by queueing something that closes the dialog. The
// return value and an out colour preset to kUntouched tell choosing from cancelling.
TEST(PickerColorModel, PrimariesAndGreysHaveTheirHues) {
    struct Case { COLORREF color; double hue, saturation, value; };
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 1, 1},    {RGB(0, 255, 0), 120, 1, 1},  {RGB(0, 0, 255), 240, 1, 1},
        {RGB(255, 255, 0), 60, 1, 1}, {RGB(255, 0, 255), 300, 1, 1}, {RGB(128, 128, 128), 0, 0, 128 / 255.0},
        {RGB(0, 0, 0), 0, 0, 0},      {RGB(255, 128, 0), 30.1176, 1, 1},
    };
    for (const Case& c : cases) {
        const HsvColor hsv = HsvFromColor(c.color);
        // Hue has a looser tolerance because the table rounds it: 60 * 128 / 255 is 30.117647,
        // written as 30.1176.
        EXPECT_NEAR(hsv.hue, c.hue, 1e-3) << std::hex << c.color;
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(hsv.value, c.value, 1e-9) << std::hex << c.color;
    }
}

TEST(PickerColorModel, EveryColourComesBackFromItsHsv) {
    // The fixed seed gives the same 20000 colours on each run, so a failure can be reproduced.
    std::mt19937 random(1234);
    for (int i = 0; i < 20000; ++i) {
        // A COLORREF from RGB has a zero top byte, so the random bits there are masked off before
        // the round trip is compared.
        const COLORREF c = random() & 0x00FFFFFF;
        ASSERT_EQ(ColorFromHsv(HsvFromColor(c)), c) << std::hex << c;
    }
    for (int i = 0; i < kPickerSwatchCount; ++i)
        EXPECT_EQ(ColorFromHsv(HsvFromColor(PickerSwatchColor(i))), PickerSwatchColor(i)) << "swatch " << i;
    EXPECT_EQ(ColorFromHsv({360, 1, 1}), RGB(255, 0, 0)) << "hue wraps round";
    // A negative hue wraps as well: -120 + 360 = 240, which is blue.
    EXPECT_EQ(ColorFromHsv({-120, 1, 1}), RGB(0, 0, 255));
    // Saturation 2 is cut to 1 and value -1 to 0, and value 0 is black whatever the hue.
    EXPECT_EQ(ColorFromHsv({90, 2, -1}), RGB(0, 0, 0)) << "out-of-range parts are limited";
}

// What a test does once the picker is on the screen.
std::function<void(HWND)> g_script;
// The hook stays this one function while g_script changes, so each test can use a lambda that
// captures its own locals. An empty g_script does nothing.
void RunScript(HWND dialog) {
    if (g_script) g_script(dialog);
}

// A point of a control in screen coordinates, from its client coordinates.
POINT ScreenPoint(HWND dialog, int id, int x, int y) {
    // Braces refuse an implicit narrowing from int, hence the casts; coordinates have to fit in 16
    // bits.
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(GetDlgItem(dialog, id), &p);
    return p;
}

// A client rectangle starts at 0,0, so right and bottom can be read as the control's width and
// height.
RECT ClientOf(HWND dialog, int id) {
    RECT r;
    GetClientRect(GetDlgItem(dialog, id), &r);
    return r;
}

class ColorPickerDialog : public ::testing::Test {
protected:
    void SetUp() override { SetColorPickerOpenedHook(RunScript); }
    void TearDown() override {
        SetColorPickerOpenedHook(nullptr);
        // The script may hold references to locals of the test that has just ended, so it is
        // dropped here.
        g_script = nullptr;
        // Input that a test queued but did not use up would otherwise be played into the next
        // dialog.
        ClearPendingInput();
    }
    // HostDispatch as the plug-in makes it: a 10-byte colour stop whose
    // safe colour differs, and an out colour holding `before`.
    int32_t Pick(COLORREF initial, int32_t* out, const char* prompt = "Choose a color:") {
        // Layout of the stop: bytes 0 to 3 hold the colour, 4 to 7 the safe colour, and the last
        // two stay zero.
        uint8_t stop[10] = {};
        std::memcpy(stop, &initial, 4);
        const int32_t safe = 0x00101010;
        std::memcpy(stop + 4, &safe, 4);
        return HostDispatch(kHostSelector, kChooseColorCommand,
                            {0, HostPointerArg(prompt), HostPointerArg(stop), HostPointerArg(out), 0, 0});
    }
};

// The top byte is not zero, so this can never equal a value made by RGB, and an out colour that
// was not written is recognisable.
constexpr int32_t kUntouched = 0x7A7A7A7A;

TEST_F(ColorPickerDialog, ReturnChoosesTheInitialColourEscapeCancels) {
    g_script = [](HWND dialog) {
        char prompt[64] = {};
        GetDlgItemText(dialog, kPickerPrompt, prompt, sizeof prompt);
        EXPECT_STREQ(prompt, "Choose a color:");
        EXPECT_EQ(GetDlgItemInt(dialog, kPickerRed, nullptr, FALSE), 0x99u) << "the stop's colour, not its safe one";
        EXPECT_EQ(GetDlgItemInt(dialog, kPickerGreen, nullptr, FALSE), 0x66u);
        EXPECT_EQ(GetDlgItemInt(dialog, kPickerBlue, nullptr, FALSE), 0x33u);
        QueueKey(VK_RETURN);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(0x99, 0x66, 0x33), &out), 1);
    EXPECT_EQ(out, static_cast<int32_t>(RGB(0x99, 0x66, 0x33)));

    g_script = [](HWND) {
        // The digit replaces the red value first, so Escape has a real edit to throw away.
        QueueText("7");
        QueueKey(VK_ESCAPE);
    };
    out = kUntouched;
    EXPECT_EQ(Pick(RGB(0x99, 0x66, 0x33), &out), 0);
    EXPECT_EQ(out, kUntouched) << "Cancel leaves the out colour as it was";
}

TEST_F(ColorPickerDialog, CancelButtonLeavesTheColour) {
    g_script = [](HWND dialog) {
        const RECT swatches = ClientOf(dialog, kPickerSwatches);
        const POINT p = ScreenPoint(dialog, kPickerSwatches, swatches.right / 32, swatches.bottom / 2);
        // A swatch is clicked before Cancel so that the dialog has a new choice to discard.
        QueueClick(p.x, p.y);
        RECT cancel;
        // GetWindowRect already gives screen coordinates, so the button's centre needs no
        // ScreenPoint.
        GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
        QueueClick((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(10, 20, 30), &out), 0);
    EXPECT_EQ(out, kUntouched);
}

TEST_F(ColorPickerDialog, TypedChannelsMakeTheColour) {
    // The red field has the focus with its text selected; Tab goes on to green and blue.
    g_script = [](HWND) {
        QueueText("255");
        QueueKey(VK_TAB);
        // Tab has to select the green text too. If the digits joined the old 2, the field would
        // read 1282 or 2128 and end at 255 instead of 128.
        QueueText("128");
        QueueKey(VK_TAB);
        QueueText("999");   // more than a channel holds: read as 255
        QueueKey(VK_RETURN);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(1, 2, 3), &out), 1);
    EXPECT_EQ(out, static_cast<int32_t>(RGB(255, 128, 255)));
}

TEST_F(ColorPickerDialog, FieldLabelsTakeTheFocusByTheirLetters) {
    g_script = [](HWND) {
        // Blue comes before green here, against the Tab order, so the letters alone must move the
        // focus. Red is not touched and keeps its 10.
        QueueKey('B', ModifierKeys::Alt);
        QueueText("200");
        QueueKey('G', ModifierKeys::Alt);
        QueueText("7");
        QueueKey(VK_RETURN);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(10, 20, 30), &out), 1);
    EXPECT_EQ(out, static_cast<int32_t>(RGB(10, 7, 200)));
}

TEST_F(ColorPickerDialog, EachSwatchGivesItsColour) {
    for (int index : {0, 6, 9, 12, 15}) {
        g_script = [index](HWND dialog) {
            const RECT swatches = ClientOf(dialog, kPickerSwatches);
            const int cell = swatches.right / kPickerSwatchCount;
            // Aims at the middle of the cell, which leaves room for the pixels lost when the cell
            // width was rounded down.
            const POINT p = ScreenPoint(dialog, kPickerSwatches, index * cell + cell / 2, swatches.bottom / 2);
            QueueClick(p.x, p.y);
            QueueKey(VK_RETURN);
        };
        int32_t out = kUntouched;
        EXPECT_EQ(Pick(RGB(200, 100, 50), &out), 1) << "swatch " << index;
        EXPECT_EQ(out, static_cast<int32_t>(PickerSwatchColor(index))) << "swatch " << index;
    }
}

TEST_F(ColorPickerDialog, TheFieldSetsHueAndSaturationTheStripValue) {
    struct Case { double across, down; };
    for (const Case c : {Case{0.5, 0.0}, Case{0.25, 0.5}, Case{1.0, 1.0}, Case{0.8, 0.2}}) {
        // The script fills field and at while Pick is running; they are read afterwards to work
        // out the colour for the pixel really clicked.
        RECT field{};
        POINT at{};
        g_script = [&](HWND dialog) {
            field = ClientOf(dialog, kPickerField);
            at = {static_cast<int16_t>(c.across * (field.right - 1)), static_cast<int16_t>(c.down * (field.bottom - 1))};
            const POINT p = ScreenPoint(dialog, kPickerField, at.x, at.y);
            QueueClick(p.x, p.y);
            QueueKey(VK_RETURN);
        };
        int32_t out = kUntouched;
        // White has value 1 and a click in the field leaves the value alone, so the expected
        // colour also has value 1.
        ASSERT_EQ(Pick(RGB(255, 255, 255), &out), 1);
        // Dividing by the size less one makes the last pixel the full end of the scale. In a field
        // 181 wide, x = 90 gives 90 * 360 / 180 = 180 degrees; the top row is saturation 1 and the
        // bottom row 0.
        const HsvColor expected{at.x * 360.0 / (field.right - 1), 1.0 - static_cast<double>(at.y) / (field.bottom - 1), 1};
        EXPECT_EQ(out, static_cast<int32_t>(ColorFromHsv(expected))) << "field at " << at.x << "," << at.y;
    }
    // A drag down the strip to its bottom ends at black; the hue stays for the way back up.
    g_script = [](HWND dialog) {
        const RECT strip = ClientOf(dialog, kPickerValueStrip);
        const POINT top = ScreenPoint(dialog, kPickerValueStrip, strip.right / 2, 0);
        // This point is 40 pixels below the strip, so the drag must still be followed outside the
        // control and the value held at 0.
        const POINT below = ScreenPoint(dialog, kPickerValueStrip, strip.right / 2, strip.bottom + 40);
        QueueInput(InputEvent::Make(InputEvent::Kind::MouseDown, top.x, top.y));
        QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, below.x, below.y));
        QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, below.x, below.y));
        QueueKey(VK_TAB);   // the keyboard still works after the drag: red field to green
        QueueKey(VK_RETURN);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(0, 128, 255), &out), 1);
    EXPECT_EQ(out, 0) << "dragged below the strip's end: value 0";
}

TEST_F(ColorPickerDialog, TheOriginalSampleTakesTheColourBack) {
    g_script = [](HWND dialog) {
        // Red goes from 40 to 0 first. Had the click on the sample no effect, the result would be
        // RGB(0, 80, 120).
        QueueText("0");
        const RECT sample = ClientOf(dialog, kPickerOldSample);
        const POINT p = ScreenPoint(dialog, kPickerOldSample, sample.right / 2, sample.bottom / 2);
        QueueClick(p.x, p.y);
        QueueKey(VK_RETURN);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(40, 80, 120), &out), 1);
    EXPECT_EQ(out, static_cast<int32_t>(RGB(40, 80, 120)));
}

TEST_F(ColorPickerDialog, WithoutAnOutColourNothingOpens) {
    bool opened = false;
    g_script = [&](HWND) { opened = true; };
    EXPECT_EQ(Pick(RGB(1, 2, 3), nullptr), 0);
    EXPECT_FALSE(opened);
    // A null stop starts from black.
    g_script = [](HWND) { QueueKey(VK_RETURN); };
    int32_t out = kUntouched;
    // The prompt pointer is null here as well as the stop.
    EXPECT_EQ(HostDispatch(kHostSelector, kChooseColorCommand, {0, 0, 0, HostPointerArg(&out), 0, 0}), 1);
    EXPECT_EQ(out, 0);
}

TEST_F(ColorPickerDialog, ScreenshotOfThePicker) {
    const std::string path = drawtest::OutputPath("color_picker.png");
    // A picture left by an earlier run would let the stat below succeed without a new screenshot.
    std::remove(path.c_str());
    g_script = [&](HWND dialog) {
        const RECT field = ClientOf(dialog, kPickerField);
        const POINT p = ScreenPoint(dialog, kPickerField, field.right / 3, field.bottom / 4);
        QueueClick(p.x, p.y);
        InputEvent shot = InputEvent::Make(InputEvent::Kind::Screenshot);
        shot.path = path;
        // Queued input is taken in order, so the shot comes after the click has moved the colour
        // and before Escape closes the dialog.
        QueueInput(shot);
        QueueKey(VK_ESCAPE);
    };
    int32_t out = kUntouched;
    EXPECT_EQ(Pick(RGB(200, 40, 40), &out), 0);
    struct stat info{};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    EXPECT_GT(info.st_size, 1000) << path;
}

}  // namespace
