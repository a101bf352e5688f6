// The left-over runs of a union and their patches: run differences against
// a plain bit set, every run inside a rectangle that starts on a whole byte,
// and the mask after patching equal to its bits ORed with the union's, over
// random runs, random bits outside the held part and some of the union's
// inside it.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "render/shadows/sweep_patches.h"

namespace render_test {
namespace {

using render::MaskRect;
using render::MaskRun;
using Runs = std::vector<render::Run>;

// Pixels gives a row twice this many entries and puts x = 0 at index 200, so it can hold x from
// -200 to 599. The tests keep runs in [0, 200) and shift by at most 40 either way, which stays
// well inside.
constexpr int kRowPixels = 400;

// Gives runs in ascending order with at least one clear pixel between neighbours, so no two touch
// and each is a maximal run. The first starts up to 19 pixels after `from`, and the last is cut at
// `to`. The result is empty when that start is already at or past `to`.
Runs RandomRuns(std::mt19937& rng, int from, int to) {
    Runs runs;
    int x = from + static_cast<int>(rng() % 20);
    while (x < to) {
        const int length = 1 + static_cast<int>(rng() % 40);
        runs.push_back(render::Run{x, std::min(x + length, to)});
        x += length + 1 + static_cast<int>(rng() % 30);
    }
    return runs;
}

std::vector<bool> Pixels(const Runs& runs, int shift) {
    std::vector<bool> on(2 * kRowPixels, false);
    for (const render::Run& r : runs)
        for (int x = r.x0 + shift; x < r.x1 + shift; ++x) on[x + kRowPixels / 2] = true;
    return on;
}

std::string Describe(const Runs& runs) {
    std::ostringstream s;
    for (const render::Run& r : runs) s << "[" << r.x0 << "," << r.x1 << ") ";
    return s.str();
}

TEST(SweepPatches, LeftOverRunsArePixelsOfTheFirstRowsNotCoveredByTheMovedSecond) {
    std::mt19937 rng(6151);
    for (int i = 0; i < 2000; ++i) {
        const Runs a = RandomRuns(rng, 0, kRowPixels / 2), b = RandomRuns(rng, 0, kRowPixels / 2);
        // From -40 to 40, so the second row moves left as often as right.
        const int shift = static_cast<int>(rng() % 81) - 40;
        Runs got;
        render::AppendRunsLeftOver(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), shift, got);
        const std::vector<bool> pa = Pixels(a, 0), pb = Pixels(b, shift);
        // The expected runs are maximal, so the comparison also fails if touching pieces come back
        // unjoined. With a = [10,20) and b = [5,8) moved by 7 to [12,15), they are [10,12) and
        // [15,20).
        Runs want;
        for (int x = 0; x < 2 * kRowPixels; ++x) {
            if (!pa[x] || pb[x]) continue;
            // Takes off the offset Pixels added, turning an index back into a pixel position.
            const int at = x - kRowPixels / 2;
            if (!want.empty() && want.back().x1 == at) {
                ++want.back().x1;
            } else {
                want.push_back(render::Run{at, at + 1});
            }
        }
        ASSERT_TRUE(got == want) << "case " << i << ": a " << Describe(a) << "\n b " << Describe(b) << " moved "
                                 << shift << "\n got " << Describe(got) << "\n want " << Describe(want);
    }
}

// Random runs on random rows: in clusters, as slivers of a union lie, or
// scattered over the whole area.
std::vector<MaskRun> RandomMaskRuns(std::mt19937& rng, int width, int height) {
    std::vector<MaskRun> runs;
    const bool scattered = rng() % 3 == 0;
    const int rows = 1 + static_cast<int>(rng() % height);
    const int top = static_cast<int>(rng() % height);
    for (int y = top; y < std::min(height, top + rows); ++y) {
        // A quarter of the rows stay empty, which leaves vertical gaps between runs. The list can
        // even come out empty when few rows are drawn.
        if (rng() % 4 == 0) continue;
        // Clustered rows all start within the first 16 pixels and end before x = 99, so their runs
        // lie close together. Scattered rows use the full width. Either way the runs are ordered
        // by row, then by x.
        const int from = scattered ? 0 : static_cast<int>(rng() % 16);
        const int to = scattered ? width : std::min(width, from + 24 + static_cast<int>(rng() % 60));
        for (const render::Run& r : RandomRuns(rng, from, to)) runs.push_back(MaskRun{y, r});
    }
    return runs;
}

TEST(SweepPatches, EveryRunLiesInARectangleStartingOnAWholeByte) {
    std::mt19937 rng(811);
    for (int i = 0; i < 500; ++i) {
        const std::vector<MaskRun> runs = RandomMaskRuns(rng, 1000, 300);
        const std::vector<MaskRect> rects = render::PatchRects(runs);
        for (const MaskRect& r : rects) ASSERT_EQ(r.left % 8, 0) << "case " << i;
        for (const MaskRun& run : runs) {
            bool inside = false;
            // A run must fit whole in a single rectangle; being covered by two side by side does
            // not count.
            for (const MaskRect& r : rects)
                inside |= run.y >= r.top && run.y < r.bottom && run.run.x0 >= r.left && run.run.x1 <= r.right;
            ASSERT_TRUE(inside) << "case " << i << ": run on row " << run.y << " [" << run.run.x0 << ", "
                                << run.run.x1 << ") in none of " << rects.size() << " rectangles";
        }
    }
}

// A memory DC with a monochrome bitmap of w × h selected.
class Mask {
public:
    // The bitmap gets no initial bits, so its content is undefined until Put is called.
    Mask(int w, int h) : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(w, h, 1, 1, nullptr)) {
        // Keeps the DC's original bitmap, which has to be selected again before this one can be
        // deleted.
        old_ = SelectObject(dc_, bitmap_);
        BITMAP info{};
        GetObject(bitmap_, sizeof info, &info);
        // Rows are padded to a whole number of 16-bit words: 300 pixels need 37.5 bytes and take
        // 38.
        stride_ = info.bmWidthBytes;
    }
    ~Mask() {
        // Order matters: GDI does not delete a bitmap while it is selected into a DC.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // The object owns its DC and bitmap, and a copy would delete both a second time.
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;
    HDC dc() const { return dc_; }
    int Stride() const { return stride_; }
    void Put(const std::vector<uint8_t>& bits) { SetBitmapBits(bitmap_, static_cast<DWORD>(bits.size()), bits.data()); }
    // `bytes` should be the stride times the height to read the whole mask.
    std::vector<uint8_t> Get(size_t bytes) const {
        std::vector<uint8_t> out(bytes);
        GetBitmapBits(bitmap_, static_cast<LONG>(out.size()), out.data());
        return out;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    int stride_ = 0;
};

TEST(SweepPatches, PatchedMaskHoldsItsBitsOrTheUnions) {
    constexpr int kW = 300, kH = 120;
    std::mt19937 rng(2027);
    Mask mask(kW, kH);
    const size_t bytes = static_cast<size_t>(mask.Stride()) * kH;
    // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1, mask 0x20.
    auto bit = [&](const std::vector<uint8_t>& b, int x, int y) {
        return (b[static_cast<size_t>(y) * mask.Stride() + x / 8] >> (7 - x % 8)) & 1;
    };
    auto set = [&](std::vector<uint8_t>& b, int x, int y) {
        b[static_cast<size_t>(y) * mask.Stride() + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    };
    for (int i = 0; i < 300; ++i) {
        // The union may reach past the mask on every side.
        std::vector<MaskRun> unionRuns = RandomMaskRuns(rng, kW + 40, kH + 20);
        for (MaskRun& r : unionRuns) {
            // Runs were drawn over 340 x 140, so this move puts them at x from -20 to 319 and y
            // from -10 to 129, past each edge of the 300 x 120 mask.
            r.y -= 10;
            r.run = render::Run{r.run.x0 - 20, r.run.x1 - 20};
        }
        const int hl = static_cast<int>(rng() % 100), ht = static_cast<int>(rng() % 50);
        // Width or height may be 0, giving an empty held part, and the right and bottom edges may
        // lie beyond the mask.
        const MaskRect held{hl, ht, hl + static_cast<int>(rng() % 260), ht + static_cast<int>(rng() % 90)};
        auto inHeld = [&](int x, int y) { return x >= held.left && x < held.right && y >= held.top && y < held.bottom; };
        // The union clipped to the mask, one entry per pixel without row padding, unlike the byte
        // buffers.
        std::vector<bool> inUnion(static_cast<size_t>(kW) * kH, false);
        for (const MaskRun& r : unionRuns)
            for (int x = std::max(r.run.x0, 0); x < std::min(r.run.x1, kW); ++x)
                if (r.y >= 0 && r.y < kH) inUnion[static_cast<size_t>(r.y) * kW + x] = true;
        // Random bits outside the held part, some of the union's inside it.
        std::vector<uint8_t> before(bytes, 0);
        // Inside the held part a bit is set only where the union has a pixel, and then half the
        // time, so that part never holds a bit foreign to the union. Outside it a third of the
        // pixels are set regardless of the union.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (inHeld(x, y) ? inUnion[static_cast<size_t>(y) * kW + x] && rng() % 2 == 0 : rng() % 3 == 0)
                    set(before, x, y);
        // Left over: the union's pixels the mask lacks, as runs.
        std::vector<MaskRun> leftOver;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!inUnion[static_cast<size_t>(y) * kW + x] || bit(before, x, y)) continue;
                // The row is compared too: a run ending at x = 5 on one row must not grow when the
                // next row's first missing pixel is at x = 5.
                if (!leftOver.empty() && leftOver.back().y == y && leftOver.back().run.x1 == x) {
                    ++leftOver.back().run.x1;
                } else {
                    leftOver.push_back(MaskRun{y, render::Run{x, x + 1}});
                }
            }
        mask.Put(before);
        // The union's runs go in unclipped, while the left-over runs lie within the mask.
        ASSERT_TRUE(render::PatchIntoMask(mask.dc(), unionRuns, leftOver, held, kW, kH));
        const std::vector<uint8_t> after = mask.Get(bytes);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Worked out from `before` and the union alone, so a pixel wrongly set or cleared
                // shows up even away from the left-over runs. The padding bits at the end of each
                // row are not compared.
                const bool want = bit(before, x, y) || inUnion[static_cast<size_t>(y) * kW + x];
                ASSERT_EQ(bit(after, x, y) != 0, want)
                    << "case " << i << ": pixel (" << x << ", " << y << "), held (" << held.left << ", " << held.top
                    << ", " << held.right << ", " << held.bottom << "), " << unionRuns.size() << " union runs, "
                    << leftOver.size() << " left over";
            }
    }
}

}  // namespace
}  // namespace render_test
