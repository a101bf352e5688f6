// A wide inside-frame pen on an oval whose ring the clip cuts strokes only
// the part of the outline path near the clip: what it draws there is, pixel
// for pixel, what the whole ring drawn into a bitmap that holds it has at the
// same place. Bitmaps smaller than the oval (a figure past the mask's edges),
// bands of a few rows (a scratch band) and clip rectangles across the ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "platform/gdi.h"

namespace {

// A monochrome bitmap's bits after one inside-frame ellipse.
struct OvalBits {
    int width, height, stride;
    std::vector<uint8_t> bits;
    bool Get(int x, int y) const { return (bits[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1; }
};

OvalBits DrawOval(int width, int height, RECT oval, int pen, const RECT* clip) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    if (clip != nullptr) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    HPEN white = CreatePen(PS_INSIDEFRAME, pen, 0x00FFFFFF);
    HGDIOBJ oldPen = SelectObject(dc, white);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, oval.left, oval.top, oval.right, oval.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(white);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    OvalBits out{width, height, info.bmWidthBytes,
                 std::vector<uint8_t>(static_cast<size_t>(info.bmWidthBytes) * height)};
    GetBitmapBits(bitmap, static_cast<LONG>(out.bits.size()), out.bits.data());
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

TEST(WidePenOvalNearClip, WhatACutRingDrawsIsTheWholeRingThere) {
    std::mt19937 rng(972);
    const auto Int = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(std::min(lo, hi), std::max(lo, hi))(rng);
    };
    for (int oval = 0; oval < 60; ++oval) {
        // The 2136 × 972 oval under pens round 384 first, then any size and pen.
        const bool notch = oval < 8;
        const int w = notch ? 2136 : Int(200, 3000), h = notch ? 972 : Int(200, 3000);
        const int pen = notch ? 384 + Int(-4, 4) : (Int(0, 1) == 0 ? 4 * Int(1, 64) : Int(2, 400));
        // The pen may reach past a box narrower than it: margin enough for that.
        const int margin = pen + 8;
        const OvalBits whole = DrawOval(w + 2 * margin, h + 2 * margin,
                                        RECT{static_cast<int16_t>(margin), static_cast<int16_t>(margin),
                                             static_cast<int16_t>(margin + w), static_cast<int16_t>(margin + h)},
                                        pen, nullptr);
        for (int cut = 0; cut < 8; ++cut) {
            const bool band = cut >= 4, clipped = cut % 2 == 1;
            const int width = band ? whole.width + Int(-10, 10) : Int(std::min(50, w), w);
            const int height = band ? Int(1, 300) : Int(std::min(20, h), h);
            const int x0 = band ? Int(-20, 20) : Int(-20, whole.width - width + 20);
            const int y0 = Int(-20, whole.height - height + 20);
            const RECT clip{static_cast<int16_t>(Int(0, width / 2)), static_cast<int16_t>(Int(0, height / 2)),
                            static_cast<int16_t>(Int(width / 2, width)), static_cast<int16_t>(Int(height / 2, height))};
            const RECT placed{static_cast<int16_t>(margin - x0), static_cast<int16_t>(margin - y0),
                              static_cast<int16_t>(margin - x0 + w), static_cast<int16_t>(margin - y0 + h)};
            const OvalBits part = DrawOval(width, height, placed, pen, clipped ? &clip : nullptr);
            std::ostringstream what;
            what << "oval " << w << " x " << h << " pen " << pen << " seen from (" << x0 << ", " << y0 << "), "
                 << width << " x " << height << (clipped ? " clipped" : "");
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const int wx = x + x0, wy = y + y0;
                    bool want = wx >= 0 && wy >= 0 && wx < whole.width && wy < whole.height && whole.Get(wx, wy);
                    if (clipped && !(x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom))
                        want = false;
                    ASSERT_EQ(part.Get(x, y), want) << what.str() << ": pixel (" << x << ", " << y << ")";
                }
        }
    }
}

}  // namespace
