// The caret: drawn in exclusive-or at the caret point while the selection is
// empty, blinking once the system's blink time has passed, and the drag
// image of a stored text, which a second drawing removes.
#include <gtest/gtest.h>

#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "text_edit_support.h"
#include "window/title_window.h"

namespace text_edit_test {
namespace {

// Checks the caret and the drag image by reading pixels back from the window, since inverted
// drawing can only be judged against what was on the screen before. A test types a text,
// dispatches the pending paints so that none of them changes the picture later, and takes its
// reference pixels. It then calls the drawing code directly and compares. Time passes for the
// caret only through Pass, and CaretPixel samples one point that the caret covers while it is
// shown.
class Caret : public TextEditTest {
protected:
    // Lets the display's clock run `ms` milliseconds.
    static void Pass(DWORD ms) {
        InputEvent wait = InputEvent::Make(InputEvent::Kind::Wait);
        wait.delayMs = ms;
        QueueInput(wait);
        MSG message{};
        // The wait is itself queued input, so the clock moves on only while messages are pumped; a
        // PeekMessage that returns nothing does not end the loop as long as input is pending.
        while (PendingInputCount() > 0) {
            if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        }
    }
    // The screen at the middle of the caret's line.
    static COLORREF CaretPixel(HWND window, const text::TextEditRecord& edit) {
        const HDC dc = GetDC(window);
        // The caret point lies on the baseline, so taking off the ascent gives the line's top:
        // with y 60, ascent 40 and pitch 50 the sample is at 60 - 40 + 25 = 45.
        const COLORREF pixel = GetPixel(dc, edit.caretPoint.x, edit.caretPoint.y - edit.ascent + edit.linePitch / 2);
        ReleaseDC(window, dc);
        return pixel;
    }
};

TEST_F(Caret, BlinksOnceTheBlinkTimeHasPassedAndNotBefore) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "ab");
    window_test::DispatchPending();
    text::TextEditRecord& edit = Edit(window);
    // Starts the interval at a known moment, since typing and painting may have used up part of
    // it.
    edit.lastBlink = GetTickCount();
    const uint8_t shown = edit.caretShown;
    const COLORREF before = CaretPixel(window, edit);
    Pass(GetCaretBlinkTime() / 2);
    text::BlinkCaret(window, Record(window));
    EXPECT_EQ(edit.caretShown, shown) << "blinked before the blink time";
    EXPECT_EQ(CaretPixel(window, edit), before);
    // One and a half blink times have now passed since lastBlink, as the early call left the caret
    // alone.
    Pass(GetCaretBlinkTime());
    text::BlinkCaret(window, Record(window));
    EXPECT_NE(edit.caretShown, shown);
    // Exclusive-or with white flips the 24 colour bits, so 0xFFFFFF becomes 0; the mask clears the
    // top byte that the complement also set.
    EXPECT_EQ(CaretPixel(window, edit), (~before) & 0x00FFFFFF) << "the caret is drawn in exclusive-or";
    Pass(GetCaretBlinkTime() + 1);
    text::BlinkCaret(window, Record(window));
    EXPECT_EQ(edit.caretShown, shown);
    EXPECT_EQ(CaretPixel(window, edit), before) << "drawn twice, it is gone";
}

TEST_F(Caret, ADragImageDrawnTwiceLeavesTheScreenAsItWas) {
    const HWND window = OpenWindow(Attributes{"Arial", 48});
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "Drag");
    text::EndEditText(window, Record(window));
    window_test::DispatchPending();
    const uint8_t* object = title::RecordAt(Record(window).title, 0);
    ASSERT_NE(object, nullptr);
    RECT box = title::ReadRect(object + title::kObjBounds);
    title::TitleToWindowRect(window, &box);
    const HDC dc = GetDC(window);
    auto snapshot = [&] {
        std::vector<COLORREF> pixels;
        // The margin of 30 pixels takes in the displacement of (20, 10), so glyphs drawn beyond
        // the box are compared too.
        for (int y = box.top; y < box.bottom + 30; ++y)
            for (int x = box.left; x < box.right + 30; ++x) pixels.push_back(GetPixel(dc, x, y));
        return pixels;
    };
    const std::vector<COLORREF> before = snapshot();
    ASSERT_NE(Record(window).previewMask.rect.right, 0);
    text::DrawTextDragImage(window, dc, object, 20, 10, Record(window));
    const std::vector<COLORREF> dragged = snapshot();
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != dragged[i] ? 1 : 0;
    EXPECT_GT(changed, 200u) << "the glyphs are inverted at the displaced place";
    EXPECT_LT(changed, before.size() / 2) << "only the glyphs, not the box";
    // The offset must be the same as before, because exclusive-or cancels only on the same pixels.
    text::DrawTextDragImage(window, dc, object, 20, 10, Record(window));
    EXPECT_EQ(snapshot(), before);
    ReleaseDC(window, dc);
}

}  // namespace
}  // namespace text_edit_test
