// The Title Display Options dialog answered as a person would: the fields
// it opens with, the 4:3 rule both ways, the size limits that keep it open,
// the header bytes and frame OK gives, and the background colour picked.
#include <gtest/gtest.h>

#include <vector>

#include "color/safe_color.h"
#include "dialog_test_support.h"
#include "dialogs/display_options_dialog.h"
#include "document/title_format.h"
#include "host/color_picker.h"
#include "host/dialog_services.h"
#include "host/templates.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "title_test_support.h"

namespace dialog_test {
namespace {

// Answers the dialog with input queued beforehand, because RunDisplayOptionsDialog does not return
// until the dialog has ended. Readouts placed among the keys copy the fields while it is open;
// afterwards the tests compare the return value, the title's header bytes, the frame handed back
// and the window's freeAspect flag. Run adds spare input behind the steps, so a dialog that fails
// to close is noticed and does not hang the test. These numbers are the dialog's control ids.
constexpr int kWidthField = 100;
constexpr int kHeightField = 101;
constexpr int kAspectBox = 102;
constexpr int kColourBox = 103;
constexpr int kOpaqueBox = 104;
constexpr int kSafeTitlesBox = 105;
constexpr int kSafeColoursBox = 106;
// Red is the low byte, so this is red 153, green 102, blue 51; the picker test reads those three
// fields back into the same value.
constexpr int32_t kColour = 0x00336699;

class DisplayOptionsDialog : public DialogTest {
protected:
    // 320 by 240 is exactly 4:3 and freeAspect 0 holds that ratio, so a test that needs other
    // sizes or a free ratio sets them itself.
    void SetUp() override {
        DialogTest::SetUp();
        SetTitle(RECT{0, 0, 320, 240}, kColour, /*transparent=*/0, /*safeTitles=*/1, /*safeColours=*/0);
        Rec().freeAspect = 0;
    }
    // Writes the header bytes directly, without going through the dialog. The safe background is
    // stored along with the colour, so the two agree from the start.
    void SetTitle(RECT frame, int32_t colour, uint8_t transparent, uint8_t safeTitles, uint8_t safeColours) {
        uint8_t* header = *Rec().title;
        title::WriteRect(header + title::kHdrFrame, frame);
        title::WriteLong(header + title::kHdrBackground, colour);
        title::WriteLong(header + title::kHdrSafeBackground, title::SafeFormOf(colour));
        header[title::kHdrTransparent] = transparent;
        header[title::kHdrShowSafeTitles] = safeTitles;
        header[title::kHdrSafeColors] = safeColours;
    }
    // A copy, not a pointer into the block, so a header taken before the dialog can be compared
    // with the one after it.
    std::vector<uint8_t> Header() {
        const std::vector<uint8_t> bytes = title_test::BlockBytes(Rec().title);
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + title::kHeaderSize);
    }
    // Runs the dialog on the title's frame with the steps and input only a
    // dialog left open would take (Cancel, then something to type).
    int Run(const std::vector<Step>& steps, RECT* frame) {
        *frame = title::ReadRect(*Rec().title + title::kHdrFrame);
        QueueSteps(steps);
        // If the steps ended the dialog, both stay in the queue. If it is still open, Escape ends
        // it with 0 and the typed 1 is still left over, so an empty queue means that even Escape
        // did not close it.
        QueueSteps({Key(VK_ESCAPE), Type("1")});
        const int result = title::RunDisplayOptionsDialog(Rec(), *frame);
        EXPECT_GT(PendingInputCount(), 0u) << "the dialog ran out of input instead of ending";
        // Left in the queue, the spare keys would answer the dialog of the next case.
        DrainInput();
        return result;
    }
    // The -1 values differ from both check states, so a readout that never ran cannot pass for an
    // unchecked box.
    struct Fields {
        std::string width, height;
        int aspect = -1, opaque = -1, safeTitles = -1, safeColours = -1;
        bool open = false;
    };
    // The readout runs later, inside the dialog's loop, and writes through the pointer, so the
    // Fields must outlive the call to Run. The caption check tells the dialog from a message box
    // lying over it, which would be the active window instead.
    Step ReadFields(Fields* into) {
        return Readout([into] {
            const HWND dialog = ActiveDialog();
            into->open = WindowCaption(dialog) == "Title Display Options";
            into->width = ItemText(dialog, kWidthField);
            into->height = ItemText(dialog, kHeightField);
            into->aspect = GetButtonCheck(dialog, kAspectBox);
            into->opaque = GetButtonCheck(dialog, kOpaqueBox);
            into->safeTitles = GetButtonCheck(dialog, kSafeTitlesBox);
            into->safeColours = GetButtonCheck(dialog, kSafeColoursBox);
        });
    }
};

TEST_F(DisplayOptionsDialog, OpensWithTheTitlesOptionsAndTheWidthSelected) {
    Fields fields;
    DWORD selection = 0;
    int focus = 0;
    const std::vector<uint8_t> before = Header();
    RECT frame{};
    EXPECT_EQ(Run({ReadFields(&fields), Readout([&] {
                       focus = GetDlgCtrlID(GetFocus());
                       // EM_GETSEL returns the start of the selection in the low word and its end
                       // in the high word, so all of "320" selected reads as 0 and 3.
                       selection = static_cast<DWORD>(SendDlgItemMessage(ActiveDialog(), kWidthField, EM_GETSEL, 0, 0));
                   }),
                   Key(VK_ESCAPE)},
                  &frame),
              0);
    EXPECT_TRUE(fields.open);
    EXPECT_EQ(fields.width, "320");
    EXPECT_EQ(fields.height, "240");
    EXPECT_EQ(fields.aspect, 1);
    EXPECT_EQ(fields.opaque, 1);
    EXPECT_EQ(fields.safeTitles, 1);
    EXPECT_EQ(fields.safeColours, 0);
    EXPECT_EQ(focus, kWidthField);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 3);
    EXPECT_EQ(Header(), before) << "Cancel changes nothing";
    EXPECT_EQ(Rec().freeAspect, 0);
}

TEST_F(DisplayOptionsDialog, AFrameAPixelOffFourByThreeOpensAsItIs) {
    // Holding 4:3 from the height would turn 240 into a width of 320, so seeing 321 shows that
    // opening the dialog recomputes nothing.
    SetTitle(RECT{0, 0, 321, 240}, kColour, 0, 0, 0);
    Fields fields;
    RECT frame{};
    Run({ReadFields(&fields), Key(VK_ESCAPE)}, &frame);
    EXPECT_EQ(fields.width, "321");
    EXPECT_EQ(fields.height, "240");
}

// freeAspect is the window's flag before the dialog opens, and aspect the state expected of the
// 4:3 box at the end. They have opposite senses: flag 0 opens with the box checked.
struct AspectCase {
    const char* name;
    uint8_t freeAspect;
    RECT frame;
    std::vector<Step> steps;
    const char* width;
    const char* height;
    int aspect;
};

TEST_F(DisplayOptionsDialog, FourByThreeHoldsTheOtherSizeBothWays) {
    // The height is three quarters of the width: 641 gives 480.75, cut to 480. The other way, a
    // height of 300 gives 400. Checking the box works from the width, so 320 by 250 becomes 320 by
    // 240. Alt+A leaves the focus on the box, and two Shift+Tabs go back past the height to the
    // width.
    const AspectCase cases[] = {
        {"a width sets the height", 0, {0, 0, 320, 240}, {Type("640")}, "640", "480", 1},
        {"truncated toward zero", 0, {0, 0, 320, 240}, {Type("641")}, "641", "480", 1},
        {"a height sets the width", 0, {0, 0, 320, 240}, {Key(VK_TAB), Type("300")}, "400", "300", 1},
        {"free: the height stays", 1, {0, 0, 320, 240}, {Type("640")}, "640", "240", 0},
        {"free: the width stays", 1, {0, 0, 320, 240}, {Key(VK_TAB), Type("300")}, "320", "300", 0},
        {"checking 4:3 sets the height", 1, {0, 0, 320, 250}, {Key('A', ModifierKeys::Alt)}, "320", "240", 1},
        {"unchecking frees the sizes", 0, {0, 0, 320, 240},
         {Key('A', ModifierKeys::Alt), Key(VK_TAB, ModifierKeys::Shift), Key(VK_TAB, ModifierKeys::Shift), Type("500")},
         "500", "240", 0},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetTitle(c.frame, kColour, 0, 0, 0);
        Rec().freeAspect = c.freeAspect;
        Fields fields;
        std::vector<Step> steps = c.steps;
        steps.push_back(ReadFields(&fields));
        steps.push_back(Key(VK_ESCAPE));
        RECT frame{};
        EXPECT_EQ(Run(steps, &frame), 0);
        EXPECT_EQ(fields.width, c.width);
        EXPECT_EQ(fields.height, c.height);
        EXPECT_EQ(fields.aspect, c.aspect);
        EXPECT_EQ(Rec().freeAspect, c.freeAspect) << "Cancel leaves the window's flag";
    }
}

struct LimitCase {
    const char* name;
    uint8_t freeAspect;
    std::vector<Step> steps;
    const char* width;
    const char* height;
};

// A size outside the limits keeps the dialog open with the fields as typed,
// except that with 4:3 held the height is made again from the width.
TEST_F(DisplayOptionsDialog, SizesOutsideTheLimitsKeepTheDialogOpen) {
    // With 4:3 held, 59 makes the height 44.25, cut to 44, and 2001 makes it 1500.75, cut to 1500.
    // The free cases with one bad height keep the valid width of 320, so the height alone is what
    // gets refused.
    const LimitCase cases[] = {
        {"width 59 with 4:3", 0, {Type("59")}, "59", "44"},
        {"width 2001 with 4:3", 0, {Type("2001")}, "2001", "1500"},
        {"height 44, free", 1, {Key(VK_TAB), Type("44")}, "320", "44"},
        {"height 2001, free", 1, {Key(VK_TAB), Type("2001")}, "320", "2001"},
        {"width 59 and height 30, free", 1, {Type("59"), Key(VK_TAB), Type("30")}, "59", "30"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rec().freeAspect = c.freeAspect;
        const std::vector<uint8_t> before = Header();
        Fields fields;
        std::vector<Step> steps = c.steps;
        steps.push_back(Key(VK_RETURN));   // OK, refused
        steps.push_back(Key(VK_RETURN));   // the range message
        // Read after the message has been dismissed. Were a second message to follow, as it might
        // for the case with both sizes wrong, it would be the active window and the caption check
        // would fail.
        steps.push_back(ReadFields(&fields));
        steps.push_back(Key(VK_ESCAPE));
        RECT frame{};
        EXPECT_EQ(Run(steps, &frame), 0);
        EXPECT_TRUE(fields.open);
        EXPECT_EQ(fields.width, c.width);
        EXPECT_EQ(fields.height, c.height);
        EXPECT_EQ(Header(), before);
        EXPECT_EQ(frame.right, 320) << "frame not handed back";
    }
}

struct OkCase {
    const char* name;
    std::vector<Step> steps;
    RECT frame;
    uint8_t transparent, safeTitles, safeColours, freeAspect;
};

TEST_F(DisplayOptionsDialog, OkWritesTheHeaderAndHandsBackTheFrame) {
    // The opaque box is the reverse of the stored byte: unchecking it with Alt+O stores
    // transparent 1. In the last case 60 makes the height 45 while 4:3 is held; Alt+A then frees
    // the sizes, so 2000 leaves the 45 alone and OK sets freeAspect to 1.
    const OkCase cases[] = {
        {"as opened", {}, {0, 0, 320, 240}, 0, 1, 0, 0},
        {"the boxes turned", {Key('O', ModifierKeys::Alt), Key('S', ModifierKeys::Alt), Key('N', ModifierKeys::Alt)},
         {0, 0, 320, 240}, 1, 0, 1, 0},
        {"a new 4:3 size", {Type("800")}, {0, 0, 800, 600}, 0, 1, 0, 0},
        {"the limits", {Type("60"), Key('A', ModifierKeys::Alt), Key(VK_TAB, ModifierKeys::Shift),
                        Key(VK_TAB, ModifierKeys::Shift), Type("2000"), Key(VK_TAB), Type("45")},
         {0, 0, 2000, 45}, 0, 1, 0, 1},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // OK in the case before has changed the header and perhaps the flag, so both are put back
        // before the next one.
        SetTitle(RECT{0, 0, 320, 240}, kColour, 0, 1, 0);
        Rec().freeAspect = 0;
        // Not what the header holds: OK stores the safe form of the colour.
        title::WriteLong(*Rec().title + title::kHdrSafeBackground, 0x01020304);
        // The header's own frame is not among the bytes changed here. For the 800 by 600 case it
        // is still expected to hold 320 by 240, and the new size comes back through the frame
        // argument alone.
        std::vector<uint8_t> expected = Header();
        title_test::PutLong(expected, title::kHdrSafeBackground, title::SafeFormOf(kColour));
        expected[title::kHdrTransparent] = c.transparent;
        expected[title::kHdrShowSafeTitles] = c.safeTitles;
        expected[title::kHdrSafeColors] = c.safeColours;
        std::vector<Step> steps = c.steps;
        steps.push_back(Key(VK_RETURN));
        RECT frame{};
        EXPECT_EQ(Run(steps, &frame), 1);
        EXPECT_EQ(Header(), expected) << title_test::Hex(Header()) << "\n" << title_test::Hex(expected);
        EXPECT_EQ(frame.left, c.frame.left);
        EXPECT_EQ(frame.top, c.frame.top);
        EXPECT_EQ(frame.right, c.frame.right);
        EXPECT_EQ(frame.bottom, c.frame.bottom);
        EXPECT_EQ(Rec().freeAspect, c.freeAspect);
    }
}

// A press on the colour box opens the host's picker on the current colour;
// the chosen colour is shown in the box and stored, with its safe form,
// by OK only.
TEST_F(DisplayOptionsDialog, TheBackgroundColourIsPickedAndKeptOnlyByOk) {
    constexpr COLORREF kChosen = 0x0000FFFF;   // yellow: its safe form differs
    ASSERT_NE(title::SafeFormOf(static_cast<int32_t>(kChosen)), static_cast<int32_t>(kChosen));
    // Both runs accept the colour in the picker; the answer applies to the options dialog, so
    // Cancel there must drop a colour that was already picked and shown.
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        SetTitle(RECT{0, 0, 320, 240}, kColour, 0, 0, 0);
        const std::vector<uint8_t> before = Header();
        std::string prompt;
        COLORREF shownInBox = 0;
        int32_t pickerStart = 0;
        // The colour box can be located only once the dialog is open, so the press and all that
        // follows are queued from inside this first readout.
        QueueSteps({Readout([&] {
            const HWND dialog = ActiveDialog();
            RECT box{};
            GetWindowPartRect(dialog, kColourBox, &box);
            POINT centre{static_cast<int16_t>((box.left + box.right) / 2), static_cast<int16_t>((box.top + box.bottom) / 2)};
            // The box is measured in the dialog's client coordinates, while the mouse events take
            // screen ones.
            ClientToScreen(dialog, &centre);
            QueueInput(InputEvent::Make(InputEvent::Kind::MouseDown, centre.x, centre.y));
            QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, centre.x, centre.y));
            // Runs after the outer readout has returned, with the picker active by then. It
            // therefore looks up the active window anew and stores its results in the test's own
            // variables.
            QueueReadout([&] {
                const HWND picker = ActiveDialog();
                prompt = ItemText(picker, kPickerPrompt);
                pickerStart = static_cast<int32_t>(RGB(GetDlgItemInt(picker, kPickerRed, nullptr, FALSE),
                                                       GetDlgItemInt(picker, kPickerGreen, nullptr, FALSE),
                                                       GetDlgItemInt(picker, kPickerBlue, nullptr, FALSE)));
                SetDlgItemInt(picker, kPickerRed, 255, FALSE);
                SetDlgItemInt(picker, kPickerGreen, 255, FALSE);
                SetDlgItemInt(picker, kPickerBlue, 0, FALSE);
            });
            QueueKey(VK_RETURN);   // the picker's OK
            QueueReadout([&] {
                const HWND dialog = ActiveDialog();
                // Paints whatever is still waiting to be drawn, so the pixel read below shows the
                // new colour and not the old one.
                UpdateWindow(dialog);
                RECT box{};
                GetWindowPartRect(dialog, kColourBox, &box);
                const HDC dc = GetDC(dialog);
                shownInBox = GetPixel(dc, (box.left + box.right) / 2, (box.top + box.bottom) / 2) & 0xFFFFFF;
                ReleaseDC(dialog, dc);
            });
            QueueKey(answer == IDOK ? VK_RETURN : VK_ESCAPE);
            // The same spare input as Run adds. Run itself would not do here: it queues Escape
            // before the dialog starts, ahead of the press and keys added by the readout.
            QueueSteps({Key(VK_ESCAPE), Type("1")});
        })});
        RECT frame{0, 0, 320, 240};
        EXPECT_EQ(title::RunDisplayOptionsDialog(Rec(), frame), answer == IDOK ? 1 : 0);
        DrainInput();
        EXPECT_EQ(prompt, "Choose a background color:");
        EXPECT_EQ(pickerStart, kColour);
        EXPECT_EQ(shownInBox, kChosen);
        // Cancel must leave the whole header as it was; OK may change the background and its safe
        // form, and nothing else.
        std::vector<uint8_t> expected = before;
        if (answer == IDOK) {
            title_test::PutLong(expected, title::kHdrBackground, static_cast<int32_t>(kChosen));
            title_test::PutLong(expected, title::kHdrSafeBackground, title::SafeFormOf(static_cast<int32_t>(kChosen)));
        }
        EXPECT_EQ(Header(), expected) << title_test::Hex(Header());
    }
}

TEST_F(DisplayOptionsDialog, NoMemoryForTheRecordOpensNothing) {
    const std::vector<uint8_t> before = Header();
    QueueSteps({Key(VK_RETURN)});
    // Armed after the header copy and the queued key, right before the call, and stopped before
    // the checks, so the failure falls on the dialog's own allocation and not on the test's.
    FailAllocationsAfter(0, 1);
    RECT frame{0, 0, 320, 240};
    const int result = title::RunDisplayOptionsDialog(Rec(), frame);
    StopFailingAllocations();
    EXPECT_EQ(result, 0);
    // One key counts as two events, its press and its release, and both must still be waiting.
    EXPECT_EQ(PendingInputCount(), 2u) << "no dialog took the key";
    DrainInput();
    EXPECT_EQ(Header(), before);
}

}  // namespace
}  // namespace dialog_test
