// A headless screenshot of a frame window holding two overlapping document
// windows, the inactive one with both scroll bars and the active one with a
// vertical bar, checked at the pixels that tell the parts apart and saved
// as document_windows.png in the build folder for a person to look at.
#include <filesystem>

#include "platform/controls.h"
#include "window_test_support.h"

namespace usertest {
namespace {

constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                                 WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0, kNavy = 0x000080;

class DocumentScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = Make("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480);
        back_ = Make("Untitled 1", kDocumentStyle | WS_HSCROLL | WS_VSCROLL, 20, 20, 360, 260, frame_);
        front_ = Make("Untitled 2", kDocumentStyle | WS_VSCROLL, 200, 140, 360, 240, frame_);
        SetScrollRange(back_, SB_HORZ, 0, 40, FALSE);
        SetScrollPos(back_, SB_HORZ, 10, FALSE);
        SetScrollPos(back_, SB_VERT, 60, FALSE);
        SetFocus(front_);
        RunQueue();
    }
    RECT WindowRect(HWND window) const {
        RECT r;
        GetWindowRect(window, &r);
        return r;
    }
    HWND frame_ = 0, back_ = 0, front_ = 0;
};

TEST_F(DocumentScreenshotTest, TwoDocumentsOneActiveWithScrollBars) {
    const RECT back = WindowRect(back_), front = WindowRect(front_);
    ASSERT_LT(front.left, back.right) << "the documents overlap";
    ASSERT_LT(front.top, back.bottom);

    EXPECT_EQ(ScreenPixel(front.left + 100, front.top + 8), kNavy) << "the active caption";
    EXPECT_EQ(ScreenPixel(back.left + 100, back.top + 8), kWhite) << "the inactive caption";
    EXPECT_EQ(ScreenPixel(front.left + 100, back.bottom - 10), kWhite)
        << "the front document covers the back one's horizontal bar";

    // The back document's horizontal bar, seen left of the front document.
    const int barMiddle = back.bottom - 4 - 8;
    EXPECT_EQ(ScreenPixel(back.left + 40, barMiddle), kGrey) << "the horizontal track";
    EXPECT_EQ(ScreenPixel(back.left + 40, back.bottom - 4 - 16), kBlack) << "the bar's top outline";
    // Its vertical bar, above the front document: arrow glyph ink in the up arrow.
    const int vx = back.right - 4 - 8;
    int ink = 0;
    for (int y = back.top + 22; y < back.top + 39; ++y) ink += ScreenPixel(vx, y) == kBlack;
    EXPECT_GE(ink, 4) << "the up arrow's outline and triangle";

    // The front document's vertical bar along its right edge, its thumb at the top.
    const int fx = front.right - 4 - 8;
    EXPECT_EQ(ScreenPixel(fx, front.top + 22 + 17 + 1), kWhite) << "the thumb's raised top edge";
    EXPECT_EQ(ScreenPixel(fx, front.top + 22 + 17 + 40), kGrey) << "the track below the thumb";

    const std::filesystem::path path = std::filesystem::path(VT_BINARY_DIR) / "document_windows.png";
    EXPECT_TRUE(SaveScreenshot(path.c_str())) << path;
}

TEST_F(DocumentScreenshotTest, BothBarsAndTheSizeBoxOnTheActiveDocument) {
    SetFocus(back_);
    RunQueue();
    const RECT back = WindowRect(back_);
    EXPECT_EQ(ScreenPixel(back.left + 100, back.top + 8), kNavy);
    // The size box between the bars, inside the frame's inner line.
    EXPECT_EQ(ScreenPixel(back.right - 4 - 8, back.bottom - 4 - 8), kGrey);
    EXPECT_EQ(ScreenPixel(back.right - 4 - 16, back.bottom - 4 - 8), kBlack) << "the vertical bar's left outline ends the horizontal bar";
    const std::filesystem::path path = std::filesystem::path(VT_BINARY_DIR) / "document_windows_back_active.png";
    EXPECT_TRUE(SaveScreenshot(path.c_str())) << path;
}

}  // namespace
}  // namespace usertest
