// DCs on a caller's surface (the screen's model): origin, visible region,
// clip on top of it, colour pixels, and glyph drawing for text output.
#include <gtest/gtest.h>

#include <memory>

#include "gdi/dc_internal.h"
#include "platform/gdi.h"

namespace {

// A 64 by 48 colour surface with a DC on part of it. Device() reads the surface directly in device
// coordinates, past the DC's origin and clipping, so a test can see pixels that the DC itself
// would hide.
struct ScreenDc {
    ScreenDc() : surface(gdi::CreateColorSurface(64, 48)) {
        // A window at (10, 8) whose visible part is (10, 8)-(40, 30) less a
        // window above it covering (30, 8)-(40, 20).
        gdi::Region visible(10, 8, 40, 30);
        // What remains is an L shape, in the same device coordinates as the surface and not
        // relative to the DC's origin.
        visible.SubtractRect(30, 8, 40, 20);
        dc = gdi::CreateSurfaceDC(surface.get(), POINT{10, 8}, visible);
    }
    // The destructor body runs before the members are destroyed, so the DC goes while its surface
    // still exists.
    ~ScreenDc() { DeleteDC(dc); }
    uint32_t Device(int x, int y) const { return surface->GetPixelValue(x, y); }
    std::unique_ptr<gdi::Surface> surface;
    HDC dc = 0;
};

TEST(GdiSurfaceDc, DrawsAtItsOriginAndOnlyInsideItsVisibleRegion) {
    ScreenDc s;
    ASSERT_NE(s.dc, 0);
    EXPECT_EQ(GetDeviceCaps(s.dc, BITSPIXEL), 32);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // In device terms this is (-40, -42) to (110, 108), more than the whole surface, so a pixel
    // still 0 afterwards was kept out by clipping.
    RECT all{-50, -50, 100, 100};
    FillRect(s.dc, &all, red);
    // Surface pixels hold red in bits 16 to 23, while a COLORREF holds it in the low byte, so the
    // same red reads as RGB(255, 0, 0) through GetPixel.
    EXPECT_EQ(s.Device(10, 8), 0x00FF0000u) << "logical (0, 0) is device (10, 8)";
    EXPECT_EQ(s.Device(9, 8), 0u) << "left of the window";
    EXPECT_EQ(s.Device(35, 10), 0u) << "under the window above";
    EXPECT_EQ(s.Device(35, 25), 0x00FF0000u);
    EXPECT_EQ(s.Device(39, 29), 0x00FF0000u);
    EXPECT_EQ(s.Device(40, 29), 0u);
    EXPECT_EQ(GetPixel(s.dc, 0, 0), RGB(255, 0, 0));
    // Logical (25, 5) is device (35, 13), inside the part taken out of the region.
    EXPECT_EQ(GetPixel(s.dc, 25, 5), 0xFFFFFFFFu) << "hidden pixels read as invalid";
    RECT box;
    // The box bounds the L shape in logical coordinates: 40 - 10 = 30 across and 30 - 8 = 22 down.
    EXPECT_EQ(GetClipBox(s.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 22);
    DeleteObject(red);
}

TEST(GdiSurfaceDc, ClipRegionsAreRelativeToTheOriginAndNarrowTheVisibleRegion) {
    ScreenDc s;
    // With the origin at (10, 8) this leaves device columns 12 to 15 and rows 10 to 13.
    IntersectClipRect(s.dc, 2, 2, 6, 6);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(s.dc, pen);
    MoveTo(s.dc, 0, 4);
    LineTo(s.dc, 20, 4);
    EXPECT_EQ(s.Device(11, 12), 0u) << "logical (1, 4) is outside the clip";
    EXPECT_EQ(s.Device(12, 12), 0x0000FF00u);
    EXPECT_EQ(s.Device(15, 12), 0x0000FF00u);
    EXPECT_EQ(s.Device(16, 12), 0u);
    // Moving the window moves the drawing and keeps the clip on the window.
    gdi::SetSurfaceDcVisibleRegion(s.dc, POINT{20, 20}, gdi::Region(0, 0, 64, 48));
    // Row 23 is still 0, so XOR leaves the pen's own colour there. The kept clip now starts at 20
    // + 2 = 22 and ends before 26.
    SetROP2(s.dc, R2_XORPEN);
    MoveTo(s.dc, 0, 3);
    LineTo(s.dc, 20, 3);
    EXPECT_EQ(s.Device(22, 23), 0x0000FF00u);
    EXPECT_EQ(s.Device(26, 23), 0u);
    // The pen has to be out of the DC before it is deleted.
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiSurfaceDc, ExclusiveOrFeedbackDrawnTwiceLeavesTheScreenAsItWas) {
    ScreenDc s;
    // Each column gets its own value. Row 15 crosses the rectangle's left side at device x = 11;
    // its right side, at 34, is hidden there.
    for (int x = 0; x < 64; ++x) s.surface->SetPixelValue(x, 15, 0x00123456u + static_cast<uint32_t>(x));
    SetROP2(s.dc, R2_NOT);
    SelectObject(s.dc, GetStockObject(NULL_BRUSH));
    for (int pass = 0; pass < 2; ++pass) Rectangle(s.dc, 1, 2, 25, 12);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(s.Device(x, 15), 0x00123456u + static_cast<uint32_t>(x));
}

TEST(GdiSurfaceDc, MonoBitsDrawInTheTextColourAndOptionallyThePaper) {
    // A 10 × 2 glyph: row 0 = 1100000001, row 1 = 0011111100.
    const uint8_t glyph[4] = {0xC0, 0x40, 0x3F, 0x00};
    for (gdi::GlyphBackground background : {gdi::GlyphBackground::Transparent,
                                            gdi::GlyphBackground::Opaque}) {
        // A new surface for each background, so paper from one pass can't show in the other.
        ScreenDc s;
        SetTextColor(s.dc, RGB(0, 0, 255));
        SetBkColor(s.dc, RGB(255, 255, 0));
        SetROP2(s.dc, R2_XORPEN);   // text ignores it
        // Logical (3, 4) is device (13, 12), so the last of the 10 columns lands on 22. The stride
        // is 2 bytes, and the 6 bits left over in each row are padding.
        gdi::DrawMonoBits(s.dc, 3, 4, glyph, 2, 10, 2, background);
        const bool opaque = background == gdi::GlyphBackground::Opaque;
        const uint32_t paper = opaque ? 0x00FFFF00u : 0u;
        EXPECT_EQ(s.Device(13, 12), 0x000000FFu);
        EXPECT_EQ(s.Device(14, 12), 0x000000FFu);
        EXPECT_EQ(s.Device(15, 12), paper);
        EXPECT_EQ(s.Device(22, 12), 0x000000FFu);
        EXPECT_EQ(s.Device(13, 13), paper);
        EXPECT_EQ(s.Device(15, 13), 0x000000FFu);
        EXPECT_EQ(s.Device(23, 12), 0u) << "nothing right of the glyph";
    }
}

// A new memory DC holds a monochrome bitmap, and compatible bitmaps take their depth from it.
TEST(GdiSurfaceDc, MonochromeMemoryDcMakesMonochromeCompatibleBitmaps) {
    HDC memory = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 20, 3);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    ScreenDc s;
    HBITMAP colour = CreateCompatibleBitmap(s.dc, 20, 3);
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // 20 pixels of 4 bytes each.
    EXPECT_EQ(info.bmWidthBytes, 80);
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(colour);
}

}  // namespace
