// Rectangle helpers, region arithmetic and clipping through a DC.
#include <gtest/gtest.h>

#include "platform/gdi.h"

namespace {

// Checks the rectangle functions on plain values, then regions by their kind, box and contained
// points, and at last clipping and framing by reading pixels back from a bitmap. The expected
// values all rest on one rule: left and top edges belong to a rectangle, right and bottom edges do
// not. R only shortens the tables and literals.
RECT R(int l, int t, int r, int b) {
    RECT rect;
    SetRect(&rect, l, t, r, b);
    return rect;
}

// One pair with the expected results of both functions. Rectangles that only touch, such as those
// meeting at x = 10, do not intersect, and an empty rectangle adds nothing to a union.
struct RectPairCase {
    RECT a, b;
    BOOL intersects;
    RECT intersection;
    RECT unionRect;
};

TEST(GdiRects, IntersectAndUnion) {
    const RectPairCase cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 15, 15), TRUE, R(5, 5, 10, 10), R(0, 0, 15, 15)},
        {R(0, 0, 10, 10), R(10, 0, 20, 10), FALSE, R(0, 0, 0, 0), R(0, 0, 20, 10)},
        {R(0, 0, 0, 0), R(3, 4, 5, 6), FALSE, R(0, 0, 0, 0), R(3, 4, 5, 6)},
        {R(-5, -5, 5, 5), R(-2, -8, 1, 9), TRUE, R(-2, -5, 1, 5), R(-5, -8, 5, 9)},
    };
    for (const RectPairCase& c : cases) {
        RECT out;
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
        // Checked even when there is no intersection: the output must then be set to all zeros.
        EXPECT_TRUE(EqualRect(&out, &c.intersection))
            << out.left << "," << out.top << "," << out.right << "," << out.bottom;
        EXPECT_TRUE(UnionRect(&out, &c.a, &c.b));
        EXPECT_TRUE(EqualRect(&out, &c.unionRect));
    }
}

TEST(GdiRects, PointsOnTheRightAndBottomEdgesAreOutside) {
    const RECT r = R(2, 3, 6, 8);
    EXPECT_TRUE(PtInRect(&r, POINT{2, 3}));
    EXPECT_TRUE(PtInRect(&r, POINT{5, 7}));
    EXPECT_FALSE(PtInRect(&r, POINT{6, 7}));
    EXPECT_FALSE(PtInRect(&r, POINT{5, 8}));
    RECT moved = r;
    // Traced through: (2,3)-(6,8) moved by (-2, 1) is (0,4)-(4,9), and growing it by 1 sideways
    // and 2 up and down gives (-1,2)-(5,11).
    OffsetRect(&moved, -2, 1);
    InflateRect(&moved, 1, 2);
    const RECT expected = R(-1, 2, 5, 11);
    EXPECT_TRUE(EqualRect(&moved, &expected));
    // Zero height is enough to make it empty, although it is 4 wide.
    const RECT flat = R(1, 1, 5, 1);
    EXPECT_TRUE(IsRectEmpty(&flat));
    EXPECT_FALSE(IsRectEmpty(&r));
}

// Each mode is pinned down by the kind of the result and two probe points. RGN_XOR is the complex
// one, since it leaves two separate strips, x 0 to 4 and 10 to 14. RGN_COPY takes a and ignores b,
// so (12,5) is outside.
struct CombineCase {
    int mode;
    int expectedKind;
    POINT inside;
    POINT outside;
};

TEST(GdiRegions, CombineModes) {
    // a = (0,0)-(10,10), b = (5,0)-(15,10).
    const CombineCase cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 5}, {2, 5}},
        {RGN_OR, SIMPLEREGION, {12, 5}, {16, 5}},
        {RGN_XOR, COMPLEXREGION, {2, 5}, {7, 5}},
        {RGN_DIFF, SIMPLEREGION, {2, 5}, {7, 5}},
        {RGN_COPY, SIMPLEREGION, {2, 5}, {12, 5}},
    };
    for (const CombineCase& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 0, 15, 10);
        HRGN out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.expectedKind) << "mode " << c.mode;
        EXPECT_TRUE(PtInRegion(out, c.inside.x, c.inside.y)) << "mode " << c.mode;
        EXPECT_FALSE(PtInRegion(out, c.outside.x, c.outside.y)) << "mode " << c.mode;
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(out);
    }
}

TEST(GdiRegions, OffsetAndBoxAndEmptiness) {
    HRGN region = CreateRectRgn(10, 20, 0, 5);   // reversed corners are normalised
    RECT box;
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    const RECT expected = R(0, 5, 10, 20);
    EXPECT_TRUE(EqualRect(&box, &expected));
    // The box (0,5)-(10,20) becomes (3,0)-(13,15), so (3,0) is its first point and (2,0) lies just
    // to the left.
    EXPECT_EQ(OffsetRgn(region, 3, -5), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(region, 3, 0));
    EXPECT_FALSE(PtInRegion(region, 2, 0));
    HRGN empty = CreateRectRgn(4, 4, 4, 9);
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    DeleteObject(region);
    DeleteObject(empty);
}

TEST(GdiRegions, ClipRegionsLimitDrawingAndFrameRgnDrawsInsideTheEdge) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 1, nullptr);
    SelectObject(dc, bitmap);
    HRGN clip = CreateRectRgn(4, 4, 20, 20);
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    // A hole in the middle can't be described by one rectangle, so the kind changes to complex.
    EXPECT_EQ(ExcludeClipRect(dc, 8, 8, 12, 12), COMPLEXREGION);
    RECT all = R(0, 0, 32, 32);
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 10, 10), 0xFFFFFFFFu) << "excluded: outside the clip";
    // GetPixel gives no colour outside the clip, so the clip is removed before checking that the
    // fill left these pixels black.
    SelectClipRgn(dc, 0);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
    PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
    HRGN frame = CreateRectRgn(2, 2, 12, 10);
    // The vertical edges are 2 wide and the horizontal ones 1 high, all within the region's
    // columns 2 to 11 and rows 2 to 9. That paints columns 2, 3, 10 and 11 and rows 2 and 9, and
    // leaves (4,5), (5,3) and (12,5) black.
    EXPECT_TRUE(FrameRgn(dc, frame, GetStockObject(WHITE_BRUSH), 2, 1));
    EXPECT_EQ(GetPixel(dc, 3, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 4, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 10, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 5, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 12, 5), RGB(0, 0, 0));
    DeleteObject(clip);
    DeleteObject(frame);
    // The bitmap is still selected, so the DC is deleted before it.
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
