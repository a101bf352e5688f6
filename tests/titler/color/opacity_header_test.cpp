// The opacity header shows each stop's opacity, 100 minus its
// transparency, or "clr" for a clear stop: the screen's header items equal a
// drawing of the expected texts and marks on the panel's grey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color/colour_area.h"
#include "color/paint_ops.h"
#include "colour_test_support.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace {

using namespace title;
using colour_test::MakePaint;
using colour_test::ReferencePicture;

// Compares screen pixels of the two opacity items with a reference built from the same icon and
// font calls. A case writes raw transparencies into the window's paints, normalises them, paints
// the colour area, and then matches Shown against Expected. Both give pixels row by row from the
// top left, so the vectors can be compared directly.
class OpacityHeaderTest : public colour_test::ColourControlsTest {
protected:
    std::vector<COLORREF> Shown(const RECT& r) {
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) pixels.push_back(window_test::WindowPixel(window(), x, y));
        }
        return pixels;
    }
    // The item drawn as the header draws it: grey, the stop's mark, the text.
    std::vector<COLORREF> Expected(const RECT& r, int16_t icon, int iconX, const std::string& text, UINT format) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        const ReferencePicture picture(w, h);
        const HDC dc = picture.dc();
        const HBRUSH grey = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
        RECT all{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        FillRect(dc, &all, grey);
        DeleteObject(grey);
        // The vertical offset centres a mark 7 pixels high: a height of 15 puts it at 4.
        DrawHostIcon(dc, icon, static_cast<int16_t>(iconX), static_cast<int16_t>((h - 7) / 2), IconBackground::Kept);
        // Without this the text would be drawn on a filled box instead of the grey.
        SetBkMode(dc, TRANSPARENT);
        const HGDIOBJ oldFont = SelectObject(dc, GetHostFont(0));
        RECT textRect = all;
        // The text keeps 6 pixels clear on the side where the mark stands: right for the end stop,
        // left for the start stop.
        if (format == DT_RIGHT) {
            textRect.right = static_cast<int16_t>(textRect.right - 6);
        } else {
            textRect.left = static_cast<int16_t>(textRect.left + 6);
        }
        DrawText(dc, text.c_str(), -1, &textRect, format);
        SelectObject(dc, oldFont);
        return picture.Pixels();
    }
};

TEST_F(OpacityHeaderTest, EachStopShowsItsOpacityOrClr) {
    struct Case {
        int16_t ts, te;
        const char* start;
        const char* end;
    };
    // 30 shows as "70" and 99 as "1", while 100 shows as "clr". With 150 at both stops, the start
    // becomes 0 and shows "100", but the end stays above 99 and shows "clr".
    const Case cases[] = {{30, 0, "70", "100"}, {0, 99, "100", "1"}, {100, 100, "clr", "clr"}, {150, 150, "100", "clr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        for (int16_t edited : {kEditObjectPaint, kEditShadowPaint}) {
            const auto paint = MakePaint(0x00102030, c.ts, 0x00302010, c.te, 1);
            // The paint not being edited holds 50 at both stops, so reading the wrong one would
            // show "50", which no case expects.
            const auto other = MakePaint(0, 50, 0, 50, 1);
            // A start transparency of 150 is stored as 0; the end's is kept.
            SetWindowPaints(edited == kEditObjectPaint ? paint : other, edited == kEditObjectPaint ? other : paint,
                            edited);
            // Must come before painting, since SetWindowPaints copies the values in unchecked.
            NormalisePaints(record());
            PaintColourArea(window());
            const RECT start = PartRect(window(), kStartOpacityItem), end = PartRect(window(), kEndOpacityItem);
            EXPECT_EQ(Shown(start), Expected(start, kStartOpacityIcon, 1, c.start, 0));
            EXPECT_EQ(Shown(end), Expected(end, kEndOpacityIcon, end.right - end.left - 4, c.end, DT_RIGHT));
        }
    }
}

}  // namespace
