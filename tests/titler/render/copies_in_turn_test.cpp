// DrawCopiesInTurn against drawing every copy in full: wide-pen framed and
// filled figures far past the 16-bit limits (the GDI wraps their outline
// over the mask) and ordinary ones, with long lines of copies, over a mask
// of random bits with and without a clear first: the mask's bits are the
// same, and the copies left once the mask is white are passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mask_bitmap_support.h"
#include "platform/gdi.h"
#include "render/masks/shape_mask.h"
#include "render/render_shortcuts.h"
#include "render/shadows/copies_in_turn.h"

namespace render_test {
namespace {

using render::MaskRect;

constexpr int kMaskW = 300, kMaskH = 200;


struct Case {
    int16_t type;
    MaskRect first;
    int32_t stepX, stepY, count, pen;
    bool withClear;
    std::string description;
};

Case RandomCase(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const int16_t kTypes[] = {4, 5, 6, 7, 8, 8, 9};
    Case c;
    c.type = kTypes[Int(0, 6)];
    // Half the figures reach far past 16 bits, whose outlines the GDI wraps.
    const int reach = Int(0, 1) == 0 ? 400 : 60000;
    const int l = Int(-reach, kMaskW), t = Int(-reach, kMaskH);
    c.first = MaskRect{l, t, Int(0, kMaskW + reach / 8), Int(0, kMaskH + reach / 8)};
    c.pen = Int(0, 3) == 0 ? Int(1, 20) : Int(100, 1600);
    c.stepX = Int(-1, 1);
    c.stepY = Int(-1, 1);
    c.count = Int(2, 400);
    c.withClear = Int(0, 1) == 0;
    std::ostringstream text;
    text << "type " << c.type << " first " << c.first.left << "," << c.first.top << "," << c.first.right << ","
         << c.first.bottom << " pen " << c.pen << " step " << c.stepX << "," << c.stepY << " copies " << c.count
         << (c.withClear ? " cleared" : "");
    c.description = text.str();
    return c;
}

std::vector<MaskRect> Copies(const Case& c) {
    std::vector<MaskRect> copies;
    for (int k = 0; k < c.count; ++k) {
        const int dx = k * c.stepX, dy = k * c.stepY;
        copies.push_back(MaskRect{c.first.left + dx, c.first.top + dy, c.first.right + dx, c.first.bottom + dy});
    }
    return copies;
}

TEST(CopiesInTurn, DrawTheSameMaskAsEveryCopyInFull) {
    std::mt19937 rng(7411);
    const MaskRect clear{-10, -10, kMaskW + 10, kMaskH - 30};
    int passedOver = 0;
    for (int i = 0; i < 150; ++i) {
        const Case c = RandomCase(rng);
        const std::vector<MaskRect> copies = Copies(c);
        MaskBitmap quick(kMaskW, kMaskH), literal(kMaskW, kMaskH);
        std::vector<uint8_t> start(quick.Bytes());
        for (uint8_t& b : start) b = static_cast<uint8_t>(rng() & rng());
        quick.Fill(start);
        literal.Fill(start);
        const MaskRect* clearFirst = c.withClear ? &clear : nullptr;
        const size_t drawn = render::DrawCopiesInTurn(c.type, copies, 0, copies.size(), clearFirst, quick.Surface(),
                                                      POINT{6, 5}, c.pen, c.pen);
        for (size_t k = 0; k < copies.size(); ++k)
            DrawShapeMask(c.type, copies[k], k == 0 ? clearFirst : nullptr, literal.Surface(), POINT{6, 5}, c.pen,
                          c.pen);
        ASSERT_EQ(quick.Bits(), literal.Bits()) << "case " << i << ": " << c.description;
        if (drawn < copies.size()) ++passedOver;
        // With the shortcuts off every copy is drawn.
        const render::RenderShortcuts before = render::CurrentRenderShortcuts();
        render::SetRenderShortcuts(render::RenderShortcuts::Skipped);
        MaskBitmap plain(kMaskW, kMaskH);
        plain.Fill(start);
        const size_t all = render::DrawCopiesInTurn(c.type, copies, 0, copies.size(), clearFirst, plain.Surface(),
                                                    POINT{6, 5}, c.pen, c.pen);
        render::SetRenderShortcuts(before);
        ASSERT_EQ(all, copies.size()) << "case " << i;
        ASSERT_EQ(plain.Bits(), literal.Bits()) << "case " << i << ": " << c.description;
    }
    // Wide pens fill the mask in many cases; the rest of their copies are not drawn.
    EXPECT_GT(passedOver, 10);
}

// A mask white but for a 3 x 3 black patch, and a line of small filled
// rectangles of which only copy `reaching` covers the patch (none when it
// is past the copies): the patch is filled by that copy whatever order the
// copies are drawn in, and the copies are drawn until it is.
TEST(CopiesInTurn, TheLastBlackPixelsAreFilledByTheCopyThatReachesThem) {
    constexpr int kCopies = 40;
    for (const int reaching : {1, 2, kCopies / 2, kCopies / 3, kCopies - 2, kCopies - 1, kCopies + 5}) {
        MaskBitmap quick(kMaskW, kMaskH), literal(kMaskW, kMaskH);
        std::vector<uint8_t> start(quick.Bytes(), 0xFF);
        quick.Fill(start);
        literal.Fill(start);
        // The patch at column 20 + 5 * reaching, row 50; copy k (a filled
        // rectangle, a pixel short on the right and bottom) covers columns
        // 20 + 5k .. 20 + 5k + 2 of rows 48 .. 54.
        const int patchLeft = 20 + 5 * reaching;
        for (HDC dc : {quick.Surface().dc, literal.Surface().dc}) PatBlt(dc, patchLeft, 50, 3, 3, BLACKNESS);
        std::vector<MaskRect> copies;
        for (int k = 0; k < kCopies; ++k) copies.push_back(MaskRect{20 + 5 * k, 48, 20 + 5 * k + 4, 56});
        const size_t drawn = render::DrawCopiesInTurn(5, copies, 0, copies.size(), nullptr, quick.Surface(),
                                                      POINT{0, 0}, 1, 1);
        for (const MaskRect& copy : copies) DrawShapeMask(5, copy, nullptr, literal.Surface(), POINT{0, 0}, 1, 1);
        ASSERT_EQ(quick.Bits(), literal.Bits()) << "copy reaching the patch " << reaching;
        const std::vector<uint8_t> bits = quick.Bits();
        const bool white = std::all_of(bits.begin(), bits.end(), [](uint8_t b) { return b == 0xFF; });
        EXPECT_EQ(white, reaching < kCopies) << reaching;
        if (reaching >= kCopies) {
            EXPECT_EQ(drawn, copies.size()) << "a patch no copy reaches leaves every copy to be drawn";
        } else {
            EXPECT_LT(drawn, copies.size()) << "the copies after the patch is filled are passed over: " << reaching;
        }
    }
}

}  // namespace
}  // namespace render_test
