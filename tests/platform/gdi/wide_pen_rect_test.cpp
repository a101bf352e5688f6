// Rectangles with a wide pen draw exactly the pixels of the general wide
// stroke along their corner path plus the brush inside, each pixel once:
// compared with a per-pixel model built from WidePathSpans on random boxes
// (thin, wide, reversed, past the edges), pens (centred and inside-frame),
// brushes, clips of several boxes and every ROP2 (an inverting one shows a
// pixel drawn twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "gdi/scan_convert.h"
#include "platform/gdi.h"
#include "random_mono_support.h"

namespace {

constexpr int kWidth = 88;   // not a multiple of 16: rows end in padding bits
constexpr int kHeight = 64;

// Which pixels of the bitmap a span set covers.
std::vector<bool> Covered(gdi::SpanSet spans) {
    spans.Normalize();
    std::vector<bool> covered(static_cast<size_t>(kWidth) * kHeight, false);
    for (const gdi::Span& span : spans.Spans()) {
        if (span.y < 0 || span.y >= kHeight) continue;
        for (int x = std::max(span.x0, 0); x < std::min(span.x1, kWidth); ++x)
            covered[static_cast<size_t>(span.y) * kWidth + static_cast<size_t>(x)] = true;
    }
    return covered;
}

// The general path's outline and inside for a wide pen's rectangle: the
// stroke along the corners at which the footprint touches the outer box.
void ModelSpans(int left, int top, int right, int bottom, int width, int style, gdi::SpanSet& outline,
                gdi::SpanSet& inside) {
    int l = std::min(left, right), t = std::min(top, bottom);
    int r = std::max(left, right), b = std::max(top, bottom);
    if (style != PS_INSIDEFRAME) {
        l -= width / 2;
        t -= width / 2;
        r += width - width / 2 - 1;
        b += width - width / 2 - 1;
    }
    auto point = [](int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    const int pl = l + width / 2, pt = t + width / 2;
    const int pr = r - (width - width / 2), pb = b - (width - width / 2);
    const POINT corners[5] = {point(pl, pt), point(pr, pt), point(pr, pb), point(pl, pb), point(pl, pt)};
    gdi::WidePathSpans(outline, corners, width);
    gdi::RectangleSpans(inside, l + width, t + width, r - width, b - width);
}

TEST(GdiWidePenRectangle, DrawsTheGeneralStrokeAndInsideThroughTheClipOnce) {
    std::mt19937 rng(20261223);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 1500; ++run) {
        gdi_test::RandomMonoTarget target(kWidth, kHeight, rng);
        HDC dc = target.dc();

        const int rop2 = pick(R2_BLACK, R2_WHITE);
        SetROP2(dc, rop2);
        const int width = pick(2, 14);
        const int style = pick(0, 1) ? PS_INSIDEFRAME : PS_SOLID;
        const bool penWhite = pick(0, 1) == 1;
        const int brushKind = pick(0, 2);   // none, white, black
        HPEN pen = CreatePen(style, width, penWhite ? RGB(255, 255, 255) : RGB(0, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(
            dc, GetStockObject(brushKind == 0 ? NULL_BRUSH : brushKind == 1 ? WHITE_BRUSH : BLACK_BRUSH));
        const int x0 = pick(-12, kWidth + 12), y0 = pick(-12, kHeight + 12);
        const int x1 = pick(-12, kWidth + 12), y1 = pick(-12, kHeight + 12);
        Rectangle(dc, x0, y0, x1, y1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);

        const std::vector<uint8_t> drawn = target.bits();
        const std::vector<uint8_t>& start = target.start();

        // Figures 2 pixels or less across are drawn otherwise.
        if (std::abs(x1 - x0) <= 2 || std::abs(y1 - y0) <= 2) continue;
        gdi::SpanSet outlineSpans, insideSpans;
        ModelSpans(x0, y0, x1, y1, width, style, outlineSpans, insideSpans);
        const std::vector<bool> outline = Covered(outlineSpans), inside = Covered(insideSpans);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool clipped = target.Clipped(x, y);
                const size_t at = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
                bool expected = target.Pixel(start, x, y);
                if (clipped && inside[at] && brushKind != 0) expected = gdi_test::Rop2(rop2, brushKind == 1, expected);
                if (clipped && outline[at]) expected = gdi_test::Rop2(rop2, penWhite, expected);
                if (target.Pixel(drawn, x, y) == expected) continue;
                std::ostringstream text;
                text << "Rectangle(" << x0 << "," << y0 << "," << x1 << "," << y1 << ") pen "
                     << (style == PS_INSIDEFRAME ? "inside-frame " : "solid ") << width
                     << (penWhite ? " white" : " black") << " brush " << brushKind << " rop2 " << rop2
                     << " with " << target.clipBoxes() << " clip boxes: pixel (" << x << "," << y << ") is "
                     << target.Pixel(drawn, x, y) << ", expected " << expected;
                ADD_FAILURE() << text.str();
                return;
            }
        }
    }
}

}  // namespace
