// Clears of a monochrome bitmap skip what was never set since it was made;
// random drawings (pixels, white and inverting blits, ORed sources, whole
// bit copies) mixed with black fills, full-width and partial, leave exactly
// the bits of a per-pixel model.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace {

// Each run keeps two copies of one picture, a GDI bitmap and a Model, and applies every random
// step to both. After each step Mismatch reads the bitmap back and names the first pixel that
// differs, so a failure points at the step that caused it. Both copies have to start as all 0, so
// the test also counts on a bitmap made without bits reading as black. One generator with a fixed
// seed serves all runs, so adding or removing a draw changes everything after it.
constexpr int kWidth = 96, kHeight = 40;   // 96: whole rows are one block
// This equals the bitmap's real row size only because 96 / 8 = 12 is even: a width of 90 would
// give 11 here against rows of 12 bytes.
constexpr int kRowBytes = kWidth / 8;

struct Model {
    std::vector<uint8_t> bits = std::vector<uint8_t>(kWidth * kHeight, 0);
    // The far edges are excluded and the rectangle is cut to the bitmap, so callers pass raw
    // corners: Fill(-10, 5, 3, 7, 1) sets columns 0 to 2 of rows 5 and 6.
    void Fill(int x0, int y0, int x1, int y1, int value) {
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) bits[y * kWidth + x] = static_cast<uint8_t>(value);
    }
};

std::string Mismatch(HBITMAP bitmap, const Model& model) {
    std::vector<uint8_t> bytes(kRowBytes * kHeight);
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The leftmost pixel is the high bit: x = 10 is in byte 1 of its row, shifted down by
            // 7 - 2 = 5.
            const int bit = (bytes[y * kRowBytes + x / 8] >> (7 - x % 8)) & 1;
            if (bit != model.bits[y * kWidth + x]) return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

TEST(GdiMonoClear, BlackFillsAfterRandomDrawingsMatchAPixelModel) {
    std::mt19937 rng(77);
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 200; ++run) {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        Model model;
        std::ostringstream steps;
        for (int step = 0; step < 12; ++step) {
            const int x0 = Int(-10, kWidth), y0 = Int(-10, kHeight);
            // The extents are never negative, so corners are not reversed, but a rectangle may be
            // empty or lie partly or wholly off the bitmap.
            const int x1 = x0 + Int(0, kWidth), y1 = y0 + Int(0, kHeight);
            const int kind = Int(0, 5);
            steps << " " << kind << ":(" << x0 << "," << y0 << "," << x1 << "," << y1 << ")";
            if (kind == 0) {   // black, over a rectangle or whole rows
                const bool wholeRows = Int(0, 1) == 1;
                const RECT r{static_cast<int16_t>(wholeRows ? 0 : x0), static_cast<int16_t>(y0),
                             static_cast<int16_t>(wholeRows ? kWidth : x1), static_cast<int16_t>(y1)};
                FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                // The model takes its corners from r, not x0 and x1, so it follows the choice of
                // whole rows.
                model.Fill(r.left, r.top, r.right, r.bottom, 0);
            } else if (kind == 1) {
                PatBlt(dc, x0, y0, x1 - x0, y1 - y0, WHITENESS);
                model.Fill(x0, y0, x1, y1, 1);
            } else if (kind == 2) {
                const int x = Int(0, kWidth - 1), y = Int(0, kHeight - 1);
                SetPixel(dc, x, y, RGB(255, 255, 255));
                model.Fill(x, y, x + 1, y + 1, 1);
            } else if (kind == 3) {
                PatBlt(dc, x0, y0, x1 - x0, y1 - y0, DSTINVERT);
                for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
                    for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) model.bits[y * kWidth + x] ^= 1;
            } else if (kind == 4) {   // a random source ORed in
                HDC sourceDC = CreateCompatibleDC(0);
                HBITMAP source = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
                HGDIOBJ oldSource = SelectObject(sourceDC, source);
                std::vector<uint8_t> bytes(kRowBytes * kHeight);
                for (uint8_t& b : bytes) b = static_cast<uint8_t>(Int(0, 255));
                SetBitmapBits(source, static_cast<DWORD>(bytes.size()), bytes.data());
                BitBlt(dc, x0, y0, x1 - x0, y1 - y0, sourceDC, 0, 0, SRCPAINT);
                for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
                    for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) {
                        // The source's top left lands on (x0, y0), so with x0 = -10 column 0 takes
                        // source column 10.
                        const int sx = x - x0, sy = y - y0;
                        if (sx < kWidth && sy < kHeight)
                            model.bits[y * kWidth + x] |= (bytes[sy * kRowBytes + sx / 8] >> (7 - sx % 8)) & 1;
                    }
                SelectObject(sourceDC, oldSource);
                DeleteObject(source);
                DeleteDC(sourceDC);
            } else {   // whole bits written at once
                std::vector<uint8_t> bytes(kRowBytes * kHeight);
                // About three bytes in four stay 0, which leaves gaps between the ones.
                for (uint8_t& b : bytes) b = Int(0, 3) == 0 ? static_cast<uint8_t>(Int(0, 255)) : 0;
                SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data());
                // i % 8 can stand for the column's bit only because kWidth is a multiple of 8: i =
                // 100 is row 1, column 4, so byte 12 and shift 3.
                for (int i = 0; i < kWidth * kHeight; ++i)
                    model.bits[i] = (bytes[(i / kWidth) * kRowBytes + (i % kWidth) / 8] >> (7 - i % 8)) & 1;
            }
            ASSERT_EQ(Mismatch(bitmap, model), "") << "run " << run << " after steps" << steps.str();
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

}  // namespace
