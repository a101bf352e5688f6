// The fake plug-in driven as a user would: its pen panel (template items,
// the slider and the numeric field in step) and its font size dialog run
// modally and answered by queued input.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "fake_plugin_support.h"
#include "host/color_picker.h"
#include "host/icons.h"
#include "host/dialog_services.h"
#include "host/resource_files.h"
#include "host/slider.h"
#include "host/strings.h"
#include "host/templates.h"
#include "host_test_support.h"
#include "host_ui_support.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

using hostui_test::Play;
using hostui_test::ScreenPoint;

// Reads the text as the control holds it; the buffer has room for 31 characters and the
// terminating zero.
std::string FieldText(HWND window, int id) {
    char text[32] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

// Opens two resource files, the host's and the fake plug-in's, and a parent window for the
// dialogs. Tests that need the pen panel put it in panel_, and TearDown destroys it.
class FakePlugin : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = hosttest::OpenCompiledResources(scratch_.Path(), "strings { 10001 \"host\" }");
        ASSERT_GT(host_, 0);
        resFile_ = fakeplugin::OpenResources(scratch_.Path());
        ASSERT_GT(resFile_, 0);
        // Opening the plug-in's resources made them current. The host's file is made current again
        // so that a test can see the dialog switch to the plug-in's file and back.
        UseResFile(host_);
        owner_ = hostui_test::MakeRecordingParent(100, 80, 500, 400);
    }
    void TearDown() override {
        // The windows go first, then the input and messages they left behind, and the resource
        // files last, so that both files are still open while the windows are torn down.
        if (panel_) DestroyWindow(panel_);
        DestroyWindow(owner_);
        ClearPendingInput();
        hostui_test::RunQueue();
        CloseResFile(resFile_);
        CloseResFile(host_);
    }
    // Runs the dialog with pendingAnswer as the user's answer, then takes
    // what is left of it (the key up of the key that ended the dialog).
    fakeplugin::SizeDialogResult RunSizeDialog(int16_t size, int16_t bold);
    // For tests that must look at the open dialog: the given function replaces AnswerQueued and
    // has to queue the input that ends the dialog, or the call does not return.
    fakeplugin::SizeDialogResult RunSizeDialogWith(int16_t size, fakeplugin::DialogShown shown) {
        const auto result = fakeplugin::RunSizeDialog(owner_, resFile_, size, 0, shown);
        Play({});
        return result;
    }

    hosttest::ScratchFolder scratch_{"fake-plugin"};
    int16_t host_ = -1;
    int16_t resFile_ = -1;
    HWND owner_ = 0;
    HWND panel_ = 0;
};

TEST_F(FakePlugin, PanelSliderAndFieldStayInStep) {
    panel_ = fakeplugin::CreatePenPanel(resFile_, 40, 40, 4);
    ASSERT_NE(panel_, 0);
    hostui_test::RunQueue();
    const HWND slider = GetDlgItem(panel_, fakeplugin::kSliderItem);
    ASSERT_NE(slider, 0);
    // The range comes back packed in one value, the lowest width 1 in the low word and the highest
    // 16 in the high word.
    EXPECT_EQ(SendMessage(slider, kSliderGetRange, 0, 0), MAKELONG(1, 16));
    EXPECT_EQ(GetControlValue(slider), 4);
    EXPECT_EQ(FieldText(panel_, fakeplugin::kNumberItem), "4");

    // Drag the thumb to the right end: the field follows, one release.
    RECT thumb;
    // The thumb is the slider's child window. Its screen rectangle gives the middle as the point
    // to grab.
    GetWindowRect(GetWindow(slider, GW_CHILD), &thumb);
    const POINT grab{static_cast<int16_t>((thumb.left + thumb.right) / 2), static_cast<int16_t>((thumb.top + thumb.bottom) / 2)};
    // The second move goes 300 pixels to the right, past the end of the track, so the value must
    // stop at 16. Passing through a point on the way must not count as a second release.
    Play(hostui_test::DragEvents(grab, {POINT{static_cast<int16_t>(grab.x + 30), grab.y},
                                        POINT{static_cast<int16_t>(grab.x + 300), grab.y}}));
    EXPECT_EQ(GetControlValue(slider), 16);
    EXPECT_EQ(FieldText(panel_, fakeplugin::kNumberItem), "16");
    EXPECT_EQ(fakeplugin::PanelPenWidth(panel_), 16);
    EXPECT_EQ(fakeplugin::PanelReleases(panel_), 1);

    // Type a width into the field: the slider follows; letters are refused.
    const HWND field = GetDlgItem(panel_, fakeplugin::kNumberItem);
    SetFocus(field);
    // Selects the whole text, from 0 to 0x7FFF, so that typing replaces the 16. Of "1x2" the field
    // refuses the x, which leaves 12.
    SendMessage(field, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    QueueText("1x2");
    Play({});
    EXPECT_EQ(FieldText(panel_, fakeplugin::kNumberItem), "12");
    EXPECT_EQ(GetControlValue(slider), 12);
    EXPECT_EQ(fakeplugin::PanelPenWidth(panel_), 12);
    EXPECT_EQ(fakeplugin::PanelReleases(panel_), 1) << "typing releases nothing";
}

// The screen pixels of a client rectangle of the panel.
std::vector<COLORREF> PanelPixels(HWND panel, POINT at, SIZE size) {
    std::vector<COLORREF> pixels;
    // Goes row by row from the top left, the same order in which the icon test reads its bitmap,
    // so that the two lists compare pixel for pixel.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const POINT p = ScreenPoint(panel, at.x + x, at.y + y);
            pixels.push_back(hostui_test::ScreenPixel(p.x, p.y));
        }
    return pixels;
}

TEST_F(FakePlugin, PanelShowsTheHostsPenIconAsTheHostDrawsIt) {
    panel_ = fakeplugin::CreatePenPanel(resFile_, 40, 40, 4);
    ASSERT_NE(panel_, 0);
    hostui_test::RunQueue();
    SIZE size{};
    ASSERT_TRUE(GetHostIconSize(fakeplugin::kPenIcon, &size));
    // The icon drawn by the host into a bitmap of its own, read back.
    const HDC screen = GetDC(0);
    const HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen, not the memory DC. A new memory DC holds a one-pixel
    // monochrome bitmap, and a bitmap made to match that would lose the icon's colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_TRUE(DrawHostIcon(memory, fakeplugin::kPenIcon, 0, 0, IconBackground::White));
    std::vector<COLORREF> expected;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) expected.push_back(GetPixel(memory, x, y));
    // The old bitmap has to be selected back before the new one is deleted, because a bitmap
    // cannot be deleted while a DC holds it.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(0, screen);
    // Guards against a comparison that passes because both pictures are blank.
    ASSERT_NE(std::count(expected.begin(), expected.end(), RGB(0, 0, 0)), 0) << "the icon has ink";
    EXPECT_EQ(PanelPixels(panel_, fakeplugin::kPenIconAt, size), expected);
}

TEST_F(FakePlugin, SwatchTakesTheColourChosenInTheHostsPicker) {
    panel_ = fakeplugin::CreatePenPanel(resFile_, 40, 40, 4);
    ASSERT_NE(panel_, 0);
    hostui_test::RunQueue();
    const RECT swatch = fakeplugin::kColourSwatch;
    const POINT inside{static_cast<int16_t>((swatch.left + swatch.right) / 2),
                       static_cast<int16_t>((swatch.top + swatch.bottom) / 2)};
    const POINT press = ScreenPoint(panel_, inside.x, inside.y);
    // Reads the screen afresh at each call, at the middle of the swatch: client point (135, 94)
    // for the rectangle 120, 84, 150, 104.
    auto pixel = [&] {
        const POINT p = ScreenPoint(panel_, inside.x, inside.y);
        return hostui_test::ScreenPixel(p.x, p.y);
    };
    EXPECT_EQ(pixel(), fakeplugin::kStartColour);

    // The picker opens on the panel's colour; the user types new channels.
    static COLORREF shownRed = 0;
    // The hook runs once the picker is open and queues the user's typing. The lambda captures
    // nothing, so it hands the red value out through a static variable. Tab moves on from red to
    // green to blue.
    SetColorPickerOpenedHook([](HWND dialog) {
        shownRed = GetDlgItemInt(dialog, kPickerRed, nullptr, FALSE);
        QueueText("200");
        QueueKey(VK_TAB);
        QueueText("16");
        QueueKey(VK_TAB);
        QueueText("40");
        QueueKey(VK_RETURN);
    });
    Play({hostui_test::MouseEvent(InputEvent::Kind::MouseDown, press),
          hostui_test::MouseEvent(InputEvent::Kind::MouseUp, press)});
    hostui_test::RunQueue();
    // A COLORREF holds red in its lowest byte, so the start colour 0x00336699 has red 0x99, and
    // the picker should open with 153 in that field.
    EXPECT_EQ(shownRed, GetRValue(fakeplugin::kStartColour));
    EXPECT_EQ(fakeplugin::PanelColour(panel_), RGB(200, 16, 40));
    EXPECT_EQ(pixel(), RGB(200, 16, 40));

    // Cancelled, the colour stays.
    SetColorPickerOpenedHook([](HWND) {
        // A digit is typed before Escape so that there is a changed channel for the cancel to
        // throw away.
        QueueText("1");
        QueueKey(VK_ESCAPE);
    });
    Play({hostui_test::MouseEvent(InputEvent::Kind::MouseDown, press),
          hostui_test::MouseEvent(InputEvent::Kind::MouseUp, press)});
    hostui_test::RunQueue();
    // The hook stays installed until it is replaced, so it is removed before it can answer a
    // picker opened by another test.
    SetColorPickerOpenedHook(nullptr);
    EXPECT_EQ(fakeplugin::PanelColour(panel_), RGB(200, 16, 40));
    EXPECT_EQ(pixel(), RGB(200, 16, 40));
}

// ---- The size dialog ----

// What the test's "user" does once the dialog shows.
std::vector<InputEvent> pendingAnswer;
// The dialog takes a plain function pointer, which cannot carry data, so the answer travels
// through pendingAnswer. It must be filled before the dialog is run, because the call returns only
// after the dialog has ended.
void AnswerQueued(HWND) { QueueInput(pendingAnswer); }

// Makes one character event per letter, without key down or key up. The cast through uint8_t keeps
// characters above 127 from becoming negative numbers.
std::vector<InputEvent> Typed(const std::string& text) {
    std::vector<InputEvent> events;
    for (char c : text) {
        InputEvent event = InputEvent::Make(InputEvent::Kind::Char);
        event.character = static_cast<uint8_t>(c);
        events.push_back(event);
    }
    return events;
}

// A press and its release. When the press ends the dialog, the release is still queued, and the
// Play({}) after the dialog takes it.
std::vector<InputEvent> Key(int virtualKey) {
    InputEvent down = InputEvent::Make(InputEvent::Kind::KeyDown);
    down.virtualKey = virtualKey;
    InputEvent up = InputEvent::Make(InputEvent::Kind::KeyUp);
    up.virtualKey = virtualKey;
    return {down, up};
}

// Joins two pieces of input in order. The first is taken by value, so the caller's list is left as
// it was, and calls can be nested to build longer answers.
std::vector<InputEvent> Then(std::vector<InputEvent> a, const std::vector<InputEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

fakeplugin::SizeDialogResult FakePlugin::RunSizeDialog(int16_t size, int16_t bold) {
    const auto result = fakeplugin::RunSizeDialog(owner_, resFile_, size, bold, AnswerQueued);
    Play({});
    return result;
}

TEST_F(FakePlugin, SizeDialogReturnsTheTypedSize) {
    struct Case { const char* typed; int ended; int16_t size; };
    const Case cases[] = {
        {"", 1, 36},        // Return at once keeps the size shown
        {"72", 1, 72},      // the opening text is selected, so typing replaces it
        {"4", 1, 4},
        {"400", 1, 400},
        {"2x0", 1, 20},     // the letter is refused
    };
    for (const Case& c : cases) {
        // The dialog opens at 36 in each case, so a result other than 36 must come from the
        // typing. 4 and 400 are the two ends of the allowed range and must both be accepted.
        pendingAnswer = Then(Typed(c.typed), Key(VK_RETURN));
        const auto result = RunSizeDialog(36, 0);
        EXPECT_EQ(result.ended, c.ended) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(result.size, c.size) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(FakePlugin, SizeDialogCancelKeepsTheOldSize) {
    // 99 is a valid size, so it is the Escape and not the range check that keeps 36.
    pendingAnswer = Then(Typed("99"), Key(VK_ESCAPE));
    const auto result = RunSizeDialog(36, 0);
    EXPECT_EQ(result.ended, 0);
    EXPECT_EQ(result.size, 36);
}

TEST_F(FakePlugin, SizeOutOfRangeIsRefusedUntilCorrected) {
    // 401, Return: the range box (answered with Return), the dialog stays,
    // the field has the focus with its text selected, so 300 replaces it.
    pendingAnswer = Then(Then(Then(Typed("401"), Key(VK_RETURN)), Key(VK_RETURN)), Then(Typed("300"), Key(VK_RETURN)));
    const auto result = RunSizeDialog(36, 0);
    EXPECT_EQ(result.ended, 1);
    EXPECT_EQ(result.size, 300);
    EXPECT_EQ(result.lastSample, 300);
}

TEST_F(FakePlugin, SampleIsRedrawnOnlyForSizesInRange) {
    // The opening size is drawn when the field is set; typing 3 draws
    // nothing, Backspace (an empty field) nothing, 40 draws at 4 and at 40.
    pendingAnswer = Then(Then(Typed("3"), Key(VK_BACK)), Then(Typed("40"), Key(VK_ESCAPE)));
    const auto result = RunSizeDialog(36, 0);
    // The count is one for the opening 36, none for 3 and the empty field, one for 4 and one for
    // 40. The sample follows the typing, so 40 stays the last one even though the dialog is
    // cancelled.
    EXPECT_EQ(result.samplesDrawn, 3);
    EXPECT_EQ(result.lastSample, 40);
}

TEST_F(FakePlugin, CheckBoxIsSetAndReadThroughTheServices) {
    struct Case { int16_t opening; bool toggle; int16_t read; };
    for (const Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{0, true, 1}, Case{1, true, 0}}) {
        pendingAnswer.clear();
        // The focus starts in the size field; Tab moves it to the check box and Space turns the
        // box over. Without the toggle the opening state must come back unchanged.
        if (c.toggle) pendingAnswer = Then(Key(VK_TAB), Key(VK_SPACE));
        pendingAnswer = Then(pendingAnswer, Key(VK_RETURN));
        const auto result = RunSizeDialog(36, c.opening);
        EXPECT_EQ(result.ended, 1) << "opening " << c.opening << " toggle " << c.toggle;
        EXPECT_EQ(result.bold, c.read) << "opening " << c.opening << " toggle " << c.toggle;
    }
}

TEST_F(FakePlugin, DialogRunsWithItsOwnResourcesCurrent) {
    static int16_t currentInside = 0;
    // The variable is static so that the lambda can reach it without a capture, and it is reset
    // here because it would keep its value if the test were repeated.
    currentInside = 0;
    pendingAnswer = Key(VK_ESCAPE);
    fakeplugin::RunSizeDialog(owner_, resFile_, 36, 0, [](HWND) {
        currentInside = GetCurrentResFile();
        QueueInput(pendingAnswer);
    });
    // While the dialog is open the plug-in's file is current; after it ends the host's file,
    // current before the call, must be current again.
    EXPECT_EQ(currentInside, resFile_);
    EXPECT_EQ(GetCurrentResFile(), host_);
}

TEST_F(FakePlugin, SizeDialogItemsStandInTheDialogsUnits) {
    static RECT ok, expected;
    static char caption[32];
    pendingAnswer = Key(VK_ESCAPE);
    RunSizeDialogWith(36, [](HWND dialog) {
        // Both rectangles are taken while the dialog is open, because its window is needed to
        // convert dialog units to pixels. The OK button is expected at 80, 113 to 122, 127, which
        // is 42 units wide and 14 high.
        GetWindowPartRect(dialog, IDOK, &ok);
        expected = RECT{80, 113, 122, 127};
        MapDialogRect(dialog, &expected);
        GetWindowText(dialog, caption, sizeof caption);
        QueueInput(pendingAnswer);
    });
    EXPECT_EQ(ok.left, expected.left);
    EXPECT_EQ(ok.top, expected.top);
    EXPECT_EQ(ok.right, expected.right);
    EXPECT_EQ(ok.bottom, expected.bottom);
    // If the conversion did nothing, both rectangles could agree and still be wrong. A left edge
    // beyond 80 pixels shows that the units were really scaled.
    EXPECT_GT(ok.left, 80) << "dialog units are larger than pixels";
    EXPECT_STREQ(caption, "Font Size");
}

TEST_F(FakePlugin, ClosingFromTheSystemMenuKeepsTheOldSize) {
    static int16_t helpWhileOpen = 0;
    helpWhileOpen = 0;
    const auto result = RunSizeDialogWith(36, [](HWND dialog) {
        helpWhileOpen = GetDialogHelpNumber(dialog);
        // Type a new size, then double-click the system menu box.
        RECT box;
        GetWindowRect(dialog, &box);
        // Steps over the dialog's frame and 4 pixels further in from the top left corner, which
        // lands inside the system menu box.
        const POINT menu{static_cast<int16_t>(box.left + GetSystemMetrics(SM_CXDLGFRAME) + 4),
                         static_cast<int16_t>(box.top + GetSystemMetrics(SM_CYDLGFRAME) + 4)};
        std::vector<InputEvent> events = Typed("99");
        // Two presses and releases at the same point, queued together, count as a double click.
        for (int i = 0; i < 2; ++i) {
            events.push_back(hostui_test::MouseEvent(InputEvent::Kind::MouseDown, menu));
            events.push_back(hostui_test::MouseEvent(InputEvent::Kind::MouseUp, menu));
        }
        QueueInput(events);
    });
    EXPECT_EQ(helpWhileOpen, fakeplugin::kSizeHelp);
    EXPECT_EQ(result.ended, 0) << "ended with WM_CLOSE's parameter";
    // The 99 typed before the close must be dropped, just as with Escape.
    EXPECT_EQ(result.size, 36);
}

// The pen panel beside the open size dialog, cropped to the two.
TEST_F(FakePlugin, PanelAndDialogScreenshot) {
    // Moves the owner to the right of where the panel will stand, as the crop below takes its left
    // edge from the panel and its right edge from the dialog.
    MoveWindow(owner_, 200, 20, 360, 300, TRUE);
    panel_ = fakeplugin::CreatePenPanel(resFile_, 10, 20, 6);
    ASSERT_NE(panel_, 0);
    // The whole screen is a scratch file; the two crops are kept in the build
    // tree to be looked at, beside the other drawings the tests make.
    const hosttest::ScratchFolder scratch("panel-dialog-screenshot");
    static std::string screen;
    // Assigned apart from the declaration, because a static is initialised only once and a
    // repeated run has to use its own scratch folder.
    screen = scratch.File("screen.png");
    static RECT dialogBox;
    RunSizeDialogWith(36, [](HWND dialog) {
        GetWindowRect(dialog, &dialogBox);
        std::vector<InputEvent> events = Typed("48");
        InputEvent shot = InputEvent::Make(InputEvent::Kind::Screenshot);
        shot.path = screen;
        // The screenshot is queued between the typing and Escape, so it is taken while the dialog
        // is open and shows 48 in the field.
        events.push_back(shot);
        const auto escape = Key(VK_ESCAPE);
        events.insert(events.end(), escape.begin(), escape.end());
        QueueInput(events);
    });
    RECT panel;
    GetWindowRect(panel_, &panel);
    // Reaches from the panel's left edge to the dialog's right edge, and from the higher top to
    // the lower bottom, with 6 pixels to spare on each side.
    const RECT both{static_cast<int16_t>(panel.left - 6), static_cast<int16_t>(std::min(panel.top, dialogBox.top) - 6),
                    static_cast<int16_t>(dialogBox.right + 6),
                    static_cast<int16_t>(std::max(panel.bottom, dialogBox.bottom) + 6)};
    const std::string cropped = std::string(VT_BINARY_DIR) + "/host_templates.png";
    EXPECT_TRUE(hostui_test::CropPng(screen, cropped, both)) << screen << " to " << cropped;
    // The pen row enlarged four times, to look at the slider's drawing.
    RECT slider;
    GetWindowRect(GetDlgItem(panel_, fakeplugin::kSliderItem), &slider);
    // The extra 50 pixels on the right take in what stands beside the slider in the same row.
    const RECT row{static_cast<int16_t>(slider.left - 4), static_cast<int16_t>(slider.top - 4),
                   static_cast<int16_t>(slider.right + 50), static_cast<int16_t>(slider.bottom + 4)};
    const std::string enlarged = std::string(VT_BINARY_DIR) + "/host_pen_row.png";
    EXPECT_TRUE(hostui_test::CropPng(screen, enlarged, row, 4)) << enlarged;
}

}  // namespace
