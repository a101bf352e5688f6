// RenderPolygon through the GDI: closing, open frames, smoothing, long point
// lists, one-point polygons and missing memory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "document/title_format.h"
#include "host/memory.h"
#include "platform/gdi.h"
#include "reference_compositor_support.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

// Renders polygon records into small black frames and checks whole frames or single pixels. Some
// tests compare two renderings that have to agree, such as closed and unclosed point lists; others
// draw the expected mask with GDI calls and pass it through the reference compositor, which gives
// a separately calculated frame. The memory tests make allocations fail for one rendering and then
// repeat it with memory, to show that the feature would otherwise have changed the picture.
constexpr int kW = 32;
constexpr int kH = 24;
constexpr uint32_t kBlackFrame = 0xFF000000;

// Returns a copy of the frame because the target ends with this function.
TestFrame Rendered(const RecordBuilder& record) {
    RenderTarget target(kW, kH, kBlackFrame);
    RenderPolygon(target.Context(record.data()));
    return TestFrame(target.frame());
}

// Left open on purpose: the tests append the first point themselves when they need a closed list.
const std::vector<POINT> kTriangle{{4, 4}, {26, 6}, {12, 20}};

TEST(RenderPolygon, FilledPolygonIsClosedBeforeItIsDrawnOrSmoothed) {
    std::vector<POINT> closed = kTriangle;
    closed.push_back(kTriangle.front());
    EXPECT_EQ(FirstDifference(Rendered(RecordBuilder(11).Points(kTriangle)), Rendered(RecordBuilder(11).Points(closed))),
              "");
    EXPECT_EQ(FirstDifference(Rendered(RecordBuilder(11).Points(kTriangle).Smooth()),
                              Rendered(RecordBuilder(11).Points(closed).Smooth())),
              "");
    // A fully covered pixel has weight 255, and white over black gives 255 × 255 / 256 = 254,
    // hence FE and not FF.
    EXPECT_EQ(Rendered(RecordBuilder(11).Points(kTriangle)).Pixel(14, 10), 0xFFFEFEFEu) << "inside is filled";
}

TEST(RenderPolygon, FramedPolygonIsNeverClosed) {
    const TestFrame open = Rendered(RecordBuilder(10).Points(kTriangle));
    std::vector<POINT> closed = kTriangle;
    closed.push_back(kTriangle.front());
    const TestFrame shut = Rendered(RecordBuilder(10).Points(closed));
    // (8, 12) lies on the closing edge from (12, 20) back to (4, 4).
    EXPECT_EQ(open.Pixel(8, 12), kBlackFrame) << "no closing edge";
    EXPECT_NE(shut.Pixel(8, 12), kBlackFrame);
    EXPECT_NE(open.Pixel(15, 5), kBlackFrame) << "the first edge is drawn";
}

TEST(RenderPolygon, MaskIsThePolygonAtItsMaskOrigin) {
    // The mask and the frame must come out the same whichever way the mask is read.
    for (const render::RenderShortcuts mode : kBothShortcutModes) {
        const ShortcutsScope scope(mode);
        SCOPED_TRACE(mode == render::RenderShortcuts::Taken ? "read in place" : "read through the bits buffer");
        // Box (3, 3, 27, 21) for the filled triangle: points at 4 × (p − (3, 3)).
        RenderTarget target(kW, kH, kBlackFrame);
        RenderPolygon(target.Context(RecordBuilder(11).Points(kTriangle).data()));
        TestMask want = TestMask::ForFrame(kW, kH);
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateBitmap(want.width(), want.height(), 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // Without a pen the outline adds no pixels, so the mask holds the filled area alone.
        HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
        HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        // For example (26, 6) becomes (4 × 23, 4 × 3) = (92, 12).
        const POINT points[] = {{4, 4}, {92, 12}, {36, 68}, {4, 4}};
        Polygon(dc, points, 4);
        GetBitmapBits(bitmap, want.rowBytes() * want.height(), want.bits());
        // The earlier objects are selected back first, because GDI does not delete a bitmap that
        // is still selected into a device context.
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        // The box is 21 − 3 = 18 rows high, with 4 mask rows to each; rows below it are not
        // compared.
        for (int y = 0; y < 4 * 18; ++y)
            for (int x = 0; x < want.width(); ++x) ASSERT_EQ(target.MaskBit(x, y), want.Get(x, y)) << x << "," << y;
        TestFrame expected(kW, kH, kBlackFrame);
        ReferenceComposite(expected, want, RECT{3, 3, 27, 21}, SolidPaint(0x00FFFFFF), 0, 0, 0, ReferenceMask::Cells);
        EXPECT_EQ(FirstDifference(target.frame(), expected), "");
    }
}

TEST(RenderPolygon, OnePointDrawsNothingSmoothedOrNot) {
    const TestFrame empty(kW, kH, kBlackFrame);
    for (int16_t type : {10, 11}) {
        EXPECT_EQ(FirstDifference(Rendered(RecordBuilder(type).Points({{10, 10}})), empty), "") << "type " << type;
        EXPECT_EQ(FirstDifference(Rendered(RecordBuilder(type).Points({{10, 10}}).Smooth()), empty), "")
            << "type " << type << " smoothed";
    }
}

TEST(RenderPolygon, LongPointListsAreDrawnWhole) {
    // 160 points around a circle: the last ones close the far side.
    std::vector<POINT> circle;
    // With only the first 100 points, the polygon would close along a chord from about (9, 5) to
    // (26, 12). That chord passes (22, 6) at about y = 10, leaving the pixel outside.
    for (int i = 0; i < 160; ++i) {
        const double a = 2 * 3.14159265358979 * i / 160;
        circle.push_back(POINT{static_cast<int16_t>(std::lround(16 + 10 * std::cos(a))),
                               static_cast<int16_t>(std::lround(12 + 10 * std::sin(a)))});
    }
    const TestFrame frame = Rendered(RecordBuilder(11).Points(circle));
    // Points 100 to 159 make the arc from about 225° to 360° (upper right).
    EXPECT_EQ(frame.Pixel(22, 6), 0xFFFEFEFEu) << "the part drawn by the points past the hundredth";
    // The centre would be filled even without the later points; it only shows that the interior
    // has no hole there.
    EXPECT_EQ(frame.Pixel(16, 12), 0xFFFEFEFEu);
    EXPECT_EQ(frame.Pixel(30, 2), kBlackFrame);
}

TEST(RenderPolygon, SmoothingWithoutMemoryDrawsTheUnsmoothedPoints) {
    const TestFrame plain = Rendered(RecordBuilder(11).Points(kTriangle));
    // Switched on after the plain frame is rendered and off again before the last comparison, so
    // that of the three renderings only the middle one lacks memory.
    FailAllocationsAfter(0);
    const TestFrame failed = Rendered(RecordBuilder(11).Points(kTriangle).Smooth());
    StopFailingAllocations();
    EXPECT_EQ(FirstDifference(failed, plain), "");
    // Without this check the equality above could also hold because smoothing changes nothing in
    // this triangle.
    EXPECT_NE(FirstDifference(Rendered(RecordBuilder(11).Points(kTriangle).Smooth()), plain), "")
        << "with memory the polygon is smoothed";
}

TEST(RenderPolygon, ShadowWithoutMemoryIsSkipped) {
    const RecordBuilder shadowed = RecordBuilder(11).Points(kTriangle).Shadow(2, 2, 0);
    const TestFrame plain = Rendered(RecordBuilder(11).Points(kTriangle));
    FailAllocationsAfter(0);
    const TestFrame failed = Rendered(shadowed);
    StopFailingAllocations();
    EXPECT_EQ(FirstDifference(failed, plain), "");
    // Guards the comparison above: a shadow that never shows would pass it as well.
    EXPECT_NE(FirstDifference(Rendered(shadowed), plain), "") << "with memory the shadow is drawn";
}

TEST(RenderPolygon, SolidShadowIsEveryCopyDrawnIntoOneMask) {
    // Box (3, 3, 27, 21); a solid (2, 0) shadow: S = (3, 3, 29, 21), 8 copies
    // from mask offset 8 back to 1.
    const Paint red = SolidPaint(0x000000FF);
    const TestFrame solid = Rendered(RecordBuilder(11).Points(kTriangle).Shadow(2, 0, 1).ShadowPaint(red));
    // dx counts mask pixels, four to a frame pixel, so the shadow offset of 2 is dx = 8. One
    // origin serves shadow and object, since both boxes start at (3, 3).
    auto triangle = [](HDC dc, int dx) {
        const POINT points[] = {{static_cast<int16_t>(4 + dx), 4}, {static_cast<int16_t>(92 + dx), 12},
                                {static_cast<int16_t>(36 + dx), 68}, {static_cast<int16_t>(4 + dx), 4}};
        HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
        HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Polygon(dc, points, 4);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
    };
    const TestMask shadow = DrawnMask(kW, kH, [&](HDC dc) {
        // Setting bits that are already set changes nothing, so the mask is the union of the eight
        // copies.
        for (int i = 0; i < 8; ++i) triangle(dc, 8 - i);
    });
    const TestMask object = DrawnMask(kW, kH, [&](HDC dc) { triangle(dc, 0); });
    TestFrame expected(kW, kH, kBlackFrame);
    // The shadow goes first and the object over it; in the opposite order red would cover the part
    // of the triangle that the copies overlap.
    ReferenceComposite(expected, shadow, RECT{3, 3, 29, 21}, red, 0, 0, 0, ReferenceMask::Cells);
    ReferenceComposite(expected, object, RECT{3, 3, 27, 21}, SolidPaint(0x00FFFFFF), 0, 0, 0, ReferenceMask::Cells);
    EXPECT_EQ(FirstDifference(solid, expected), "");
}

}  // namespace
}  // namespace render_test
