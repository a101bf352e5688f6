// Rectangles drawn without a pen fill their box less its right column and
// bottom row, through any clip, each pixel once: compared with a per-pixel
// model on random bitmaps, corners (reversed, past the edges), clips of
// several boxes and every ROP2 (an inverting one shows a pixel drawn twice).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi.h"

namespace {

constexpr int kWidth = 72;   // not a multiple of 16: rows end in padding bits
constexpr int kHeight = 40;
constexpr int kStride = ((kWidth + 15) / 16) * 2;

bool PixelOf(const std::vector<uint8_t>& bits, int x, int y) {
    return (bits[static_cast<size_t>(y * kStride + x / 8)] >> (7 - x % 8)) & 1;
}

// The ROP2 result for a white brush pixel (1) over destination d.
bool Rop2White(int rop2, bool d) {
    const int code = rop2 - 1;   // bit 2p + d of the truth table
    return (code >> (2 + (d ? 1 : 0))) & 1;
}

struct ClipBox {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

TEST(GdiNullPenRectangle, FillsItsBoxLessTheFarEdgesThroughTheClipOnce) {
    std::mt19937 rng(9071);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 400; ++run) {
        HDC dc = CreateCompatibleDC(0);
        std::vector<uint8_t> start(static_cast<size_t>(kStride) * kHeight);
        for (uint8_t& byte : start) byte = static_cast<uint8_t>(pick(0, 255));
        HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 1, start.data());
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

        // A clip of up to three boxes, or none.
        std::vector<ClipBox> boxes;
        const int boxCount = pick(0, 3);
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        for (int i = 0; i < boxCount; ++i) {
            const int left = pick(-8, kWidth), top = pick(-8, kHeight);
            const ClipBox box{left, top, left + pick(1, kWidth), top + pick(1, kHeight)};
            boxes.push_back(box);
            HRGN piece = CreateRectRgn(box.left, box.top, box.right, box.bottom);
            CombineRgn(clip, clip, piece, RGN_OR);
            DeleteObject(piece);
        }
        if (boxCount > 0) SelectClipRgn(dc, clip);
        DeleteObject(clip);

        const int rop2 = pick(R2_BLACK, R2_WHITE);
        SetROP2(dc, rop2);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        const int x0 = pick(-10, kWidth + 10), y0 = pick(-10, kHeight + 10);
        const int x1 = pick(-10, kWidth + 10), y1 = pick(-10, kHeight + 10);
        Rectangle(dc, x0, y0, x1, y1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);

        std::vector<uint8_t> drawn(start.size());
        GetBitmapBits(bitmap, static_cast<LONG>(drawn.size()), drawn.data());
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);

        // Reversed corners are put in order first; the box then loses its
        // right column and bottom row. Figures 2 pixels or less across are
        // rectangles too, so the rule holds for every size.
        const int left = std::min(x0, x1), right = std::max(x0, x1) - 1;
        const int top = std::min(y0, y1), bottom = std::max(y0, y1) - 1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool clipped = boxes.empty();
                for (const ClipBox& box : boxes) clipped = clipped || box.Holds(x, y);
                const bool inFigure = x >= left && x < right && y >= top && y < bottom;
                const bool before = PixelOf(start, x, y);
                const bool expected = (inFigure && clipped) ? Rop2White(rop2, before) : before;
                if (PixelOf(drawn, x, y) == expected) continue;
                ADD_FAILURE() << "Rectangle(" << x0 << "," << y0 << "," << x1 << "," << y1 << ") rop2 "
                              << rop2 << " with " << boxes.size() << " clip boxes: pixel (" << x << ","
                              << y << ") is " << PixelOf(drawn, x, y) << ", expected " << expected;
                return;
            }
        }
    }
}

}  // namespace
