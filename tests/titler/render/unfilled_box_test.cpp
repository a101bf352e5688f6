// UnfilledBox against the bounding box of a mask's 0 pixels counted pixel by
// pixel: masks of widths that end inside a byte, on a word's edge and past
// it, turned white a few random pixels or rectangles at a time until no 0 is
// left, and a DC whose raster operation could turn white pixels black.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "mask_bitmap_support.h"
#include "platform/gdi.h"
#include "render/masks/unfilled_box.h"

namespace render_test {
namespace {

using render::MaskRect;

// A mask that starts black, turned white a rectangle at a time.
class Mask {
public:
    Mask(int width, int height) : width_(width), height_(height), bitmap_(width, height) {
        PatBlt(dc(), 0, 0, width, height, BLACKNESS);
    }
    HDC dc() const { return bitmap_.dc(); }
    HBITMAP bitmap() const { return bitmap_.bitmap(); }
    void Whiten(int left, int top, int right, int bottom) { PatBlt(dc(), left, top, right - left, bottom - top, WHITENESS); }
    // The box of 0 pixels inside the width, read back pixel by pixel.
    MaskRect ZeroBox() const {
        const std::vector<uint8_t> bits = bitmap_.Bits();
        const size_t rowBytes = bits.size() / static_cast<size_t>(height_);
        MaskRect box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if ((bits[static_cast<size_t>(y) * rowBytes + x / 8] & (0x80 >> (x % 8))) == 0)
                    box = MaskRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                   std::max(box.bottom, y + 1)};
        return render::IsEmpty(box) ? MaskRect{0, 0, 0, 0} : box;
    }

private:
    int width_, height_;
    MaskBitmap bitmap_;
};

void ExpectSameBox(const MaskRect& got, const MaskRect& want, int width, int step) {
    EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right && got.bottom == want.bottom)
        << "width " << width << " step " << step << ": got " << got.left << "," << got.top << "," << got.right << ","
        << got.bottom << " want " << want.left << "," << want.top << "," << want.right << "," << want.bottom;
}

TEST(UnfilledBox, FollowsTheZeroPixelsUntilTheMaskIsWhite) {
    std::mt19937 rng(2027);
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const int width : {1, 7, 8, 9, 63, 64, 65, 130, 203}) {
        const int height = Int(1, 40);
        Mask mask(width, height);
        render::UnfilledBox box(mask.dc(), mask.bitmap());
        ASSERT_TRUE(box.Known()) << width;
        ExpectSameBox(box.Look(), MaskRect{0, 0, width, height}, width, 0);
        int step = 0;
        while (!render::IsEmpty(mask.ZeroBox())) {
            ++step;
            if (Int(0, 2) == 0) {
                const int l = Int(0, width - 1), t = Int(0, height - 1);
                mask.Whiten(l, t, Int(l + 1, width), Int(t + 1, height));
            } else {
                // Single pixels, so the last zeros sit anywhere, near the edges too.
                for (int k = 0; k < 1 + width * height / 16; ++k) {
                    const int x = Int(0, width - 1), y = Int(0, height - 1);
                    mask.Whiten(x, y, x + 1, y + 1);
                }
            }
            ExpectSameBox(box.Look(), mask.ZeroBox(), width, step);
            ASSERT_LT(step, 10000);
        }
        EXPECT_TRUE(render::IsEmpty(box.Look())) << width;
    }
}

TEST(UnfilledBox, GivesNoBoxWhereDrawingCouldBlackenPixels) {
    Mask mask(40, 10);
    SetROP2(mask.dc(), R2_XORPEN);
    EXPECT_FALSE(render::UnfilledBox(mask.dc(), mask.bitmap()).Known());
    SetROP2(mask.dc(), R2_COPYPEN);
    EXPECT_TRUE(render::UnfilledBox(mask.dc(), mask.bitmap()).Known());
}

}  // namespace
}  // namespace render_test
