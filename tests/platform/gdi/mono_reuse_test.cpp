// A monochrome bitmap's bytes are kept when it is deleted and given to the
// next one of a fitting size: that bitmap reads all 0 however the first was
// drawn (every drawing primitive, bits written directly including the
// padding bits at the end of each row), whatever its own width and height.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gdi/dc_internal.h"
#include "gdi/pixel_buffer.h"
#include "platform/gdi.h"

namespace {

using gdi::ZeroedBufferStore;

struct Size {
    int width, height;
};

// 1001 pixels: each row ends in padding bits and a padding byte.
constexpr Size kFirst{1001, 600};

enum class Drawing { Primitives, DirectBits, Both };

void DrawRandomly(HDC dc, HBITMAP bitmap, Drawing drawing, std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    if (drawing != Drawing::Primitives) {
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        std::vector<uint8_t> bytes(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(pick(0, 255));
        SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data());
    }
    if (drawing == Drawing::DirectBits) return;
    HPEN pen = CreatePen(PS_SOLID, pick(2, 40), RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (int i = 0; i < 6; ++i) {
        const int x = pick(-50, kFirst.width), y = pick(-50, kFirst.height);
        const RECT r{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + pick(1, 400)),
                     static_cast<int16_t>(y + pick(1, 300))};
        switch (pick(0, 5)) {
            case 0: FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); break;
            case 1: Ellipse(dc, r.left, r.top, r.right, r.bottom); break;
            case 2: PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT); break;
            case 3: SetPixel(dc, pick(0, kFirst.width - 1), pick(0, kFirst.height - 1), RGB(255, 255, 255)); break;
            case 4: {
                std::vector<uint8_t> glyph(8 * 20);
                for (uint8_t& b : glyph) b = static_cast<uint8_t>(pick(0, 255));
                SetTextColor(dc, RGB(255, 255, 255));
                gdi::DrawMonoBits(dc, r.left, r.top, glyph.data(), 8, 61, 20, gdi::GlyphBackground::Transparent);
                break;
            }
            default:   // a part of the bitmap copied over itself
                BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, pick(0, 100), pick(0, 100), SRCCOPY);
                break;
        }
        // Some of it cleared again, as a mask is between figures.
        if (pick(0, 2) == 0) FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
}

// "" when every byte of the bitmap reads 0, by copy and in place.
std::string NonZero(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    const size_t size = static_cast<size_t>(info.bmWidthBytes) * info.bmHeight;
    std::vector<uint8_t> bytes(size, 0xAA);
    GetBitmapBits(bitmap, static_cast<LONG>(size), bytes.data());
    const uint8_t* inPlace = GetBitmapBitsAddress(bitmap);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0 || inPlace[i] != 0)
            return "byte " + std::to_string(i % info.bmWidthBytes) + " of row " +
                   std::to_string(i / info.bmWidthBytes);
    return "";
}

TEST(GdiMonoReuse, ABitmapMadeFromKeptBytesReadsAllZero) {
    // Same size; narrower; the same bytes in another shape; fewer rows.
    const Size seconds[] = {kFirst, {kFirst.width - 7, kFirst.height}, {496, 1200}, {kFirst.width, 560}};
    const Drawing drawings[] = {Drawing::Primitives, Drawing::DirectBits, Drawing::Both};
    std::mt19937 rng(4242);
    for (const Size& second : seconds) {
        for (Drawing drawing : drawings) {
            for (int run = 0; run < 4; ++run) {
                ZeroedBufferStore::Release();
                HDC dc = CreateCompatibleDC(0);
                HBITMAP first = CreateBitmap(kFirst.width, kFirst.height, 1, 1, nullptr);
                HGDIOBJ old = SelectObject(dc, first);
                DrawRandomly(dc, first, drawing, rng);
                SelectObject(dc, old);
                DeleteObject(first);
                ASSERT_EQ(ZeroedBufferStore::KeptCount(), 1u);
                HBITMAP next = CreateBitmap(second.width, second.height, 1, 1, nullptr);
                // The kept bytes were taken, so the check below is of them.
                ASSERT_EQ(ZeroedBufferStore::KeptCount(), 0u) << second.width << "x" << second.height;
                EXPECT_EQ(NonZero(next), "") << "second " << second.width << "x" << second.height << " drawing "
                                             << static_cast<int>(drawing) << " run " << run;
                DeleteObject(next);
                DeleteDC(dc);
            }
        }
    }
    ZeroedBufferStore::Release();
}

// The store takes a buffer only for a bitmap it fits without wasting more
// than the bitmap's own size, and keeps only so much.
TEST(GdiMonoReuse, KeptBytesGoOnlyToBitmapsTheyFit) {
    ZeroedBufferStore::Release();
    DeleteObject(CreateBitmap(2048, 512, 1, 1, nullptr));   // 128 KB kept
    ASSERT_EQ(ZeroedBufferStore::KeptCount(), 1u);
    HBITMAP small = CreateBitmap(2048, 200, 1, 1, nullptr);   // 50 KB: made afresh
    EXPECT_EQ(ZeroedBufferStore::KeptCount(), 1u);
    HBITMAP large = CreateBitmap(2048, 513, 1, 1, nullptr);   // larger: made afresh
    EXPECT_EQ(ZeroedBufferStore::KeptCount(), 1u);
    HBITMAP half = CreateBitmap(2048, 256, 1, 1, nullptr);    // exactly half: fits
    EXPECT_EQ(ZeroedBufferStore::KeptCount(), 0u);
    for (HBITMAP b : {small, large, half}) DeleteObject(b);
    EXPECT_EQ(ZeroedBufferStore::KeptCount(), 2u);   // the small one is not kept
    for (size_t i = 0; i < ZeroedBufferStore::kMostKept + 2; ++i) DeleteObject(CreateBitmap(2048 + 64 * static_cast<int>(i), 512, 1, 1, nullptr));
    EXPECT_LE(ZeroedBufferStore::KeptCount(), ZeroedBufferStore::kMostKept);
    ZeroedBufferStore::Release();
    EXPECT_EQ(ZeroedBufferStore::KeptCount(), 0u);
}

}  // namespace
