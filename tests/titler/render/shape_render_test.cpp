// RenderShape and RenderLine end to end through the GDI: the mask each one
// draws is compared with the same figure drawn straight into a bitmap, and
// the frame with the reference compositor applied to that mask.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/title_format.h"
#include "platform/gdi.h"
#include "reference_compositor_support.h"
#include "reference_support.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

// A small frame keeps failures easy to read. The mask has 4 × 4 pixels for each output pixel, so
// coordinates in the drawing callbacks below are output coordinates times 4, counted from the mask
// origin.
constexpr int kW = 24;
constexpr int kH = 16;
constexpr uint32_t kBlackFrame = 0xFF000000;

// A position or shift in mask pixels. It holds plain ints, so sums of origin, offset and step need
// no casts to the 16-bit values that POINT and RECT are given here.
struct MaskPoint_ {
    int x, y;
};

// Runs `draw` with a white interior and no outline. With a null pen, GDI leaves out the last
// column and row of a rectangle: Rectangle(0, 0, 40, 24) sets x 0 to 38 and y 0 to 22. The
// expected figures depend on that, so a pen must not be added here. Both tools are stock objects
// and are put back, not deleted.
void WithFilledTools(HDC dc, const std::function<void()>& draw) {
    HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    draw();
    SelectObject(dc, pen);
    SelectObject(dc, brush);
}

// Runs `draw` with an outline of `width` mask pixels and no interior. PS_INSIDEFRAME keeps the
// stroke of rectangles, ovals and rounded rectangles within their bounds, while a line's stroke
// stays centred on the line. The pen is created here, so it must be selected out of the DC before
// it is deleted.
void WithFramedTools(HDC dc, int width, const std::function<void()>& draw) {
    HPEN p = CreatePen(PS_INSIDEFRAME, width, 0x00FFFFFF);
    HGDIOBJ pen = SelectObject(dc, p);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    draw();
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    DeleteObject(p);
}

// One figure given twice: as record fields for the renderer, and as a direct GDI drawing of the
// mask expected from it. A change to `bounds` or `pen` needs a matching change in `composite` and
// `draw`.
struct ShapeCase {
    const char* what;
    int16_t type;
    RECT bounds;
    POINT pen;
    RECT composite;                            // the object's output rectangle
    std::function<void(HDC)> draw;             // the figure in mask coordinates
};

// Mask pixel (0, 0) is the top-left of the composite rectangle, clipped to the frame. The
// rectangle at (5, 3) is therefore drawn at 0, but the oval at (-10, -10) at -40. Strokes take the
// pen's x: 3 × 1 and 3 × 16 both give 12. A line's box grows by half the pen: the one from (18,
// 12) to (3, 2) with pen 2 gives (2, 1, 19, 13), so it starts at 4 × (18 − 2, 12 − 1) = (64, 44).
std::vector<ShapeCase> ShapeCases() {
    return {
        {"filled rectangle", 5, {5, 3, 15, 9}, {1, 1}, {5, 3, 15, 9},
         [](HDC dc) { WithFilledTools(dc, [&] { Rectangle(dc, 0, 0, 40, 24); }); }},
        {"framed rectangle pen 1", 4, {5, 3, 15, 9}, {1, 1}, {5, 3, 15, 9},
         [](HDC dc) { WithFramedTools(dc, 4, [&] { Rectangle(dc, 0, 0, 40, 24); }); }},
        {"framed rectangle pen 3 × 1", 4, {2, 2, 20, 14}, {3, 1}, {2, 2, 20, 14},
         [](HDC dc) { WithFramedTools(dc, 12, [&] { Rectangle(dc, 0, 0, 72, 48); }); }},
        {"filled oval off the top left", 9, {-10, -10, 10, 10}, {1, 1}, {-10, -10, 10, 10},
         [](HDC dc) { WithFilledTools(dc, [&] { Ellipse(dc, -40, -40, 40, 40); }); }},
        {"framed oval", 8, {3, 2, 21, 15}, {2, 2}, {3, 2, 21, 15},
         [](HDC dc) { WithFramedTools(dc, 8, [&] { Ellipse(dc, 0, 0, 72, 52); }); }},
        {"filled rounded rectangle, pen 16 × 16: 32 corners", 7, {1, 1, 23, 15}, {16, 16}, {1, 1, 23, 15},
         [](HDC dc) { WithFilledTools(dc, [&] { RoundRect(dc, 0, 0, 88, 56, 128, 128); }); }},
        {"framed rounded rectangle, pen 3 × 16: 34 corners", 6, {1, 1, 23, 15}, {3, 16}, {1, 1, 23, 15},
         [](HDC dc) { WithFramedTools(dc, 12, [&] { RoundRect(dc, 0, 0, 88, 56, 136, 136); }); }},
        {"horizontal line pen 1", 3, {4, 6, 20, 6}, {1, 1}, {4, 6, 20, 8},
         [](HDC dc) { WithFramedTools(dc, 4, [&] { MoveTo(dc, 0, 0); LineTo(dc, 64, 0); }); }},
        {"diagonal line pen 2 drawn backwards", 3, {18, 12, 3, 2}, {2, 2}, {2, 1, 19, 13},
         [](HDC dc) { WithFramedTools(dc, 8, [&] { MoveTo(dc, 64, 44); LineTo(dc, 4, 4); }); }},
    };
}

// Picks the renderer from `type`, which must agree with the type in the context's record. Polygon
// types have no branch and would land in RenderShape, so tests that draw them call RenderPolygon
// themselves.
void Render(int16_t type, const RenderContext& context) {
    if (type == title::kTypeLine) {
        RenderLine(context);
    } else {
        RenderShape(context);
    }
}

TEST(RenderShapes, MaskIsTheFigureAtItsMaskOriginAndTheFrameItsComposite) {
    for (const render::RenderShortcuts mode : kBothShortcutModes) {
        for (const ShapeCase& c : ShapeCases()) {
            // The mode reaches the renderer only through this object, so it has to exist before
            // Render is called and outlive it.
            const ShortcutsScope scope(mode);
            SCOPED_TRACE(mode == render::RenderShortcuts::Taken ? "read in place" : "read through the bits buffer");
            // A new target for each case keeps one figure's mask and frame pixels out of the next
            // comparison.
            RenderTarget target(kW, kH, kBlackFrame);
            const RecordBuilder record = RecordBuilder(c.type).Bounds(c.bounds).Pen(c.pen.x, c.pen.y);
            const TestFrame before(target.frame());
            Render(c.type, target.Context(record.data()));

            const TestMask want = DrawnMask(kW, kH, c.draw);
            // Compares only the mask rows that belong to output rows inside the frame. For the
            // oval from -10 to 10 that is min(10, 16) − max(-10, 0) = 10 output rows, so 40 mask
            // rows; what lies further down is not checked.
            const int visibleRows = 4 * (std::min<int>(c.composite.bottom, kH) - std::max<int>(c.composite.top, 0));
            for (int y = 0; y < visibleRows; ++y)
                for (int x = 0; x < want.width(); ++x)
                    ASSERT_EQ(target.MaskBit(x, y), want.Get(x, y)) << c.what << ": mask pixel " << x << "," << y;

            TestFrame expected(before);
            // The composite starts from `want`, the directly drawn mask, and not from the target's
            // own, so the frame check stands by itself. White is expected although the record sets
            // no paint, so these cases rely on RecordBuilder's default paint.
            ReferenceComposite(expected, want, c.composite, SolidPaint(0x00FFFFFF), 0, 0, 0, ReferenceMask::Cells);
            EXPECT_EQ(FirstDifference(target.frame(), expected), "") << c.what;
        }
    }
}

TEST(RenderShapes, FilledRectangleInteriorIsFullyCoveredAndNothingOutsideChanges) {
    RenderTarget target(kW, kH, kBlackFrame);
    const RecordBuilder record = RecordBuilder(5).Bounds(RECT{5, 3, 15, 9});
    RenderShape(target.Context(record.data()));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The figure is 40 × 24 mask pixels, but the null pen leaves column 39 and row 23
            // unset. Cells at x = 14 and y = 8 are thus only partly covered: x = 14 owns mask
            // columns 36 to 39. They count neither as inside nor as outside, and go unchecked
            // here.
            const bool inside = x >= 5 && x < 14 && y >= 3 && y < 8;
            const bool outside = x < 5 || x > 14 || y < 3 || y > 8;
            if (inside) {
                // White over black at full coverage ends at 0xFE in each colour channel, not 0xFF.
                // The exact value is part of what is tested.
                EXPECT_EQ(target.frame().Pixel(x, y), 0xFFFEFEFEu) << x << "," << y;
            }
            if (outside) {
                EXPECT_EQ(target.frame().Pixel(x, y), kBlackFrame) << x << "," << y;
            }
        }
}

TEST(RenderShapes, ClearPaintOverAnOpaqueBackgroundCutsAlphaAndKeepsTheColour) {
    const uint32_t background = 0x00302010;   // red 0x10, green 0x20, blue 0x30
    // The same colour as `background` in the other byte order: a COLORREF has red in its lowest
    // byte, a frame word has blue there. If the two stopped matching, the pixels would no longer
    // count as background.
    RenderTarget target(kW, kH, 0x1F102030);   // the opaque background: alpha 31
    target.background = static_cast<int32_t>(background);
    const RecordBuilder record = RecordBuilder(5).Bounds(RECT{4, 4, 12, 10}).ObjectPaint(SolidPaint(0x00FFFFFF, 100));
    RenderShape(target.Context(record.data()));
    EXPECT_EQ(target.frame().Pixel(6, 6), 0x000F1F2Fu) << "alpha 0, each channel one less";
    // A pixel outside the bounds keeps its colour and its alpha of 0x1F, so the cut in alpha is
    // limited to the figure.
    EXPECT_EQ(target.frame().Pixel(2, 2), 0x1F102030u);
}

TEST(RenderShapes, ObjectWhollyLeftOfTheFrameDrawsNothing) {
    for (int16_t type : {3, 4, 5, 6, 7, 8, 9}) {
        RenderTarget target(kW, kH, kBlackFrame);
        const TestFrame before(target.frame());
        // The shadow is chosen so that it misses the frame too. A soft shadow's rectangle reaches
        // 4 pixels past the moved shape, so for the shapes its right edge is -8 + 3 + 4 = -1,
        // still left of column 0.
        const RecordBuilder record = RecordBuilder(type).Bounds(RECT{-40, 2, -8, 10}).Shadow(3, 3, 2);
        Render(type, target.Context(record.data()));
        EXPECT_EQ(FirstDifference(target.frame(), before), "") << "type " << type;
    }
}

// Draws one record on a fresh black frame and returns a copy of the result, since the target ends
// with the call. The type is read from the record's first short, so the renderer chosen cannot
// disagree with the record.
TestFrame Rendered(const RecordBuilder& record, uint8_t draft = 0) {
    RenderTarget target(kW, kH, kBlackFrame);
    RenderContext context = target.Context(record.data());
    context.draft = draft;
    Render(title::ReadShort(record.data()), context);
    return TestFrame(target.frame());
}

// The ring of a 534 × 243 oval under a pen of 96 (2136 × 972 and 384 in the
// mask) is narrow at the ends of its long axis beside what the pen takes from
// the half axes. The frame is the composite of the reference GDI's mask of
// that ring (Wine's bitmap of the mask_ellipse_notch_0 case, the oval at
// (4, 3)), cell for cell along the hole's inner edge.
TEST(RenderShapes, LongOvalUnderAWidePenIsTheCompositeOfTheReferenceMask) {
    const auto wine =
        gdireftest::ReadReferenceBitmaps(std::string(VT_SOURCE_DIR) + "/tests/fixtures/gdi/wine_bitmaps.txt");
    const auto found = wine.find("mask_ellipse_notch_0");
    // Must stay an ASSERT: the next line dereferences `found`, so the test has to stop here when
    // the fixture has no such entry.
    ASSERT_NE(found, wine.end());
    const gdireftest::Bitmap& ring = found->second;
    TestMask reference = TestMask::ForFrame(537, 246);
    // Moves the oval from (4, 3) in the fixture to (0, 0), where the renderer puts the top-left of
    // its output rectangle in the mask. Both limits are tested because the two bitmaps need not be
    // the same size.
    for (int y = 0; y < reference.height() && y + 3 < ring.height; ++y)
        for (int x = 0; x < reference.width() && x + 4 < ring.width; ++x)
            reference.Set(x, y, ring.At(x + 4, y + 3) != 0);

    RenderTarget target(537, 246, kBlackFrame);
    // The bounds measure 536 − 2 = 534 by 244 − 1 = 243 and lie wholly inside the 537 × 246 frame,
    // so no part of the ring is clipped.
    const RecordBuilder record = RecordBuilder(8).Bounds(RECT{2, 1, 536, 244}).Pen(96, 96);
    const TestFrame before(target.frame());
    RenderShape(target.Context(record.data()));
    TestFrame expected(before);
    ReferenceComposite(expected, reference, RECT{2, 1, 536, 244}, SolidPaint(0x00FFFFFF), 0, 0, 0,
                       ReferenceMask::Cells);
    EXPECT_EQ(FirstDifference(target.frame(), expected), "");
}

TEST(RenderShadows, EquivalentShadowSettingsGiveTheSameFrame) {
    // Each row pairs a shadow setting with a simpler one that must give the same frame. A solid
    // offset of (1, -1) would be 4 mask steps if swept, yet has to equal one copy at the full
    // offset. An offset of (0, 0) has to equal no shadow in both the solid and the soft style.
    struct Case {
        const char* what;
        int16_t type;
        POINT offset;
        int16_t style;
        POINT sameOffset;
        int16_t sameStyle;
        uint8_t draft;
    } cases[] = {
        {"solid (1, -1) is a single shadow", 5, {1, -1}, 1, {1, -1}, 0, 0},
        {"solid (-1, 1) line is a single shadow", 3, {-1, 1}, 1, {-1, 1}, 0, 0},
        {"offset (0, 0) solid draws no shadow", 7, {0, 0}, 1, {0, 0}, 0, 0},
        {"offset (0, 0) soft draws no shadow", 5, {0, 0}, 2, {0, 0}, 0, 0},
        {"soft in draft is single in draft", 9, {2, 3}, 2, {2, 3}, 0, 1},
    };
    for (const Case& c : cases) {
        const RECT bounds = c.type == 3 ? RECT{4, 4, 18, 10} : RECT{4, 4, 18, 12};
        const RecordBuilder a = RecordBuilder(c.type).Bounds(bounds).Shadow(c.offset.x, c.offset.y, c.style);
        const RecordBuilder b = RecordBuilder(c.type).Bounds(bounds).Shadow(c.sameOffset.x, c.sameOffset.y, c.sameStyle);
        const TestFrame fa = Rendered(a, c.draft);
        const TestFrame fb = Rendered(b, c.draft);
        EXPECT_EQ(FirstDifference(fa, fb), "") << c.what;
    }
    // And a shadow that is drawn differs from none.
    const RecordBuilder shadowed = RecordBuilder(5).Bounds(RECT{4, 4, 18, 12}).Shadow(2, 2, 0);
    const RecordBuilder plain = RecordBuilder(5).Bounds(RECT{4, 4, 18, 12});
    // Guards the equalities above, which would all hold as well if shadows were never drawn.
    EXPECT_NE(FirstDifference(Rendered(shadowed), Rendered(plain)), "");
}

TEST(RenderShadows, SingleShadowIsTheShapeMovedAndCompositedFirst) {
    RenderTarget target(kW, kH, kBlackFrame);
    const Paint red = SolidPaint(0x000000FF);
    const RecordBuilder record = RecordBuilder(5).Bounds(RECT{4, 3, 14, 9}).Shadow(3, 2, 0).ShadowPaint(red);
    RenderShape(target.Context(record.data()));
    TestFrame expected(kW, kH, kBlackFrame);
    // S = (4, 3, 17, 11); the shadow shape at 4 × ((7, 5) − (4, 3)).
    const TestMask shadow = DrawnMask(kW, kH, [](HDC dc) { WithFilledTools(dc, [&] { Rectangle(dc, 12, 8, 52, 32); }); });
    // The shadow goes first so that the object covers it where they overlap; swapping the two
    // composites would put red over white. Its rectangle joins the object (4, 3, 14, 9) with the
    // moved copy (7, 5, 17, 11), and its mask origin is the corner of that union.
    ReferenceComposite(expected, shadow, RECT{4, 3, 17, 11}, red, 0, 0, 0, ReferenceMask::Cells);
    const TestMask object = DrawnMask(kW, kH, [](HDC dc) { WithFilledTools(dc, [&] { Rectangle(dc, 0, 0, 40, 24); }); });
    ReferenceComposite(expected, object, RECT{4, 3, 14, 9}, SolidPaint(0x00FFFFFF), 0, 0, 0, ReferenceMask::Cells);
    EXPECT_EQ(FirstDifference(target.frame(), expected), "");
    // Red is 0x000000FF as a paint colour but sits in bits 16 to 23 of a frame word. The pixel is
    // inside the moved copy and outside the object, which ends at x = 14 and y = 9.
    EXPECT_EQ(target.frame().Pixel(15, 9), 0xFFFE0000u) << "shadow visible below right";
}

TEST(RenderShadows, SoftShadowIsDrawnDisplacedAndBlurred) {
    RenderTarget target(kW, kH, kBlackFrame);
    const Paint red = SolidPaint(0x000000FF);
    const RecordBuilder record = RecordBuilder(5).Bounds(RECT{6, 5, 14, 9}).Shadow(2, 1, 2).ShadowPaint(red);
    RenderShape(target.Context(record.data()));
    TestFrame expected(kW, kH, kBlackFrame);
    // S = (2, 1, 20, 14); the shape at 4 × ((8, 6) − (2, 1)) + 16.
    const TestMask shadow = DrawnMask(kW, kH, [](HDC dc) { WithFilledTools(dc, [&] { Rectangle(dc, 40, 36, 72, 52); }); });
    // The soft rectangle is the union of object and moved copy, grown by 4 pixels on each side:
    // left min(6, 8) − 4 = 2, right max(14, 16) + 4 = 20, top min(5, 6) − 4 = 1, bottom max(9, 10)
    // + 4 = 14.
    ReferenceComposite(expected, shadow, RECT{2, 1, 20, 14}, red, 0, 0, 0, ReferenceMask::Soft);
    const TestMask object = DrawnMask(kW, kH, [](HDC dc) { WithFilledTools(dc, [&] { Rectangle(dc, 0, 0, 32, 16); }); });
    ReferenceComposite(expected, object, RECT{6, 5, 14, 9}, SolidPaint(0x00FFFFFF), 0, 0, 0, ReferenceMask::Cells);
    EXPECT_EQ(FirstDifference(target.frame(), expected), "");
}

TEST(RenderShadows, SolidShadowSweepsFromTheOffsetToTheObject) {
    RenderTarget target(kW, kH, kBlackFrame);
    const Paint red = SolidPaint(0x000000FF);
    const RecordBuilder record = RecordBuilder(4).Bounds(RECT{4, 3, 12, 9}).Pen(1, 1).Shadow(4, 2, 1).ShadowPaint(red);
    RenderShape(target.Context(record.data()));
    TestFrame expected(kW, kH, kBlackFrame);
    // 16 copies, from mask offset (16, 8) back to (1, 1): y steps trunc(i × 8 / 16).
    const TestMask shadow = DrawnMask(kW, kH, [](HDC dc) {
        WithFramedTools(dc, 4, [&] {
            for (int i = 0; i < 16; ++i) {
                // The longer axis moves one mask pixel per copy and the shorter one follows by
                // integer division. At i = 3, dy is 8 − 24 / 16 = 7; at i = 15 it is 8 − 120 / 16
                // = 1. The copy at (0, 0) is left out, since the object itself goes there.
                const int dx = 16 - i, dy = 8 - i * 8 / 16;
                Rectangle(dc, dx, dy, 32 + dx, 24 + dy);
            }
        });
    });
    ReferenceComposite(expected, shadow, RECT{4, 3, 16, 11}, red, 0, 0, 0, ReferenceMask::Cells);
    const TestMask object = DrawnMask(kW, kH, [](HDC dc) { WithFramedTools(dc, 4, [&] { Rectangle(dc, 0, 0, 32, 24); }); });
    ReferenceComposite(expected, object, RECT{4, 3, 12, 9}, SolidPaint(0x00FFFFFF), 0, 0, 0, ReferenceMask::Cells);
    EXPECT_EQ(FirstDifference(target.frame(), expected), "");
}

// What the bits buffer holds when every copy of a line's solid shadow
// refreshes the rows down to its lower end point, stroke and all.
TestMask LiteralLineShadowMask(int copies, POINT from, POINT to, int penWidth,
                               const std::function<MaskPoint_(int)>& shiftOf) {
    TestMask buffer = TestMask::ForFrame(kW, kH);
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(buffer.width(), buffer.height(), 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Strokes pile up in the bitmap, while `buffer` sees them only through the partial reads at
    // the end of each pass. The order of the copies therefore affects the result.
    for (int i = 0; i < copies; ++i) {
        const MaskPoint_ s = shiftOf(i);
        const int y0 = 4 * from.y + s.y, y1 = 4 * to.y + s.y;
        WithFramedTools(dc, penWidth, [&] {
            MoveTo(dc, 4 * from.x + s.x, y0);
            LineTo(dc, 4 * to.x + s.x, y1);
        });
        // The first copy reads the whole bitmap, later ones only the rows above their lower end
        // point. In the first case below the line runs at y = 16, then 15: the second read stops
        // after row 14, though the 12-wide stroke goes on below it. Rows further down keep what an
        // earlier read left there. The clamp handles end points above or below the mask.
        const int rows = i == 0 ? buffer.height() : std::clamp(std::max(y0, y1), 0, buffer.height());
        // GetBitmapBits copies from the top row down, so the byte count alone limits the read to
        // the first `rows` rows.
        GetBitmapBits(bitmap, rows * buffer.rowBytes(), buffer.bits());
    }
    // The bitmap has to be out of the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return buffer;
}

TEST(RenderShadows, LineSolidShadowHoldsWhatEveryCopysRefreshRead) {
    struct Case {
        POINT from, to, offset;
        int16_t pen;
    } cases[] = {
        {{3, 4}, {20, 4}, {2, 3}, 3},     // copies move up: the lower half of later strokes is never read
        {{3, 12}, {20, 5}, {-2, 2}, 4},
        {{4, 4}, {18, 9}, {3, -2}, 2},    // copies move down: each refresh reads further
        {{5, 3}, {5, 12}, {0, 3}, 5},
    };
    for (const Case& c : cases) {
        const Paint red = SolidPaint(0x000000FF);
        const RecordBuilder record = RecordBuilder(3)
                                         .Bounds(RECT{c.from.x, c.from.y, c.to.x, c.to.y})
                                         .Pen(c.pen, c.pen)
                                         .Shadow(c.offset.x, c.offset.y, 1)
                                         .ShadowPaint(red)
                                         .ObjectPaint(SolidPaint(0x00FFFFFF, 100));   // clear: the shadow shows
        RenderTarget target(kW, kH, kBlackFrame);
        RenderLine(target.Context(record.data()));

        // The box, the shadow rectangle and its mask origin, worked out here.
        const int half = c.pen / 2;
        // The end points may come in either order, so the box takes the smaller and larger of each
        // coordinate before it adds half the pen. With pen 3 the half is 1, by integer division.
        const RECT box{static_cast<int16_t>(std::min(c.from.x, c.to.x) - half),
                       static_cast<int16_t>(std::min(c.from.y, c.to.y) - half),
                       static_cast<int16_t>(std::max(c.from.x, c.to.x) + half),
                       static_cast<int16_t>(std::max(c.from.y, c.to.y) + half)};
        RECT s = box;
        // The rectangle grows only on the side the shadow falls. In the second case the box (1, 3,
        // 22, 14) with offset (-2, 2) becomes (-1, 3, 22, 16).
        if (c.offset.x < 0) s.left = static_cast<int16_t>(s.left + c.offset.x);
        else s.right = static_cast<int16_t>(s.right + c.offset.x);
        if (c.offset.y < 0) s.top = static_cast<int16_t>(s.top + c.offset.y);
        else s.bottom = static_cast<int16_t>(s.bottom + c.offset.y);
        // The mask starts at the rectangle's corner or at the frame's edge, whichever is further
        // in. A left of -1 gives ox = 0, and a top of 3 gives oy = -12.
        const int ox = -4 * std::max<int>(s.left, 0), oy = -4 * std::max<int>(s.top, 0);
        const int dx = 4 * c.offset.x, dy = 4 * c.offset.y;
        // One copy per mask pixel of the longer axis. The shifts below divide by n, but only for i
        // < n, so an offset of zero would never reach the division.
        const int n = std::max(std::abs(dx), std::abs(dy));
        auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
        // Gives copy i its shift, from the full offset back to one step short of the object. In
        // the third case dx = 12, dy = -8 and n = 12: at i = 5 the shift before the origin is
        // added is (12 − 5, -8 + 5 × 8 / 12) = (7, -5), and the last copy is at (1, -1).
        const TestMask shadow = LiteralLineShadowMask(n, c.from, c.to, 4 * c.pen, [&](int i) {
            if (std::abs(dx) >= std::abs(dy))
                return MaskPoint_{ox + dx - sign(dx) * i, oy + dy - sign(dy) * (i * std::abs(dy) / n)};
            return MaskPoint_{ox + dx - sign(dx) * (i * std::abs(dx) / n), oy + dy - sign(dy) * i};
        });
        TestFrame expected(kW, kH, kBlackFrame);
        ReferenceComposite(expected, shadow, s, red, 0, 0, 0, ReferenceMask::Cells);
        // The clear object over the same place: draw it as the renderer would.
        const int bx = -4 * std::max<int>(box.left, 0), by = -4 * std::max<int>(box.top, 0);
        // The object has its own mask origin, taken from `box` and not from the shadow's
        // rectangle. The two differ whenever the offset points left or up within the frame.
        const TestMask object = DrawnMask(kW, kH, [&](HDC dc) {
            WithFramedTools(dc, 4 * c.pen, [&] {
                MoveTo(dc, 4 * c.from.x + bx, 4 * c.from.y + by);
                LineTo(dc, 4 * c.to.x + bx, 4 * c.to.y + by);
            });
        });
        ReferenceComposite(expected, object, box, SolidPaint(0x00FFFFFF, 100), 0, 0, 0, ReferenceMask::Cells);
        EXPECT_EQ(FirstDifference(target.frame(), expected), "")
            << "line " << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y << " offset "
            << c.offset.x << "," << c.offset.y << " pen " << c.pen;
    }
}

TEST(RenderShapes, FrameLargerThanTheMaskIsDrawnOnlyWhereTheMaskReaches) {
    // A mask made for 8 × 6 output pixels, a frame of 24 × 18: nothing is
    // read past the mask, nothing drawn past the output area.
    for (int16_t type : {3, 5, 9, 11}) {
        for (int16_t style : {0, 1, 2}) {
            // Here the mask size, 8 × 6, is given apart from the frame size. The figures below
            // reach past both, so it is the mask that limits what may be drawn.
            RenderTarget target(kW, kH, 8, 6, kBlackFrame);
            RecordBuilder record(type);
            if (type == 11) {
                record.Points({{-4, -4}, {30, -2}, {28, 30}, {-3, 25}});
            } else {
                record.Bounds(RECT{-2, -3, 30, 25});
            }
            record.Pen(3, 3).Shadow(3, 2, style).ObjectPaint(
                MakePaint(Stop{0x00FFFFFF, 0x00FFFFFF, 0}, Stop{0x000000FF, 0x000000FF, 0}, 1));
            if (type == 11) {
                RenderPolygon(target.Context(record.data()));
            } else {
                Render(type, target.Context(record.data()));
            }
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    if (x < 8 && y < 6) continue;
                    ASSERT_EQ(target.frame().Pixel(x, y), kBlackFrame)
                        << "type " << type << " style " << style << " pixel " << x << "," << y;
                }
            // Without this, a renderer that drew nothing would pass. The pixel is within the
            // mask's reach and is touched by all four figures, the line included.
            EXPECT_NE(target.frame().Pixel(3, 3), kBlackFrame) << "type " << type << " style " << style;
        }
    }
}

TEST(RenderShadows, HugeSolidOffsetStillSweepsToTheObject) {
    RenderTarget target(kW, kH, kBlackFrame);
    const Paint red = SolidPaint(0x000000FF);
    // The offset is 32000 mask pixels, close to the 16-bit limit of 32767. With the object's left
    // at x = 2 the frame ends 88 mask pixels from the mask origin, so only the last 87 copies
    // start inside it. A sweep that stopped early would leave the row below without its shadow.
    const RecordBuilder record = RecordBuilder(5).Bounds(RECT{2, 4, 6, 8}).Shadow(8000, 0, 1).ShadowPaint(red);
    RenderShape(target.Context(record.data()));
    for (int x = 6; x < kW; ++x) EXPECT_EQ(target.frame().Pixel(x, 5), 0xFFFE0000u) << "x " << x;
    EXPECT_EQ(target.frame().Pixel(3, 5), 0xFFFEFEFEu) << "the object on top";
    EXPECT_EQ(target.frame().Pixel(10, 2), kBlackFrame);
}

// Draws each record through a mapping from a half-size title, then a record with bounds, pen and
// shadow offset doubled and no mapping. Frames must match exactly, which needs a factor of exactly
// 2, so kW and kH have to stay even.
TEST(RenderMapping, DoubledOutputEqualsTheDoubledTitle) {
    struct Case {
        int16_t type;
        RECT bounds;
        POINT pen;
        POINT shadow;
        int16_t style;
    } cases[] = {
        {5, {2, 1, 9, 6}, {1, 1}, {1, 1}, 0},
        {4, {1, 1, 10, 7}, {1, 2}, {2, -1}, 1},
        {7, {1, 1, 11, 7}, {3, 16}, {1, 2}, 2},
        {8, {2, 2, 9, 7}, {2, 1}, {-1, 1}, 0},
        {3, {1, 2, 10, 6}, {1, 2}, {1, 1}, 2},
    };
    for (const Case& c : cases) {
        auto doubled = [](RECT r) {
            return RECT{static_cast<int16_t>(2 * r.left), static_cast<int16_t>(2 * r.top),
                        static_cast<int16_t>(2 * r.right), static_cast<int16_t>(2 * r.bottom)};
        };
        const RecordBuilder small = RecordBuilder(c.type).Bounds(c.bounds).Pen(c.pen.x, c.pen.y).Shadow(
            c.shadow.x, c.shadow.y, c.style);
        const RecordBuilder big = RecordBuilder(c.type)
                                      .Bounds(doubled(c.bounds))
                                      .Pen(static_cast<int16_t>(2 * c.pen.x), static_cast<int16_t>(2 * c.pen.y))
                                      .Shadow(static_cast<int16_t>(2 * c.shadow.x), static_cast<int16_t>(2 * c.shadow.y),
                                              c.style);
        RenderTarget mapped(kW, kH, kBlackFrame);
        mapped.MapFrom(RECT{0, 0, kW / 2, kH / 2});
        Render(c.type, mapped.Context(small.data()));
        RenderTarget direct(kW, kH, kBlackFrame);
        Render(c.type, direct.Context(big.data()));
        EXPECT_EQ(FirstDifference(mapped.frame(), direct.frame()), "") << "type " << c.type;
    }
}

}  // namespace
}  // namespace render_test
