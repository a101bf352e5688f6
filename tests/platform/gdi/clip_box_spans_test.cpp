// Figures drawn through a clip of one box (cut span by span) and through that
// box plus a second one they cannot reach (the clip walked box by box) both
// come out as the unclipped figure's pixels within the box: random polygons
// under both fill modes, wide polylines, frames and ellipses, with the box
// anywhere from inside the figures to past the bitmap's edges.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace {

// Figures reach [0, kReach) on both axes; the second box lies beyond.
constexpr int kReach = 100;
constexpr int kSize = 128;

struct ClippedBitmap {
    explicit ClippedBitmap(HRGN clip) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(kSize, kSize, 1, 1, nullptr);
        old = SelectObject(dc, bitmap);
        SelectClipRgn(dc, clip);
    }
    ~ClippedBitmap() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    ClippedBitmap(const ClippedBitmap&) = delete;
    ClippedBitmap& operator=(const ClippedBitmap&) = delete;
    std::vector<uint8_t> Bits() const {
        std::vector<uint8_t> bytes(static_cast<size_t>(kSize / 8) * kSize);
        GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
        return bytes;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

enum class Figure { Polygon, WidePolyline, FramedRect, Ellipse, FramedRoundRect };

std::string Name(Figure figure) {
    switch (figure) {
    case Figure::Polygon: return "polygon";
    case Figure::WidePolyline: return "wide polyline";
    case Figure::FramedRect: return "framed rectangle";
    case Figure::Ellipse: return "ellipse";
    default: return "framed rounded rectangle";
    }
}

void Draw(HDC dc, Figure figure, const std::vector<POINT>& points, int fillMode, int penWidth) {
    HPEN pen = CreatePen(PS_INSIDEFRAME, penWidth, RGB(255, 255, 255));
    const bool filled = figure == Figure::Polygon || figure == Figure::Ellipse;
    HGDIOBJ oldPen = SelectObject(dc, filled ? GetStockObject(NULL_PEN) : pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(filled ? WHITE_BRUSH : NULL_BRUSH));
    SetPolyFillMode(dc, fillMode);
    const POINT& a = points[0];
    const POINT& b = points[1];
    switch (figure) {
    case Figure::Polygon: Polygon(dc, points.data(), static_cast<int>(points.size())); break;
    case Figure::WidePolyline: Polyline(dc, points.data(), static_cast<int>(points.size())); break;
    case Figure::FramedRect: Rectangle(dc, a.x, a.y, b.x, b.y); break;
    case Figure::Ellipse: Ellipse(dc, a.x, a.y, b.x, b.y); break;
    case Figure::FramedRoundRect: RoundRect(dc, a.x, a.y, b.x, b.y, 24, 18); break;
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
}

TEST(GdiClipBoxSpans, OneBoxCutsSpansAsTheBoxByBoxWalkDoes) {
    std::mt19937 rng(4242);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (Figure figure : {Figure::Polygon, Figure::WidePolyline, Figure::FramedRect, Figure::Ellipse,
                          Figure::FramedRoundRect}) {
        for (int run = 0; run < 150; ++run) {
            // Figures stay within [0, kReach) whatever their pen: points keep
            // half the widest pen away from the edges.
            const int penWidth = pick(2, 12);
            std::vector<POINT> points;
            const int count = pick(3, 9);
            for (int i = 0; i < count; ++i)
                points.push_back(POINT{static_cast<int16_t>(pick(8, kReach - 8)),
                                       static_cast<int16_t>(pick(8, kReach - 8))});
            const int fillMode = pick(0, 1) ? WINDING : ALTERNATE;
            const int left = pick(-10, kReach), top = pick(-10, kReach);
            const int right = left + pick(1, kReach + 20), bottom = top + pick(1, kReach + 20);

            HRGN box = CreateRectRgn(left, top, right, bottom);
            HRGN twoBoxes = CreateRectRgn(0, 0, 0, 0);
            HRGN far = CreateRectRgn(kReach + 10, kReach + 10, kReach + 14, kReach + 12);
            CombineRgn(twoBoxes, box, far, RGN_OR);
            ClippedBitmap unclipped(0), oneBox(box), walked(twoBoxes);
            DeleteObject(box);
            DeleteObject(twoBoxes);
            DeleteObject(far);
            for (const ClippedBitmap* target : {&unclipped, &oneBox, &walked})
                Draw(target->dc, figure, points, fillMode, penWidth);

            // The figure's own pixels that lie in the box.
            std::vector<uint8_t> expected = unclipped.Bits();
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (x < left || x >= right || y < top || y >= bottom)
                        expected[static_cast<size_t>(y * (kSize / 8) + x / 8)] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
            const std::vector<uint8_t> cut = oneBox.Bits(), walkedBits = walked.Bits();
            if (cut == expected && walkedBits == expected) continue;
            std::ostringstream input;
            input << Name(figure) << " pen " << penWidth << " mode " << fillMode << " clip (" << left << ","
                  << top << "," << right << "," << bottom << ") points";
            for (const POINT& p : points) input << " (" << p.x << "," << p.y << ")";
            ADD_FAILURE() << input.str() << (cut != expected ? ": one box" : ": box by box")
                          << " differs from the figure cut to the box";
            return;
        }
    }
}

}  // namespace
