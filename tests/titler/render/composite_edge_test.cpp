// Compositing results worked out by hand: coverage weights, transparency,
// clear paints, gradient ends and clipping, soft counts and draft pixels.
#include <gtest/gtest.h>

#include <cstdio>

#include "frame_support.h"
#include "render/composite.h"

namespace render_test {
namespace {

// Paint colours hold red in the low byte, whereas frame pixels hold blue there. kRed, 0x000000FF,
// therefore shows up in a frame as 0x00FE0000 plus alpha.
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

// Pixel bytes in memory order blue, green, red, alpha.
std::string Bytes(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X", pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF,
                  pixel >> 24);
    return text;
}

// Covers n mask pixels of the cell of output pixel (x, y), row by row.
void CoverCell(TestMask& mask, int x, int y, int n) {
    // An output pixel's cell is 4 × 4 mask pixels, so n runs from 0 to 16; n = 8 sets the two
    // upper rows, and n = 0 sets nothing.
    for (int i = 0; i < n; ++i) mask.Set(4 * x + i % 4, 4 * y + i / 4);
}

// The rectangle, paint and background are taken by value so that their addresses can be passed on.
// The final 0 selects normal compositing; the draft test passes 1 there.
void Composite(TestFrame& frame, const TestMask& mask, RECT rect, Paint paint, uint32_t background = 0) {
    const auto bg = static_cast<int32_t>(background);
    CompositeMask(frame.handle(), mask.bits(), mask.rowBytes(), &rect, paint.bytes, 0, &bg, 0);
}

// frameFill and want are frame pixels with blue in the low byte, paintColor has red there, and
// coverage is the number of set mask pixels in the cell.
struct CoverageCase {
    const char* what;
    uint32_t frameFill;
    uint32_t paintColor;
    int16_t transparency;
    int coverage;
    uint32_t want;
};

TEST(CompositeCoverage, OnePixelBlendsByItsCellCount) {
    // The expected channels follow from weight = count × 255 ÷ 16 and channel = colour × weight ÷
    // 256, both rounded down, over black. A count of 15 weighs 239 and turns 255 into 238, or EE;
    // even full weight 255 yields only 254, or FE.
    const CoverageCase cases[] = {
        {"full white over black", 0x00000000, kWhite, 0, 16, 0xFFFEFEFE},
        {"half covered white over black: weight 127", 0x00000000, kWhite, 0, 8, 0x807E7E7E},
        {"transparency 50 halves the weight", 0x00000000, kWhite, 50, 16, 0x807E7E7E},
        {"15 of 16: weight 239", 0x00000000, kWhite, 0, 15, 0xF0EEEEEE},
        {"opaque red over white keeps one less than full", 0xFFFFFFFF, 0x000000C8, 0, 16, 0xFFC70000},
        {"transparency -5 acts as 0", 0x00000000, kWhite, -5, 16, 0xFFFEFEFE},
        {"transparency 150 acts as 0", 0x00000000, kWhite, 150, 16, 0xFFFEFEFE},
        {"no coverage leaves the pixel", 0x12345678, kWhite, 0, 0, 0x12345678},
    };
    for (const CoverageCase& c : cases) {
        TestFrame frame(4, 2, c.frameFill);
        TestMask mask = TestMask::ForFrame(4, 2);
        CoverCell(mask, 1, 0, c.coverage);
        // The rectangle spans the whole frame, so pixel (0, 0) is kept only because its cell is
        // empty.
        Composite(frame, mask, RECT{0, 0, 4, 2}, SolidPaint(c.paintColor, c.transparency));
        EXPECT_EQ(Bytes(frame.Pixel(1, 0)), Bytes(c.want)) << c.what;
        EXPECT_EQ(frame.Pixel(0, 0), c.frameFill) << c.what << ": a pixel without coverage changed";
    }
}

TEST(CompositeCoverage, ClearPaintRemovesAlphaAndPaintsTheBackground) {
    const uint32_t background = 0x00402010;   // red 0x10, green 0x20, blue 0x40
    // The frame already shows the background's colours, so a repaint is visible in two ways: the
    // alpha drops to 0 and each channel loses one, as 0x40 × 255 ÷ 256 gives 0x3F.
    TestFrame frame(8, 1, 0x1F102040);        // the background filled with alpha 31
    TestMask mask = TestMask::ForFrame(8, 1);
    CoverCell(mask, 2, 0, 16);
    // Transparency 100 makes the paint clear; its white must not appear in the result.
    Composite(frame, mask, RECT{0, 0, 8, 1}, SolidPaint(kWhite, 100), background);
    EXPECT_EQ(Bytes(frame.Pixel(2, 0)), "3F 1F 0F 00");
    EXPECT_EQ(frame.Pixel(3, 0), 0x1F102040u);
}

TEST(CompositeCoverage, FramesPastSixtyFourKilobytesAreAddressedWhole) {
    // 1500 × 120 pixels: 720,000 bytes; the top rows lie furthest into the block.
    TestFrame frame(1500, 120, 0xFF000000);
    TestMask mask = TestMask::ForFrame(1500, 120);
    // The whole mask is set, so nothing but the rectangles below limits what is painted.
    mask.Fill(0, 0, mask.width(), mask.height());
    Composite(frame, mask, RECT{1490, 0, 1500, 2}, SolidPaint(kWhite));
    Composite(frame, mask, RECT{0, 118, 3, 120}, SolidPaint(kWhite));
    EXPECT_EQ(frame.Pixel(1499, 0), 0xFFFEFEFEu);
    EXPECT_EQ(frame.Pixel(1490, 1), 0xFFFEFEFEu);
    // Right and bottom edges are exclusive and left and top inclusive, so 1489 and, further down,
    // 3 are the first columns outside the two rectangles.
    EXPECT_EQ(frame.Pixel(1489, 0), 0xFF000000u);
    EXPECT_EQ(frame.Pixel(0, 119), 0xFFFEFEFEu);
    EXPECT_EQ(frame.Pixel(3, 119), 0xFF000000u);
    EXPECT_EQ(frame.Pixel(700, 60), 0xFF000000u);
}

TEST(CompositeCoverage, PixelOutsideTheRectangleKeepsItsValueEvenWhenMasked) {
    TestFrame frame(16, 4, 0x01020304);
    TestMask mask = TestMask::ForFrame(16, 4);
    mask.Fill(0, 0, mask.width(), mask.height());
    // Two cells share a mask byte, pixels 2 and 3 as well as 4 and 5, so both edges of this
    // rectangle split a byte and the outer half must be dropped.
    Composite(frame, mask, RECT{3, 1, 5, 2}, SolidPaint(kWhite));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = y == 1 && (x == 3 || x == 4);
            EXPECT_EQ(frame.Pixel(x, y), inside ? 0xFFFEFEFEu : 0x01020304u) << "pixel " << x << "," << y;
        }
}

// Full coverage over a column so every row shows the gradient's entry n = 16.
TestFrame GradientColumn(RECT rect, Paint paint, int frameHeight) {
    // The frame starts opaque black and its height is separate from the rectangle's, which lets a
    // caller place part of the gradient outside the frame.
    TestFrame frame(2, frameHeight, 0xFF000000);
    TestMask mask = TestMask::ForFrame(2, frameHeight);
    mask.Fill(0, 0, mask.width(), mask.height());
    Composite(frame, mask, rect, paint);
    return frame;
}

TEST(CompositeGradient, VerticalStartsAtTheStartColourAndStopsOneStepShort) {
    // White to black over 4 rows: fixed-point w0 steps of 255 × 2^15 ÷ 4.
    const Stop white{kWhite, kWhite, 0};
    const Stop black{0, 0, 0};
    for (int16_t kind : {int16_t{1}, int16_t{0}}) {
        // Kinds 1 and 0 must give the same downward gradient. Row 3 of 4 has gone three quarters
        // of the way to black: 255 ÷ 4 is 63.75, which ends as 63, or 3F.
        const TestFrame frame = GradientColumn(RECT{0, 0, 2, 4}, MakePaint(white, black, kind), 4);
        EXPECT_EQ(Bytes(frame.Pixel(0, 0)), "FE FE FE FF") << "kind " << kind << " first row";
        // Last row: channel entry 255 × 128 × 255 × (1 − 3/4) >> 7 ≈ 16256, w0 = 191.
        EXPECT_EQ(Bytes(frame.Pixel(0, 3)), "3F 3F 3F FF") << "kind " << kind << " last row";
    }
    // Running upward, row 0 is exactly the end colour, and row 3 reaches three quarters of white:
    // 191.25 × 255 ÷ 256 rounds down to 190, or BE.
    const TestFrame upward = GradientColumn(RECT{0, 0, 2, 4}, MakePaint(white, black, 4), 4);
    EXPECT_EQ(Bytes(upward.Pixel(0, 0)), "00 00 00 FF") << "kind 4 has its end colour at the top";
    EXPECT_EQ(Bytes(upward.Pixel(0, 3)), "BE BE BE FF") << "and runs towards its start colour at the bottom";
}

TEST(CompositeGradient, ClippingAtTheTopKeepsEachRowsColour) {
    const Paint paint = MakePaint(Stop{kWhite, kWhite, 0}, Stop{0, 0, 0}, 1);
    // A 10-row gradient from −5 to 5 in a 5-row frame, against the same
    // gradient wholly inside a 10-row frame.
    const TestFrame clipped = GradientColumn(RECT{0, -5, 2, 5}, paint, 5);
    const TestFrame whole = GradientColumn(RECT{0, 0, 2, 10}, paint, 10);
    for (int y = 0; y < 5; ++y) {
        // One unit is left for rounding. Neighbouring rows differ by about 25, so a shift by a
        // single row is still caught. The blue byte is enough because the gradient is grey.
        const int dy = std::abs(static_cast<int>(clipped.PixelBytes(0, y)[0]) - whole.PixelBytes(0, y + 5)[0]);
        EXPECT_LE(dy, 1) << "row " << y << ": clipped " << Bytes(clipped.Pixel(0, y)) << ", unclipped "
                         << Bytes(whole.Pixel(0, y + 5));
    }
    EXPECT_EQ(Bytes(clipped.Pixel(0, 0)), "7F 7F 7F FF") << "row 0 starts half way";
}

TEST(CompositeGradient, HorizontalKind8RunsFromLeftToRight) {
    TestFrame frame(100, 1, 0xFF000000);
    TestMask mask = TestMask::ForFrame(100, 1);
    // Four mask rows make up the frame's single output row.
    mask.Fill(0, 0, mask.width(), 4);
    Composite(frame, mask, RECT{0, 0, 100, 1}, MakePaint(Stop{kRed, kRed, 0}, Stop{kBlue, kBlue, 0}, 8));
    EXPECT_EQ(Bytes(frame.Pixel(0, 0)), "00 00 FE FF");
    // Pixel 99 is 99 of 100 steps along: blue 252.45 ends as 251, or FB, and 2.55 of red remains
    // as 2.
    EXPECT_EQ(Bytes(frame.Pixel(99, 0)), "FB 00 02 FF") << "one step short of blue";
    // Painting over the earlier result is fine, because full coverage with an opaque paint leaves
    // nothing of the old pixel.
    Composite(frame, mask, RECT{0, 0, 100, 1}, MakePaint(Stop{kRed, kRed, 0}, Stop{kBlue, kBlue, 0}, 2));
    EXPECT_EQ(Bytes(frame.Pixel(0, 0)), "FE 00 00 FF") << "kind 2 starts from the right: blue at the left";
}

TEST(CompositeGradient, EqualStopsAreOneColourWhateverTheKind) {
    const Stop grey{0x00808080, 0x00808080, 0};
    for (int16_t kind : {1, 2, 4, 8, 16, 32, 64, 128}) {
        TestFrame frame(20, 6, 0);
        TestMask mask = TestMask::ForFrame(20, 6);
        mask.Fill(0, 0, mask.width(), mask.height());
        Composite(frame, mask, RECT{0, 0, 20, 6}, MakePaint(grey, grey, kind));
        // ASSERT rather than EXPECT, so a wrong kind reports one pixel instead of 120.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 20; ++x) ASSERT_EQ(Bytes(frame.Pixel(x, y)), "7F 7F 7F FF") << "kind " << kind;
    }
}

TEST(CompositeSoft, FilledRectangleRisesFromNothingToFullOverNinePixels) {
    // A 20 × 20 block drawn at mask (16 + 4 × 10, 16 + 4 × 10), as the
    // renderer places a soft shadow; its composite rectangle is inflated by 4.
    TestFrame frame(40, 40, 0xFF000000);
    TestMask mask = TestMask::ForFrame(40, 40);
    // The block fills cells 14 to 33 in both directions. Soft output lies 4 cells up and to the
    // left of its mask, so this is the block at output pixels 10 to 29.
    mask.Fill(16 + 40, 16 + 40, 16 + 40 + 80, 16 + 40 + 80);
    const RECT rect{0, 0, 40, 40};
    Paint paint = SolidPaint(kWhite);
    const int32_t bg = 0;
    CompositeSoftMask(frame.handle(), mask.bits(), mask.rowBytes(), &rect, paint.bytes, 0, &bg, 0);
    // This row lies far enough inside the block that its vertical samples are all set, so the
    // values depend on x alone.
    const int y = 20;
    std::string row;
    int previous = -1;
    for (int x = 0; x < 20; ++x) {
        const int v = frame.PixelBytes(x, y)[0];
        row += std::to_string(v) + " ";
        EXPECT_GE(v, previous) << "not rising at x = " << x << ": " << row;
        previous = v;
    }
    // In this row pixel x draws on cells x to x + 8. Pixel 5 ends at cell 13, just before the
    // block; pixel 6 touches cell 14; pixel 14 is the first with its whole reach inside, and pixel
    // 13 still misses one cell.
    EXPECT_EQ(frame.PixelBytes(5, y)[0], 0) << row;
    EXPECT_GT(frame.PixelBytes(6, y)[0], 0) << row;
    EXPECT_EQ(frame.PixelBytes(14, y)[0], 254) << row;   // count 17: a = 255
    EXPECT_LT(frame.PixelBytes(13, y)[0], 254) << row;
    EXPECT_EQ(Bytes(frame.Pixel(20, 20)), "FE FE FE FF");
}

TEST(CompositeSoft, OneSampleReachesSeventeenPixelsSymmetrically) {
    TestFrame frame(30, 30, 0xFF000000);
    TestMask mask = TestMask::ForFrame(30, 30);
    const int sx = 15, sy = 15;   // the sample is the top-left pixel of cell (sx, sy)
    mask.Set(4 * sx, 4 * sy);
    const RECT rect{0, 0, 30, 30};
    Paint paint = SolidPaint(kWhite);
    const int32_t bg = 0;
    CompositeSoftMask(frame.handle(), mask.bits(), mask.rowBytes(), &rect, paint.bytes, 0, &bg, 0);
    int touched = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Pixels still holding the fill were not reached by the sample; the rest are counted
            // and checked.
            if (frame.Pixel(x, y) == 0xFF000000u) continue;
            ++touched;
            // Mirror around (sx − 4, sy − 4), in both axes.
            const int mx = 2 * (sx - 4) - x, my = 2 * (sy - 4) - y;
            EXPECT_EQ(frame.Pixel(mx, y), frame.Pixel(x, y)) << x << "," << y;
            EXPECT_EQ(frame.Pixel(x, my), frame.Pixel(x, y)) << x << "," << y;
            // A weight of 15 turns 255 into 255 × 15 ÷ 256 = 14, or 0E.
            EXPECT_EQ(Bytes(frame.Pixel(x, y)), "0E 0E 0E FF") << "one sample weighs 15";
        }
    // 17 samples of weight 15 add up to 255, which is why the filled block above reaches full
    // weight at a count of 17.
    EXPECT_EQ(touched, 17);
    // Symmetry and the count would also hold with an empty centre, so the centre is checked by
    // itself.
    EXPECT_NE(frame.Pixel(sx - 4, sy - 4), 0xFF000000u);
}

TEST(CompositeDraft, TransparencyBlendsTowardsTheBackgroundWithoutAlpha) {
    TestFrame frame(4, 1, 0xFF123456);
    TestMask mask = TestMask::ForFrame(4, 1);
    // Draft mode reads one mask pixel per cell, column 2 of row 1. Pixel 1 has only that one set
    // and must still be painted at full strength.
    mask.Set(4 * 1 + 2, 1);   // the draft sample of pixel 1
    mask.Fill(8, 0, 16, 4);   // pixel 2's cell without its sample ... and pixel 3's with it
    // Clears the sample of pixel 2 after the fill, leaving 15 of its 16 mask pixels set; counting
    // coverage instead of sampling would paint it.
    mask.Set(4 * 2 + 2, 1, false);
    const RECT rect{0, 0, 4, 1};
    Paint paint = SolidPaint(0x00C86432, 40);   // red 0x32, green 0x64, blue 0xC8
    const int32_t black = 0;
    CompositeMask(frame.handle(), mask.bits(), mask.rowBytes(), &rect, paint.bytes, 0, &black, 1);
    // The blend is with the background passed in, here black, and not with the frame's own
    // 0x123456: 200, 100 and 50 become 120, 60 and 30. Alpha goes from FF to 00.
    EXPECT_EQ(Bytes(frame.Pixel(1, 0)), "78 3C 1E 00") << "60 % of the colour";
    EXPECT_EQ(Bytes(frame.Pixel(3, 0)), "78 3C 1E 00");
    EXPECT_EQ(frame.Pixel(2, 0), 0xFF123456u) << "covered cell whose sample is clear";
    EXPECT_EQ(frame.Pixel(0, 0), 0xFF123456u);
}

}  // namespace
}  // namespace render_test
