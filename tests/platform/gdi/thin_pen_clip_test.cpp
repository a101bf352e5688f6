// One-pixel and styled pens on rectangles, ellipses and rounded rectangles far taller and wider
// than the bitmap, drawn through a clip box: inside the box every pixel is
// what the same call draws without the clip, outside it the bitmap is as it
// was. Random starting bits and every ROP2 show a pixel drawn twice or left
// out on the rows the clip keeps, and pens and corners of any size.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "platform/gdi.h"

namespace {

constexpr int kWidth = 72, kHeight = 40;

enum class Figure { Rectangle, Ellipse, RoundRect };

struct Drawing {
    Figure figure;
    RECT box;
    int cornerWidth, cornerHeight;
    int penStyle;
    bool brush;
    int rop2;
};

// The bitmap's bits after `drawing` over `start`, clipped to `clip` when given.
std::vector<uint8_t> Draw(const Drawing& drawing, const std::vector<uint8_t>& start, const RECT* clip) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetBitmapBits(bitmap, static_cast<DWORD>(start.size()), start.data());
    if (clip != nullptr) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    HPEN pen = CreatePen(drawing.penStyle, 1, 0x00FFFFFF);
    HBRUSH brush = CreateSolidBrush(0x00000000);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, drawing.brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    SetROP2(dc, drawing.rop2);
    const RECT& b = drawing.box;
    if (drawing.figure == Figure::Rectangle)
        Rectangle(dc, b.left, b.top, b.right, b.bottom);
    else if (drawing.figure == Figure::Ellipse)
        Ellipse(dc, b.left, b.top, b.right, b.bottom);
    else
        RoundRect(dc, b.left, b.top, b.right, b.bottom, drawing.cornerWidth, drawing.cornerHeight);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    std::vector<uint8_t> bits(start.size());
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return bits;
}

TEST(ThinPenFiguresThroughAClip, DrawInsideTheClipWhatTheyDrawWithoutIt) {
    std::mt19937 rng(1461);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int stride = ((kWidth + 15) / 16) * 2;
    int drawnInside = 0;
    for (int run = 0; run < 600; ++run) {
        Drawing d{};
        d.figure = run % 3 == 0 ? Figure::Rectangle : (run % 3 == 1 ? Figure::Ellipse : Figure::RoundRect);
        d.cornerWidth = pick(0, 1) == 0 ? pick(3, 60) : pick(60, 40000);
        d.cornerHeight = pick(0, 1) == 0 ? pick(3, 60) : pick(60, 40000);
        // Boxes whose edges lie far outside the bitmap, near it, or inside.
        const auto edge = [&](int inside, int size) {
            switch (pick(0, 2)) {
            case 0: return pick(-30000, -100);
            case 1: return pick(-3, size + 3);
            default: return inside + pick(100, 30000);
            }
        };
        d.box = RECT{static_cast<int16_t>(edge(0, kWidth) % 32000), static_cast<int16_t>(edge(0, kHeight) % 32000),
                     static_cast<int16_t>(edge(kWidth, kWidth) % 32000),
                     static_cast<int16_t>(edge(kHeight, kHeight) % 32000)};
        d.penStyle = pick(0, 3) == 0 ? PS_DOT : PS_SOLID;
        d.brush = pick(0, 1) == 1;
        d.rop2 = pick(1, 16);
        std::vector<uint8_t> start(static_cast<size_t>(stride) * kHeight);
        for (uint8_t& byte : start) byte = static_cast<uint8_t>(pick(0, 255));
        const RECT clip{static_cast<int16_t>(pick(0, kWidth / 2)), static_cast<int16_t>(pick(0, kHeight / 2)),
                        static_cast<int16_t>(pick(kWidth / 2, kWidth)), static_cast<int16_t>(pick(kHeight / 2, kHeight))};
        const std::vector<uint8_t> whole = Draw(d, start, nullptr), cut = Draw(d, start, &clip);
        std::ostringstream what;
        what << (d.figure == Figure::Rectangle ? "rectangle " : d.figure == Figure::Ellipse ? "ellipse " : "round rect ") << d.box.left << "," << d.box.top << " - "
             << d.box.right << "," << d.box.bottom << " corners " << d.cornerWidth << "x" << d.cornerHeight
             << " style " << d.penStyle << " brush " << d.brush << " rop "
             << d.rop2 << " clip " << clip.left << "," << clip.top << " - " << clip.right << "," << clip.bottom;
        const auto pixel = [&](const std::vector<uint8_t>& bits, int x, int y) {
            return (bits[static_cast<size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1;
        };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                const int want = inside ? pixel(whole, x, y) : pixel(start, x, y);
                ASSERT_EQ(pixel(cut, x, y), want) << what.str() << " at " << x << "," << y;
                if (inside && pixel(whole, x, y) != pixel(start, x, y)) ++drawnInside;
            }
    }
    EXPECT_GT(drawnInside, 1000) << "the figures should change many pixels inside the clips";
}

}  // namespace
