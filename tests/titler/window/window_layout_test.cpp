// Layout of the Title window: scroll bars shown and hidden with the client
// size, their ranges, scrolling by line, page and thumb, the smallest
// tracking size, and the palette strip's metrics.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "document/title_format.h"

#include "host/slider.h"
#include "host/windows.h"
#include "platform/dialogs.h"
#include "platform/controls.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// It is also the left edge of the title area, so it appears as the x offset in each mapping
// between title and window points.
constexpr int kPaletteWidth = 62;   // right edge of the palette's edge item

// The window splits its client area into the palette strip, the title area and up to two scroll
// bars. Client size decides which bars show, the bars shrink the title area, and the area in turn
// sets their ranges. The scroll position kept in the record then shifts the mapping between title
// and window points. The tests set a client size first and scroll afterwards, since a new size can
// change range and position.
class WindowLayout : public TitleWindowTest {
protected:
    HWND OpenSample() {
        Handle title = title_test::SampleTitle();
        const auto path = WriteTitle("sample.vnt", title);
        DisposeBlock(title);
        return OpenFile(path);
    }
    // A bar that was not created counts as hidden. IsWindowVisible also looks at the parents, so
    // the title window itself must be visible for a bar to count as shown.
    static bool Shown(HWND bar) { return bar != 0 && IsWindowVisible(bar); }
    static void Scroll(HWND window, UINT message, HWND bar, WPARAM code, int position = 0) {
        // The scroll code has wParam to itself, while lParam holds the position in its low word
        // and the bar's handle in its high word. The handle therefore has to fit in 16 bits.
        SendMessage(window, message, code, MAKELONG(static_cast<WORD>(position), bar));
    }
};

TEST_F(WindowLayout, PaletteMetricsComeFromTheLayoutTemplate) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const title::TitleWindowRecord& record = Record(window);
    EXPECT_EQ(record.paletteWidth, kPaletteWidth);
    EXPECT_EQ(record.paletteRect.right, kPaletteWidth);
    // The strip has no real lower end; its rectangle just reaches far below the client heights
    // used here.
    EXPECT_EQ(record.paletteRect.bottom, 20000);
    // Tool cells 0 and 7 as the template places them.
    EXPECT_EQ(record.toolCells[0].left, 0);
    EXPECT_EQ(record.toolCells[0].right, 30);
    // Cell 7 opens the right-hand column, one pixel past the right edge of cell 0 at 30.
    EXPECT_EQ(record.toolCells[7].left, 31);
    EXPECT_EQ(record.toolCells[7].top, 51);
    EXPECT_EQ(record.toolCells[7].bottom, 67);
}

TEST_F(WindowLayout, PenSliderRunsFromOneToSixteenAtThePreferredWidth) {
    title::TitlePrefs prefs = title::DefaultTitlePrefs();
    prefs.SetShort(title::kPrefPenWidth, 7);
    StorePrefs(prefs);
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const HWND slider = GetDlgItem(window, 2);
    ASSERT_NE(slider, 0);
    // The range comes back packed, minimum in the low word and maximum in the high word.
    EXPECT_EQ(SendMessage(slider, kSliderGetRange, 0, 0), MAKELONG(1, 16));
    EXPECT_EQ(static_cast<int16_t>(SendMessage(slider, kSliderGetPosition, 0, 0)), 7);
}

TEST_F(WindowLayout, ScrollBarsFollowTheClientSize) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const title::TitleWindowRecord& record = Record(window);
    const int cx = GetSystemMetrics(SM_CXHTHUMB);
    struct Case { int width, height; bool horizontal, vertical; };
    // The title is 320 × 240 beside a 62-pixel palette.
    for (const Case c : {Case{700, 500, false, false}, Case{300, 500, true, false},
                         Case{700, 200, false, true}, Case{300, 200, true, true},
                         // High enough for the title but not for the title and a bar's width.
                         Case{700, 240 + cx - 1, false, false}}) {
        SetClientSize(window, c.width, c.height);
        EXPECT_EQ(Shown(record.horizontalScrollBar), c.horizontal) << c.width << " x " << c.height;
        EXPECT_EQ(Shown(record.verticalScrollBar), c.vertical) << c.width << " x " << c.height;
        RECT area{};
        title::TitleArea(window, &area);
        int minimum = 0, maximum = 0;
        // Ranges are checked for hidden bars too, where the maximum must be 0.
        GetScrollRange(record.horizontalScrollBar, SB_CTL, &minimum, &maximum);
        // The maximum is the part of the title that does not fit. At 300 x 500 only the horizontal
        // bar shows, the area is 238 wide and the maximum is 320 - 238 = 82.
        EXPECT_EQ(maximum, std::max(0, 320 - (area.right - area.left))) << c.width << " x " << c.height;
        GetScrollRange(record.verticalScrollBar, SB_CTL, &minimum, &maximum);
        EXPECT_EQ(maximum, std::max(0, 240 - (area.bottom - area.top))) << c.width << " x " << c.height;
    }
}

TEST_F(WindowLayout, TitleAreaExcludesPaletteAndVisibleBars) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    // This size needs both bars, so each of them takes its thickness off the area.
    SetClientSize(window, 300, 200);
    RECT area{};
    title::TitleArea(window, &area);
    EXPECT_EQ(area.left, kPaletteWidth);
    EXPECT_EQ(area.right, 300 - GetSystemMetrics(SM_CXHTHUMB));
    EXPECT_EQ(area.bottom, 200 - GetSystemMetrics(SM_CYVTHUMB));
    RECT visible{};
    EXPECT_TRUE(title::VisibleTitle(window, &visible));
    EXPECT_EQ(visible.left, area.left);
    EXPECT_EQ(visible.right, area.right);   // the title is wider than the area
}

TEST_F(WindowLayout, ScrollingMovesByLinePageAndThumbWithinTheRange) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    SetClientSize(window, 300, 200);
    title::TitleWindowRecord& record = Record(window);
    const HWND bar = record.verticalScrollBar;
    int minimum = 0, maximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    // Two steps of 8 follow, which would be cut short if the range ended at 16 or less.
    ASSERT_GT(maximum, 16);

    Scroll(window, WM_VSCROLL, bar, SB_LINEDOWN);
    // A line is 8 pixels. The record and the bar keep the position separately, so both are
    // checked.
    EXPECT_EQ(record.verticalScroll, 8);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 8);
    Scroll(window, WM_VSCROLL, bar, SB_LINEDOWN);
    EXPECT_EQ(record.verticalScroll, 16);
    Scroll(window, WM_VSCROLL, bar, SB_LINEUP);
    EXPECT_EQ(record.verticalScroll, 8);
    Scroll(window, WM_VSCROLL, bar, SB_BOTTOM);
    EXPECT_EQ(record.verticalScroll, maximum);
    Scroll(window, WM_VSCROLL, bar, SB_LINEDOWN);
    EXPECT_EQ(record.verticalScroll, maximum) << "clamped by the bar";
    // 3 differs from the current position, so a handler that followed the thumb during the drag
    // would be noticed.
    Scroll(window, WM_VSCROLL, bar, SB_THUMBTRACK, 3);
    EXPECT_EQ(record.verticalScroll, maximum) << "tracking moves nothing";
    // Releasing the thumb is what moves the title, straight to the position given.
    Scroll(window, WM_VSCROLL, bar, SB_THUMBPOSITION, 5);
    EXPECT_EQ(record.verticalScroll, 5);
    Scroll(window, WM_VSCROLL, bar, SB_TOP);
    EXPECT_EQ(record.verticalScroll, 0);
    Scroll(window, WM_VSCROLL, bar, SB_LINEUP);
    EXPECT_EQ(record.verticalScroll, 0) << "clamped at the top";

    // The horizontal bar scrolls the other position only.
    Scroll(window, WM_HSCROLL, record.horizontalScrollBar, SB_PAGEDOWN);
    RECT area{};
    title::TitleArea(window, &area);
    GetScrollRange(record.horizontalScrollBar, SB_CTL, &minimum, &maximum);
    // A page is the width of the title area, limited by the range. If the bar were 16 thick, the
    // area would be 222 wide and the maximum 98, so one page would end at 98.
    EXPECT_EQ(record.horizontalScroll, std::min<int>(maximum, area.right - area.left));
    EXPECT_EQ(record.verticalScroll, 0);
}

TEST_F(WindowLayout, ScrollPositionMapsTitleToWindowPoints) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    SetClientSize(window, 300, 200);
    title::TitleWindowRecord& record = Record(window);
    Scroll(window, WM_VSCROLL, record.verticalScrollBar, SB_LINEDOWN);
    Scroll(window, WM_HSCROLL, record.horizontalScrollBar, SB_LINEDOWN);
    // This is the top left corner of the title area. After one line step each way it shows title
    // point 8, 8, so the palette width is taken off and the scroll position added.
    const POINT title = title::WindowToTitlePoint(window, POINT{kPaletteWidth, 0});
    EXPECT_EQ(title.x, 8);
    EXPECT_EQ(title.y, 8);
    RECT rect{10, 20, 30, 40};
    title::TitleToWindowRect(window, &rect);
    // The inverse direction adds the palette width to x only and takes the scroll off both: left
    // is 10 + 62 - 8 = 64 and top is 20 - 8 = 12.
    EXPECT_EQ(rect.left, 10 + kPaletteWidth - 8);
    EXPECT_EQ(rect.top, 20 - 8);
    // Mapping the same rectangle back must give the starting values, which shows that the two
    // functions undo each other.
    title::WindowToTitleRect(window, &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.bottom, 40);
}

TEST_F(WindowLayout, ShrinkingTheWindowLowersTheScrollPosition) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    SetClientSize(window, 300, 200);
    title::TitleWindowRecord& record = Record(window);
    Scroll(window, WM_VSCROLL, record.verticalScrollBar, SB_BOTTOM);
    ASSERT_GT(record.verticalScroll, 0);
    // 600 rows hold the whole title, so the range falls to 0 and the old position, now outside it,
    // has to follow. Otherwise the title would stay shifted with no bar to bring it back.
    SetClientSize(window, 300, 600);
    EXPECT_EQ(record.verticalScroll, 0);
}

TEST_F(WindowLayout, MinimumTrackingSizeLeavesRoomForPaletteAndContent) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    MINMAXINFO info{};
    // The structure's address is passed as a token. SendMessage returns only after the window has
    // filled in info, so the token can be released right after it.
    const LPARAM token = PointerToLParam(&info);
    SendMessage(window, WM_GETMINMAXINFO, 0, token);
    ReleaseLParamPointer(token);
    const int32_t nonClient = GetNonClientSize(window);
    // Width is in the low word and height in the high word. The masks matter for the height, where
    // shifting a negative value would bring in sign bits.
    const int nonClientWidth = nonClient & 0xFFFF;
    const int nonClientHeight = (nonClient >> 16) & 0xFFFF;
    // Exact, because each part is fixed: bar, palette, window border and 160 pixels of title.
    EXPECT_EQ(info.ptMinTrackSize.x, GetSystemMetrics(SM_CXHTHUMB) + kPaletteWidth + nonClientWidth + 160);
    // The bottom of the shadow panel (item 4) is 312 before any font adjustment.
    EXPECT_GE(info.ptMinTrackSize.y, nonClientHeight + GetSystemMetrics(SM_CYVTHUMB) + 312);
}

TEST_F(WindowLayout, HostRecordNamesTheWindowAndItsLimits) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    Handle host = GetWindowData(window);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GetBlockSize(host), 50);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(*host), 4), "proV");   // "Vorp" as a long
    EXPECT_EQ(title::ReadLong(*host + 4), 0x5449544C);
    // The same sum as the minimum tracking width, but without the window border, so a change to
    // one has to be made in the other.
    EXPECT_EQ(title::ReadShort(*host + 8), GetSystemMetrics(SM_CXHTHUMB) + kPaletteWidth + 160);
    EXPECT_EQ(title::ReadShort(*host + 10), 328);
    // 32767 is the largest value a signed 16-bit field can hold.
    EXPECT_EQ(title::ReadShort(*host + 12), 32767);
    // Compares addresses: both ways of finding the record must lead to the one object, not to
    // equal copies.
    EXPECT_EQ(title::TitleRecordOf(window), &Record(window));
}

}  // namespace
}  // namespace window_test
