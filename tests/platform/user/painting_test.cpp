// Painting: update regions and WM_PAINT, BeginPaint's rectangle and erase
// flag, visible-region clipping of overlapping windows, exposure after a
// move, and exclusive-or drawing through GetDC.
#include "window_test_support.h"

namespace usertest {
namespace {

using Names = std::vector<std::string>;
constexpr COLORREF kRed = RGB(255, 0, 0);
// Screen pixels are compared as 0xRRGGBB, while a COLORREF keeps red in its low byte, so RGB(255,
// 0, 0) is 0x0000FF as a COLORREF. That is why red has two constants: one to draw with and one to
// compare with.
constexpr uint32_t kRedPixel = 0xFF0000;
constexpr uint32_t kWhitePixel = 0xFFFFFF;

class PaintingTest : public WindowTest {
protected:
    // Runs the queue so that the frame's creation and first paint are over, then clears the log.
    // What a test logs or draws later is then not mixed with start-up messages or painted over by
    // them.
    void SetUp() override {
        WindowTest::SetUp();
        // A popup without a border at 0,0 makes the frame's client coordinates equal to screen
        // coordinates. Some tests below rely on that and read fixed screen points.
        frame_ = Make("F", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300);
        RunQueue();
        Log().Clear();
    }
    // Fills the client area of `window` through GetDC.
    static void FillThroughGetDc(HWND window, COLORREF color) {
        // GetDC leaves the update region alone, so a paint still pending would later cover this
        // fill. Callers run the queue first. The DC also carries the window's visible region,
        // which is what the clipping tests measure.
        HDC dc = GetDC(window);
        RECT r;
        GetClientRect(window, &r);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &r, brush);
        // FillRect takes the brush as an argument and leaves nothing selected in the DC, so the
        // brush can go before the DC is released.
        DeleteObject(brush);
        ReleaseDC(window, dc);
    }
    HWND frame_ = 0;
};

TEST_F(PaintingTest, WmPaintComesOnlyAfterThePostedMessages) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame_);
    RunQueue();
    Log().Clear();
    // Invalidated before the two posts, so the expected order cannot come from arrival: WM_PAINT
    // is made up from the update region once no posted message is left.
    InvalidateRect(w, nullptr, FALSE);
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    RunQueue();
    EXPECT_EQ(Log().Names({WM_USER + 1, WM_USER + 2, WM_PAINT}),
              (Names{"W:WM_USER+1", "W:WM_USER+2", "W:WM_PAINT"}));
}

TEST_F(PaintingTest, BeginPaintGivesTheUpdateBoxErasesWhenAskedAndValidates) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame_);
    RunQueue();
    Log().Clear();
    const RECT a{5, 6, 20, 30};
    const RECT b{40, 10, 50, 12};
    // The two rectangles are disjoint and the update box is their union: left min(5, 40) = 5, top
    // min(6, 10) = 6, right max(20, 50) = 50, bottom max(30, 12) = 30. The erase request of the
    // first call must outlive the FALSE of the second.
    InvalidateRect(w, &a, TRUE);
    InvalidateRect(w, &b, FALSE);
    RECT box;
    // FALSE keeps this query from sending WM_ERASEBKGND itself, so the single erase counted below
    // belongs to BeginPaint.
    EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{5, 6, 50, 30}));

    PAINTSTRUCT ps;
    // Called straight from the test and not from a WM_PAINT handler. The queue is not run after
    // the invalidations, so the update region is still whole here.
    ASSERT_NE(BeginPaint(w, &ps), 0);
    EXPECT_EQ((std::vector<int>{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}),
              (std::vector<int>{5, 6, 50, 30}));
    EXPECT_EQ(Log().Of(w, WM_ERASEBKGND).size(), 1u) << "one of the invalidations asked for erasing";
    EXPECT_FALSE(ps.fErase) << "the class brush erased it";
    EndPaint(w, &ps);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    MSG msg;
    // WM_PAINT is generated while an update region exists, so finding none confirms the validation
    // from the queue's side too.
    EXPECT_FALSE(PeekMessage(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintingTest, WithoutEraseNoWmEraseBkgndIsSent) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame_);
    RunQueue();
    Log().Clear();
    // The counterpart of the test above: no invalidation asks for erasing, so the window must
    // still get its one WM_PAINT, but without a WM_ERASEBKGND.
    InvalidateRect(w, nullptr, FALSE);
    RunQueue();
    EXPECT_EQ(Log().Of(w, WM_PAINT).size(), 1u);
    EXPECT_TRUE(Log().Of(w, WM_ERASEBKGND).empty());
}

TEST_F(PaintingTest, ValidateRectRemovesPartOfTheUpdateRegion) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame_);
    RunQueue();
    InvalidateRect(w, nullptr, FALSE);
    // The left half is taken out of the 100 by 100 client area. What remains is one rectangle, x
    // from 50 to 100 over the full height, so the bounding box describes it exactly.
    const RECT left{0, 0, 50, 100};
    ValidateRect(w, &left);
    RECT box;
    ASSERT_TRUE(GetUpdateRect(w, &box, FALSE));
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{50, 0, 100, 100}));
    // A null rectangle validates the whole client area.
    ValidateRect(w, nullptr);
    EXPECT_FALSE(GetUpdateRect(w, &box, FALSE));
}

TEST_F(PaintingTest, ShowingAParentPaintsItsShownChildrenAndTheirFrames) {
    const HWND hiddenFrame = Make("H", WS_POPUP | WS_CLIPCHILDREN, 20, 20, 300, 200);
    // The child has WS_VISIBLE from the start but counts as shown only once its parent is. The
    // caption gives it a non-client area, so WM_NCPAINT is expected as well.
    const HWND child = Make("C", WS_CHILD | WS_VISIBLE | WS_CAPTION, 10, 10, 100, 80, hiddenFrame);
    RunQueue();
    EXPECT_TRUE(Log().Of(child, WM_PAINT).empty()) << "nothing shows while the parent is hidden";
    // SW_SHOWNA shows the window without activating it. The log is not cleared first, so the
    // counts of one below also rule out a paint before this call.
    ShowWindow(hiddenFrame, SW_SHOWNA);
    RunQueue();
    EXPECT_EQ(Log().Of(child, WM_NCPAINT).size(), 1u);
    EXPECT_EQ(Log().Of(child, WM_PAINT).size(), 1u);
    EXPECT_EQ(Log().Of(hiddenFrame, WM_PAINT).size(), 1u);
}

TEST_F(PaintingTest, ParentsPaintBeforeTheirChildren) {
    const HWND c = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame_);
    RunQueue();
    Log().Clear();
    // The child is invalidated first, so an implementation that painted in order of invalidation
    // would log C before F and fail.
    InvalidateRect(c, nullptr, FALSE);
    InvalidateRect(frame_, nullptr, FALSE);
    RunQueue();
    EXPECT_EQ(Log().Names({WM_PAINT}), (Names{"F:WM_PAINT", "C:WM_PAINT"}));
}

// One style for the lower window and the result it must give at the overlap.
struct ClipCase {
    const char* name;
    DWORD lowerStyle;       // the lower sibling, filled through GetDC
    bool overlapPainted;    // whether its fill reaches under the upper sibling
};

class SiblingClipTest : public PaintingTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(SiblingClipTest, GetDcOfTheLowerSiblingDrawsUnderTheUpperOneOnlyWithoutClipSiblings) {
    const ClipCase& c = GetParam();
    // In frame coordinates the lower window spans 10 to 110 and the upper 60 to 160 on both axes,
    // so they share 60 to 110. Client point 20,20 of the lower one is frame 30,30, its own ground;
    // 70,70 is frame 80,80, inside the overlap.
    const HWND lower = Make("L", WS_CHILD | WS_VISIBLE | c.lowerStyle, 10, 10, 100, 100, frame_);
    const HWND upper = Make("U", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60, 60, 100, 100, frame_);
    // Puts the upper window on top explicitly, so the test does not depend on where creation
    // places a new sibling. The zero position and size are ignored because of the flags.
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RunQueue();
    FillThroughGetDc(lower, kRed);
    const POINT own = ScreenPoint(lower, 20, 20);
    const POINT overlap = ScreenPoint(lower, 70, 70);
    EXPECT_EQ(ScreenPixel(own.x, own.y), kRedPixel) << c.name;
    EXPECT_EQ(ScreenPixel(overlap.x, overlap.y), c.overlapPainted ? kRedPixel : kWhitePixel) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SiblingClipTest,
                         ::testing::Values(ClipCase{"clip siblings", WS_CLIPSIBLINGS, false},
                                           ClipCase{"no clip siblings", 0, true}));

TEST_F(PaintingTest, AParentWithClipChildrenNeverDrawsOverItsChildren) {
    const HWND c = Make("C", WS_CHILD | WS_VISIBLE, 50, 50, 60, 60, frame_);
    RunQueue();
    // Relies on the WS_CLIPCHILDREN given to the frame in SetUp. Point 10,10 of the child is frame
    // 60,60, inside the filled rectangle but cut out of the DC's visible region.
    FillThroughGetDc(frame_, kRed);
    const POINT inChild = ScreenPoint(c, 10, 10);
    const POINT inFrame = ScreenPoint(frame_, 10, 10);
    EXPECT_EQ(ScreenPixel(inChild.x, inChild.y), kWhitePixel);
    EXPECT_EQ(ScreenPixel(inFrame.x, inFrame.y), kRedPixel);
}

TEST_F(PaintingTest, TopLevelWindowsAboveClipTheOnesBelow) {
    // Covers screen 100 to 200 on both axes, over the frame. Of the two points read below, 150,150
    // lies in the popup and 50,50 in the frame alone.
    const HWND above = Make("A", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
    RunQueue();
    FillThroughGetDc(frame_, kRed);
    EXPECT_EQ(ScreenPixel(150, 150), kWhitePixel) << "the popup above keeps its pixels";
    EXPECT_EQ(ScreenPixel(50, 50), kRedPixel);
    DestroyWindow(above);
}

TEST_F(PaintingTest, MovingAWindowRepaintsWhatItUncoveredAndTheWindowItself) {
    const HWND c = Make("C", WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, frame_);
    RunQueue();
    // Drawn behind the windows' backs once painting has settled: red then means left alone, and
    // white means repainted.
    FillScreen(0, 0, 400, 300, kRed);   // so that repainted pixels show
    Log().Clear();
    // The child leaves frame 20 to 70 on both axes and lands at x 200 to 250, y 100 to 150. The
    // points read are frame 30,30 in the old place, 205,105 in the new one, and 350,250 in
    // neither.
    MoveWindow(c, 200, 100, 50, 50, TRUE);
    RunQueue();
    EXPECT_EQ(Log().Of(frame_, WM_PAINT).size(), 1u);
    EXPECT_EQ(Log().Of(c, WM_PAINT).size(), 1u);
    const POINT uncovered = ScreenPoint(frame_, 30, 30);
    const POINT moved = ScreenPoint(c, 5, 5);
    EXPECT_EQ(ScreenPixel(uncovered.x, uncovered.y), kWhitePixel) << "erased by the frame's class brush";
    EXPECT_EQ(ScreenPixel(moved.x, moved.y), kWhitePixel);
    const POINT untouched = ScreenPoint(frame_, 350, 250);
    EXPECT_EQ(ScreenPixel(untouched.x, untouched.y), kRedPixel) << "nothing else is repainted";
}

TEST_F(PaintingTest, ExclusiveOrDrawingThroughGetDcRemovesItselfWhenDrawnTwice) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 200, 150, frame_);
    RunQueue();
    FillThroughGetDc(w, RGB(10, 120, 200));
    // The whole screen is kept, so the final comparison would also catch a stray pixel outside the
    // window.
    const std::vector<uint8_t> before = ScreenBytes();
    // Each call gets a DC of its own and sets the mode, pen and brush again, because settings made
    // in a common DC are not kept after its release.
    auto drawOutline = [w] {
        HDC dc = GetDC(w);
        SetROP2(dc, R2_XORPEN);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // Rectangle also fills its inside with the current brush, and the drawing mode applies to
        // that fill too. The null brush limits the drawing to the outline.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 20, 20, 120, 90);
        MoveTo(dc, 0, 0);
        LineTo(dc, 300, 200);   // runs out of the window: clipped there
        // The old objects go back first, since a pen must not be deleted while it is selected in a
        // DC.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        ReleaseDC(w, dc);
    };
    drawOutline();
    EXPECT_NE(ScreenBytes(), before) << "the first drawing shows";
    const POINT corner = ScreenPoint(w, 20, 20);
    // The fill RGB(10, 120, 200) is 0x0A78C8 on screen, and a white pen under exclusive-or turns
    // it into 0xF58737. The diagonal misses this corner: at x 20 it is at about y 13.
    EXPECT_EQ(ScreenPixel(corner.x, corner.y), 0xFFFFFFu ^ 0x0A78C8u);
    const POINT outside = ScreenPoint(w, 250, 170);
    EXPECT_NE(ScreenPixel(outside.x, outside.y), 0xFFFFFFu ^ ScreenPixel(outside.x, outside.y))
        << "nothing drawn outside the window";
    drawOutline();
    EXPECT_EQ(ScreenBytes(), before) << "the second drawing removes the first";
}

TEST_F(PaintingTest, AWindowDcFollowsTheWindowWhenItMoves) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame_);
    RunQueue();
    // Held across the move on purpose: its origin and visible region must be brought up to date
    // while it is in use.
    HDC dc = GetDC(w);
    MoveWindow(w, 100, 100, 50, 50, TRUE);
    RunQueue();
    HBRUSH brush = CreateSolidBrush(kRed);
    // In client coordinates, so after the move it lands at frame 100 to 110. A stale origin would
    // colour frame 10 to 20, which the check at 15,15 would catch.
    const RECT r{0, 0, 10, 10};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
    const POINT now = ScreenPoint(w, 5, 5);
    EXPECT_EQ(ScreenPixel(now.x, now.y), kRedPixel);
    const POINT was = ScreenPoint(frame_, 15, 15);
    EXPECT_EQ(ScreenPixel(was.x, was.y), kWhitePixel);
}

TEST_F(PaintingTest, TheCaretInvertsItsRectangleAndHidingItRestoresThePixels) {
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame_);
    RunQueue();
    const POINT at = ScreenPoint(w, 30, 40);
    CreateCaret(w, 0, 2, 12);
    // With a size of 2 by 12 the caret covers x 30 to 31 and y 40 to 51. Offset 1,11 is therefore
    // its last pixel and offset 2,0 the first one beyond it. Inverting white gives 0.
    SetCaretPos(30, 40);
    EXPECT_EQ(ScreenPixel(at.x, at.y), kWhitePixel) << "a new caret is hidden";
    ShowCaret(w);
    EXPECT_EQ(ScreenPixel(at.x, at.y), 0u);
    EXPECT_EQ(ScreenPixel(at.x + 1, at.y + 11), 0u);
    EXPECT_EQ(ScreenPixel(at.x + 2, at.y), kWhitePixel);
    // Moves the shown caret 20 pixels to the right: the old place must be inverted back before the
    // new one is drawn.
    SetCaretPos(50, 40);
    EXPECT_EQ(ScreenPixel(at.x, at.y), kWhitePixel) << "moving takes it from the old place";
    EXPECT_EQ(ScreenPixel(at.x + 20, at.y), 0u);
    HideCaret(w);
    EXPECT_EQ(ScreenPixel(at.x + 20, at.y), kWhitePixel);
    DestroyCaret();
}

TEST_F(PaintingTest, NonClientAreaShowsActiveAndInactiveCaptionColours) {
    const DWORD doc = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME;
    const HWND a = Make("A", doc, 10, 10, 150, 100, frame_);
    const HWND b = Make("B", doc, 200, 10, 150, 100, frame_);
    // Both windows are children of the same frame, so the focus is what tells the active caption
    // from the inactive one.
    SetFocus(a);
    RunQueue();
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    // Two pixels below the sizing frame, which puts the sample inside the caption bar.
    const int y = GetSystemMetrics(SM_CXFRAME) + 2;
    // Swaps red and blue: a COLORREF is 0xBBGGRR, screen pixels are 0xRRGGBB.
    auto colour = [](int index) {
        const COLORREF c = GetSysColor(index);
        return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    };
    EXPECT_EQ(ScreenPixel(ra.left + 20, ra.top + y), colour(COLOR_ACTIVECAPTION));
    EXPECT_EQ(ScreenPixel(rb.left + 20, rb.top + y), colour(COLOR_INACTIVECAPTION));
    SetFocus(b);
    RunQueue();
    EXPECT_EQ(ScreenPixel(ra.left + 20, ra.top + y), colour(COLOR_INACTIVECAPTION));
    EXPECT_EQ(ScreenPixel(rb.left + 20, rb.top + y), colour(COLOR_ACTIVECAPTION));
    // B has the focus by now, so the border inside its black outline must have the active colour.
    EXPECT_EQ(ScreenPixel(rb.left, rb.top + 30), 0u) << "black outline";
    EXPECT_EQ(ScreenPixel(rb.left + 2, rb.top + 30), colour(COLOR_ACTIVEBORDER));
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(PaintingTest, InvalidateRgnAddsTheRegionInClientCoordinates) {
    // The border sets the client origin apart from the window origin. A region wrongly read in
    // window coordinates would come back shifted by the border's width.
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 100, frame_);
    RunQueue();
    HRGN region = CreateRectRgn(30, 40, 50, 45);
    InvalidateRgn(w, region, FALSE);
    RECT box;
    ASSERT_TRUE(GetUpdateRect(w, &box, FALSE));
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{30, 40, 50, 45}));
    // The region still belongs to the test after InvalidateRgn, so it can be used again here and
    // is deleted at the end.
    ValidateRgn(w, region);
    EXPECT_FALSE(GetUpdateRect(w, &box, FALSE));
    DeleteObject(region);
}

}  // namespace
}  // namespace usertest
