// Rectangles drawn without a pen fill their box less its right column and
// bottom row, through any clip, each pixel once: compared with a per-pixel
// model on random bitmaps, corners (reversed, past the edges), clips of
// several boxes and every ROP2 (an inverting one shows a pixel drawn twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/gdi.h"
#include "random_mono_support.h"

namespace {

constexpr int kWidth = 72;   // not a multiple of 16: rows end in padding bits
constexpr int kHeight = 40;

TEST(GdiNullPenRectangle, FillsItsBoxLessTheFarEdgesThroughTheClipOnce) {
    std::mt19937 rng(9071);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 400; ++run) {
        gdi_test::RandomMonoTarget target(kWidth, kHeight, rng);
        HDC dc = target.dc();

        const int rop2 = pick(R2_BLACK, R2_WHITE);
        SetROP2(dc, rop2);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        const int x0 = pick(-10, kWidth + 10), y0 = pick(-10, kHeight + 10);
        const int x1 = pick(-10, kWidth + 10), y1 = pick(-10, kHeight + 10);
        Rectangle(dc, x0, y0, x1, y1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);

        const std::vector<uint8_t> drawn = target.bits();
        const std::vector<uint8_t>& start = target.start();

        // Reversed corners are put in order first; the box then loses its
        // right column and bottom row. Figures 2 pixels or less across are
        // rectangles too, so the rule holds for every size.
        const int left = std::min(x0, x1), right = std::max(x0, x1) - 1;
        const int top = std::min(y0, y1), bottom = std::max(y0, y1) - 1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool clipped = target.Clipped(x, y);
                const bool inFigure = x >= left && x < right && y >= top && y < bottom;
                const bool before = target.Pixel(start, x, y);
                const bool expected = (inFigure && clipped) ? gdi_test::Rop2(rop2, true, before) : before;
                if (target.Pixel(drawn, x, y) == expected) continue;
                ADD_FAILURE() << "Rectangle(" << x0 << "," << y0 << "," << x1 << "," << y1 << ") rop2 "
                              << rop2 << " with " << target.clipBoxes() << " clip boxes: pixel (" << x << ","
                              << y << ") is " << target.Pixel(drawn, x, y) << ", expected " << expected;
                return;
            }
        }
    }
}

}  // namespace
