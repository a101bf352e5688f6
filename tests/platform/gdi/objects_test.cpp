// Tests of the GDI's objects: DCs, selection, stock objects, bitmaps and bits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi.h"

namespace {

// Checks the rules for GDI handles through public calls alone: what selecting returns, when
// deleting is refused, how bits are laid out and what a saved DC brings back. Each test makes its
// own DC and objects and shares only the stock objects with the others. The usual path is to
// create an object, select it into a DC, query or draw, and then free both. A pen has to be
// selected out before it can be deleted, while a bitmap is also released when its DC goes.
TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfItsKind) {
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, 0);
    HPEN pen = CreatePen(PS_INSIDEFRAME, 8, RGB(255, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    // A new DC holds the black pen and white brush. Each kind has its own slot, so selecting the
    // pen leaves the brush for the next line to find.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(pen)) << "a deleted handle is no longer valid";
    EXPECT_TRUE(DeleteDC(dc));
}

// The refused delete must also leave the pen intact: the second one succeeds only if the handle is
// still valid once the black pen has taken its place.
TEST(GdiObjects, ASelectedObjectIsNotDeleted) {
    HDC dc = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    SelectObject(dc, pen);
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    DeleteDC(dc);
}

TEST(GdiObjects, ABitmapSitsInOneDcAtATime) {
    HDC first = CreateCompatibleDC(0);
    HDC second = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(16, 16, 1, 1, nullptr);
    // A new DC already holds a bitmap of its own; it is kept here because selecting it again is
    // what frees the test's bitmap for the second DC.
    HBITMAP original = SelectObject(first, bitmap);
    EXPECT_NE(original, 0);
    // 0 means the selection failed, as the first DC still holds the bitmap.
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    SelectObject(first, original);
    EXPECT_NE(SelectObject(second, bitmap), 0);
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap)) << "deleting the DC releases its bitmap";
}

TEST(GdiObjects, StockObjectsAreStableAndSurviveDeleteObject) {
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, 0) << "index " << index;
        EXPECT_EQ(GetStockObject(index), stock);
        // Deleting a stock object reports success yet does nothing, so the handle has to answer
        // afterwards.
        EXPECT_TRUE(DeleteObject(stock));
        // With no buffer, GetObject serves as a probe: a result other than 0 shows that the handle
        // is alive.
        EXPECT_NE(GetObject(stock, 0, nullptr), 0) << "index " << index << " still alive";
    }
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetStockObject(999), 0);
}

struct BitmapSizeCase {
    int width;
    int bitsPerPixel;
    int widthBytes;
};

// Rows are rounded up to whole 16-bit words: 17 pixels of 1 bit need 32 bits, so 4 bytes, and 3
// pixels of 32 bits are 96 bits, exactly 12 bytes.
TEST(GdiObjects, GetObjectReportsEvenRowBytes) {
    const BitmapSizeCase cases[] = {{1, 1, 2},  {8, 1, 2},   {16, 1, 2},  {17, 1, 4},
                                    {33, 1, 6}, {7744, 1, 968}, {3, 32, 12}};
    for (const BitmapSizeCase& c : cases) {
        HBITMAP bitmap = CreateBitmap(c.width, 5, 1, static_cast<UINT>(c.bitsPerPixel), nullptr);
        BITMAP info{};
        EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, 5);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes) << "width " << c.width;
        EXPECT_EQ(info.bmBitsPixel, c.bitsPerPixel);
        EXPECT_EQ(info.bmPlanes, 1);
        DeleteObject(bitmap);
    }
}

TEST(GdiObjects, BitmapBitsRunFromTheTopWithTheLeftmostPixelHighAndWhiteAsOne) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(10, 3, 1, 1, nullptr);
    SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    SetPixel(dc, 9, 2, RGB(255, 255, 255));
    // Filled with 0xAA so that the zeros expected below must have been written by the call.
    std::vector<uint8_t> bits(6, 0xAA);
    EXPECT_EQ(GetBitmapBits(bitmap, 6, bits.data()), 6);
    // Rows of 10 pixels take 2 bytes. Pixel (9, 2) is therefore in byte 2 * 2 + 1 = 5, at bit 7 -
    // 1 = 6, which is 0x40.
    EXPECT_EQ(bits, (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x00, 0x00, 0x40}));
    // Only the middle row has ones: 0x7F sets columns 1 to 7 and 0xC0 columns 8 and 9. The zeros
    // around it also wipe the two pixels set earlier.
    const uint8_t pattern[6] = {0x00, 0x00, 0x7F, 0xC0, 0x00, 0x00};
    EXPECT_EQ(SetBitmapBits(bitmap, 6, pattern), 6);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 9, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 9, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 10, 0), 0xFFFFFFFFu) << "outside the bitmap";
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(GdiObjects, SaveDcRestoresModesObjectsAndClip) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(20, 20, 1, 1, nullptr);
    SelectObject(dc, bitmap);
    const int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetROP2(dc, R2_XORPEN);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(NULL_PEN));
    IntersectClipRect(dc, 0, 0, 5, 5);
    // Pixel (10, 10) is on the bitmap but outside the 5 by 5 clip, so this result proves the clip
    // is in force before it is restored.
    EXPECT_EQ(GetPixel(dc, 10, 10), 0xFFFFFFFFu);
    // -1 means the most recent save; restoring uses it up, which is why the second call below
    // fails.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // Selecting the black pen is a way to read the current one, since the call returns what it
    // replaces.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
    EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing left to restore";
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// Nothing is selected first, so these are the values of a fresh memory DC: 32 bits per pixel in a
// single plane.
TEST(GdiObjects, DeviceCaps) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    DeleteDC(dc);
}

}  // namespace
