// The Ctrl resize of a text object by a corner handle, through the window
// procedure: the scale factors follow the box, and with Shift the box keeps
// the proportion of the font's "W".
#include <gtest/gtest.h>

#include <vector>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text/font_realisation.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using namespace title;

// Drags the bottom right corner of a text object with Ctrl held and checks the two scale factors
// stored in its record. OpenWithText makes a window whose title holds one selected text, so that
// its handles are there to be caught; CornerDrag then queues a press, two moves and a release and
// runs them through the window procedure. Scale reads a factor back from record 0 as 16.16 fixed
// point, where 0x10000 means unscaled. The tests depend on that order: object, selection, drag,
// then reading.
class TextResizeTest : public TitleWindowTest {
protected:
    HWND OpenWithText(RECT bounds) {
        const HWND window = OpenNew();
        if (window == 0) return 0;
        SetFocus(window);
        const TextCharacter characters[] = {{'W', 0}, {'i', 0}};
        const TextContent content{0, 24, 0, 0, "Liberation Sans", 0, 0, characters};
        Handle text = NewTextRecord(kTypeText, bounds, content);
        // EXPECT rather than ASSERT, because the fatal macros can only be used in functions that
        // return void and this one returns the window.
        EXPECT_EQ(AppendRecord(Record(window).title, text), 0);
        DisposeBlock(text);
        Record(window).reRender = 1;
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        SetSelection(window, 0, SelectionMode::kReplace, HandleDrawing::kDraw);
        return window;
    }
    void CornerDrag(HWND window, POINT from, POINT to, ModifierKeys modifiers) {
        auto event = [&](InputEvent::Kind kind, POINT at) {
            const POINT offset = TitleToWindowOffset(window);
            POINT p{static_cast<int16_t>(at.x + offset.x), static_cast<int16_t>(at.y + offset.y)};
            ClientToScreen(window, &p);
            InputEvent e = InputEvent::Make(kind, p.x, p.y);
            e.modifiers = modifiers;
            e.delayMs = 1;
            return e;
        };
        QueueInput(event(InputEvent::Kind::MouseDown, from));
        // A stop halfway, such as (165, 115) between (140, 100) and (190, 130), makes the drag
        // pass through an intermediate box, so the result must come from the final point alone.
        QueueInput(event(InputEvent::Kind::MouseMove, POINT{static_cast<int16_t>((from.x + to.x) / 2),
                                                            static_cast<int16_t>((from.y + to.y) / 2)}));
        QueueInput(event(InputEvent::Kind::MouseMove, to));
        QueueInput(event(InputEvent::Kind::MouseUp, to));
        DispatchPending();
    }
    int32_t Scale(HWND window, int at) { return ReadLong(RecordAt(Record(window).title, 0) + at); }
};

TEST_F(TextResizeTest, CtrlScalesTheFontByTheNewExtents) {
    const HWND window = OpenWithText(RECT{40, 40, 140, 100});
    ASSERT_NE(window, 0);
    CornerDrag(window, POINT{140, 100}, POINT{190, 130}, ModifierKeys::Ctrl);
    // The box grows from 100 by 60 to 150 by 90, so both factors are 1.5, or 98304.
    EXPECT_EQ(Scale(window, kTextHorizontalScale), 150 * 65536 / 100);
    EXPECT_EQ(Scale(window, kTextVerticalScale), 90 * 65536 / 60);
}

TEST_F(TextResizeTest, CtrlAndShiftKeepTheProportionOfW) {
    const HWND window = OpenWithText(RECT{40, 40, 140, 100});
    ASSERT_NE(window, 0);
    // The font's height and the advance of "W" at the text's own size.
    int16_t advance = 0;
    TEXTMETRIC metrics{};
    {
        const HDC dc = GetDC(window);
        const HFONT font = text::CreateObjectFont(RecordAt(Record(window).title, 0), dc, 1, 1, 1, 1);
        ASSERT_NE(font, 0);
        const HGDIOBJ old = SelectObject(dc, font);
        GetTextMetrics(dc, &metrics);
        GetCharWidth(dc, 'W', 'W', &advance);
        // The old font goes back into the device context first, since GDI objects must not be
        // deleted while selected.
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(window, dc);
    }
    ASSERT_GT(advance, 0);
    ASSERT_GT(metrics.tmHeight, 0);
    // Seen from the corner (40, 40), the first drag asks for 160 by 90 and the second for 30 by
    // 160. With an advance of 20 and a height of 24, for example, they would end as 75 by 90 and
    // 30 by 36.
    struct Case {
        POINT to;
        int width, height;   // of the box at the release
    } cases[] = {
        // Wider than high: the width follows the height.
        {{200, 130}, static_cast<int>(90.0 * advance / metrics.tmHeight), 90},
        // Higher than wide: the height follows the width.
        {{70, 200}, 30, static_cast<int>(30.0 * metrics.tmHeight / advance)},
    };
    for (const Case& c : cases) {
        // The first drag leaves its own factors and box behind. Resetting the factors to 1.0 and
        // reading the bounds again lets the next case expect simply new extent over old extent.
        WriteLong(RecordAt(Record(window).title, 0) + kTextHorizontalScale, 0x10000);
        WriteLong(RecordAt(Record(window).title, 0) + kTextVerticalScale, 0x10000);
        const RECT before = ReadRect(RecordAt(Record(window).title, 0) + kObjBounds);
        const int oldWidth = before.right - before.left, oldHeight = before.bottom - before.top;
        const POINT corner{before.right, before.bottom};
        // The targets in the table assume a box at (40, 40); this carries them over to wherever
        // its corner is now.
        const POINT to{static_cast<int16_t>(before.left + (c.to.x - 40)), static_cast<int16_t>(before.top + (c.to.y - 40))};
        CornerDrag(window, corner, to, ModifierKeys::Ctrl | ModifierKeys::Shift);
        EXPECT_EQ(Scale(window, kTextHorizontalScale), c.width * 65536 / oldWidth) << "to " << c.to.x << "," << c.to.y;
        EXPECT_EQ(Scale(window, kTextVerticalScale), c.height * 65536 / oldHeight) << "to " << c.to.x << "," << c.to.y;
    }
}

}  // namespace
}  // namespace window_test
