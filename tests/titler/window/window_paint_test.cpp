// Painting the Title window: white palette strip with its separator lines,
// grey surround with black lines along the title's right and bottom edges,
// the corner square between two visible bars. Saves a screenshot of an
// example title for people to look at.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// A COLORREF keeps red in its low byte and blue in its third. These three colours have equal
// channels, so their constants read the same in either byte order.
constexpr COLORREF kGrey = 0x00C0C0C0;
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kWhite = 0x00FFFFFF;

// The tests compare pixels already on the display, so each change of size or content has to be
// painted before WindowPixel reads it. UpdateWindow does that at once, without a message loop.
class WindowPaint : public TitleWindowTest {
protected:
    // Returns 0 when the title does not open, so callers assert on the handle before using it.
    // TearDown closes the window.
    HWND OpenExample(const char* name) {
        const HWND window = OpenFile(std::filesystem::path(VT_SOURCE_DIR "/examples") / name);
        if (window == 0) return 0;
        SetFocus(window);
        UpdateWindow(window);
        return window;
    }
};

TEST_F(WindowPaint, LargeWindowShowsGreySurroundWithBlackEdgeLines) {
    const HWND window = OpenExample("shapes.vnt");   // 320 × 240
    ASSERT_NE(window, 0);
    // The strip ends with the line at x = 61, which leaves 538 pixels beside it for a title 320
    // wide, and 420 rows for 240. Neither bar is needed.
    SetClientSize(window, 600, 420);
    UpdateWindow(window);
    const title::TitleWindowRecord& record = Record(window);
    EXPECT_FALSE(IsWindowVisible(record.horizontalScrollBar));
    EXPECT_FALSE(IsWindowVisible(record.verticalScrollBar));
    RECT visible{};
    ASSERT_TRUE(title::VisibleTitle(window, &visible));
    const int middleX = (visible.left + visible.right) / 2;
    const int middleY = (visible.top + visible.bottom) / 2;
    // A RECT's right and bottom lie just outside it, so visible.right is the first column after
    // the title and visible.bottom the first row below it. Probing at the middle of each edge
    // keeps clear of the corners.
    EXPECT_EQ(WindowPixel(window, visible.right, middleY), kBlack) << "right edge line";
    EXPECT_EQ(WindowPixel(window, visible.right + 1, middleY), kBlack) << "second right edge line";
    EXPECT_EQ(WindowPixel(window, middleX, visible.bottom), kBlack) << "bottom edge line";
    EXPECT_EQ(WindowPixel(window, visible.right + 10, middleY), kGrey);
    EXPECT_EQ(WindowPixel(window, middleX, visible.bottom + 10), kGrey);
    // Ten pixels in from the right and bottom of the client area, where a corner square would lie
    // if both bars were shown.
    EXPECT_EQ(WindowPixel(window, 590, 410), kGrey) << "no corner square without bars";
    // The palette strip: white, with its right edge line at x = 61.
    EXPECT_EQ(WindowPixel(window, 40, 400), kWhite);
    EXPECT_EQ(WindowPixel(window, 61, 10), kBlack);
}

TEST_F(WindowPaint, OpenedWindowFitsItsTitleAndSavesAScreenshot) {
    const HWND window = OpenExample("lower-third.vnt");   // 640 × 480
    ASSERT_NE(window, 0);
    RECT area{};
    title::TitleArea(window, &area);
    // The area may be larger than the title but not smaller, otherwise part of the title would be
    // cut off on opening.
    EXPECT_GE(area.right - area.left, 640);
    EXPECT_GE(area.bottom - area.top, 480);
    EXPECT_FALSE(IsWindowVisible(Record(window).verticalScrollBar));
    InvalidateRect(frame_, nullptr, TRUE);
    // The screenshot takes what is on the display, so the waiting paints must be dispatched first.
    DispatchPending();
    std::filesystem::create_directories(VT_BINARY_DIR "/screenshots");
    EXPECT_TRUE(SaveScreenshot(VT_BINARY_DIR "/screenshots/title-window.png"));
}

TEST_F(WindowPaint, CornerSquareIsGreyBetweenTwoBars) {
    const HWND window = OpenExample("shapes.vnt");
    ASSERT_NE(window, 0);
    // 300 × 200 is smaller than the 320 × 240 title both ways, even before the strip takes its
    // share, so both bars must appear.
    SetClientSize(window, 300, 200);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_TRUE(IsWindowVisible(Record(window).horizontalScrollBar));
    EXPECT_TRUE(IsWindowVisible(Record(window).verticalScrollBar));
    const int cx = GetSystemMetrics(SM_CXHTHUMB), cy = GetSystemMetrics(SM_CYVTHUMB);
    // Half a thumb in from each far edge is the middle of the corner square. With metrics of 16,
    // for example, the point is (292, 192).
    EXPECT_EQ(WindowPixel(window, 300 - cx / 2, 200 - cy / 2), kGrey);
    InvalidateRect(frame_, nullptr, TRUE);
    DispatchPending();
    std::filesystem::create_directories(VT_BINARY_DIR "/screenshots");
    EXPECT_TRUE(SaveScreenshot(VT_BINARY_DIR "/screenshots/title-window-scrolled.png"));
}

}  // namespace
}  // namespace window_test
