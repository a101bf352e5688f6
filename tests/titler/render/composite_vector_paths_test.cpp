// The compositors' vector paths (AVX2 where the CPU has it, and SSE2) against
// the per-pixel reference on wide rows with long runs of full groups, the
// AVX2 run routines and table groups against the SSE2 ones on arbitrary lane
// values and table entries, and the AVX2 corner-gradient group against its
// scalar entries blended by SSE2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frame_support.h"
#include "reference_compositor_support.h"
#include "render/composite.h"
#include "render/compositing/composite_vectors.h"
#include "render/compositing/row_routine.h"
#include "render/compositing/row_runs.h"
#include "vector_path_support.h"

namespace render_test {
namespace {

using render::VectorPath;

// Any value other than Avx2 prints as sse2, so a third path would need a name of its own here.
const char* PathName(VectorPath path) { return path == VectorPath::Avx2 ? "avx2" : "sse2"; }

// One drawn case, without its pixels: mask and frame bytes come from the same maker after Make
// returns. The description of a failing case is therefore not enough to rebuild it; the maker has
// to be run from its seed up to that case.
struct WideCase {
    int width, height;
    RECT rect;
    Paint paint;
    uint32_t background;
    ReferenceMask kind;
    std::string Describe() const {
        // snprintf cuts the text at 119 characters rather than overrun. The paint's description is
        // appended outside this buffer, so its length doesn't count against it.
        char text[120];
        std::snprintf(text, sizeof text, "frame %dx%d rect %s bg %06X %s ", width, height, DescribeRect(rect).c_str(),
                      background, kind == ReferenceMask::Soft ? "soft" : "cells");
        return text + DescribePaint(paint);
    }
};

// Source of all random input in these tests. Every draw advances the one generator, so adding,
// removing or reordering a draw changes all the cases after it for that seed.
class WideCaseMaker {
public:
    explicit WideCaseMaker(uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    uint32_t Color() { return static_cast<uint32_t>(Int(0, 0xFFFFFF)); }

    // Opaque stops often, so the opaque shortcuts (stores) are reached;
    // clear ones for the clear rule.
    Stop MakeStop() {
        // Four of the eight entries are 0 and one is 100, so about half the stops take the first
        // value and one in eight the last.
        static const int16_t transparencies[] = {0, 0, 0, 0, 20, 60, 99, 100};
        const uint32_t color = Color();
        return Stop{color, Color(), transparencies[Int(0, 7)]};
    }

    WideCase Make() {
        WideCase c{};
        c.width = Int(1, 260);
        c.height = Int(1, 10);
        // The rectangle starts up to 20 pixels to either side of the frame's left edge and ends up
        // to 20 to either side of its right one. On a narrow frame it can be inverted: width 5
        // with left 20 and right 5 - 20 = -15. Both the compositor and the reference have to treat
        // that alike.
        const int l = Int(-20, 20);
        const int t = Int(-3, 3);
        c.rect = RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(c.width + Int(-20, 20)),
                      static_cast<int16_t>(c.height + Int(-3, 3))};
        static const int16_t kinds[] = {1, 4, 2, 8, 16, 32, 64, 128, 3};
        const Stop start = MakeStop();
        // About one case in seven has two identical stops, colours and transparency alike; two
        // separate draws would hardly ever give such a paint.
        const Stop end = Int(0, 6) == 0 ? start : MakeStop();
        // The upper bound 8 is the last index of the nine kinds and must grow with the list.
        c.paint = MakePaint(start, end, kinds[Int(0, 8)]);
        c.background = Color();
        c.kind = Int(0, 2) == 0 ? ReferenceMask::Soft : ReferenceMask::Cells;
        return c;
    }

    // Wide filled blocks (long runs of full groups) with ragged edges and a
    // few holes that end runs at random places.
    void FillMask(TestMask& mask) {
        for (int k = Int(1, 3); k > 0; --k) {
            // A block may reach past the mask or miss it altogether: x = -40 with the least width
            // of 16 ends at -24. Fill is handed such coordinates as they are.
            const int x = Int(-40, mask.width() / 2), y = Int(-40, mask.height() / 2);
            mask.Fill(x, y, x + Int(16, mask.width() + 40), y + Int(4, mask.height() + 40));
        }
        // Holes come after the blocks, since a later block would fill them again. Each clears a
        // single mask pixel, and the -1 bounds keep it inside the mask.
        for (int k = Int(0, 12); k > 0; --k) mask.Set(Int(0, mask.width() - 1), Int(0, mask.height() - 1), false);
    }

    void FillFrame(TestFrame& frame) {
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) frame.SetPixel(x, y, static_cast<uint32_t>(rng_()));
    }

    // All 32 bits of one draw, for lane values and pixels where Int's bounded range would leave
    // out the extremes.
    uint32_t Bits() { return static_cast<uint32_t>(rng_()); }

private:
    std::mt19937 rng_;
};

TEST(CompositeVectorPaths, WideRowsMatchTheReferenceOnEveryPath) {
    for (const VectorPath path : PathsOfThisCpu()) {
        // The compositor calls below take no path argument, so the path is set through this
        // object, which has to live as long as the case loop.
        const PathScope scope(path);
        // Made anew for each path with the same seed, so case i is the same on every path and a
        // failure on one can be held against the other.
        WideCaseMaker maker(7331);
        for (int i = 0; i < 1500; ++i) {
            const WideCase c = maker.Make();
            TestMask mask = TestMask::ForFrame(c.width, c.height);
            maker.FillMask(mask);
            TestFrame fast(c.width, c.height);
            maker.FillFrame(fast);
            // Copied after the random fill and before compositing, so both results start from the
            // same pixels.
            TestFrame reference(fast);
            // The compositor gets a copy of the paint, so the reference below works from the bytes
            // as they were drawn.
            Paint paint = c.paint;
            const auto background = static_cast<int32_t>(c.background);
            if (c.kind == ReferenceMask::Soft) {
                CompositeSoftMask(fast.handle(), mask.bits(), mask.rowBytes(), &c.rect, paint.bytes, 0, &background, 0);
            } else {
                CompositeMask(fast.handle(), mask.bits(), mask.rowBytes(), &c.rect, paint.bytes, 0, &background, 0);
            }
            ReferenceComposite(reference, mask, c.rect, c.paint, 0, c.background, 0, c.kind);
            // An empty string means the frames are equal; otherwise the text tells where they
            // first differ.
            const std::string difference = FirstDifference(fast, reference);
            ASSERT_TRUE(difference.empty()) << PathName(path) << " case " << i << ": " << c.Describe() << "\n"
                                            << difference;
        }
    }
}

// Random frame bytes for `groups` groups.
std::vector<uint8_t> RandomPixels(WideCaseMaker& maker, int groups) {
    // A group is eight pixels of four bytes, hence 32 bytes. The size is a multiple of 4, so the
    // last copy below ends exactly at the end.
    std::vector<uint8_t> pixels(32 * static_cast<size_t>(groups));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const uint32_t bits = maker.Bits();
        std::memcpy(&pixels[i], &bits, 4);
    }
    return pixels;
}

std::string DescribeFixed(const render::FixedEntry& e) {
    // Four 32-bit numbers take at most 11 characters each, which with braces and separators makes
    // 52, so nothing is cut.
    char text[80];
    std::snprintf(text, sizeof text, "{%d, %d, %d, %d}", e.w0, e.wr, e.wg, e.wb);
    return text;
}

// Fixed-point entries as gradients make them (within the table's range), or
// any 32-bit values: both paths must agree on every one.
render::FixedEntry RandomFixed(WideCaseMaker& maker, bool anyValue, bool step) {
    // With anyValue the limit is ignored. Otherwise a start value lies in 0..limit and a step in
    // -limit/256..limit/256, so a limit of 25600 gives steps of -100 to 100.
    auto value = [&](int32_t limit) {
        if (anyValue) return static_cast<int32_t>(maker.Bits());
        return step ? maker.Int(-limit / 256, limit / 256) : maker.Int(0, limit);
    };
    // The multiplication binds before the shift: 65025 << kFixedChannelShift, which fits 32 signed
    // bits only up to a shift of 15. The braces fix the order of the four draws.
    return render::FixedEntry{value(255 << render::kFixedW0Shift), value(255 * 255 << render::kFixedChannelShift),
                              value(255 * 255 << render::kFixedChannelShift),
                              value(255 * 255 << render::kFixedChannelShift)};
}

// Runs the same ramp over the same pixels on both paths and compares the whole buffers. Even
// trials use values in a gradient's range, odd ones any 32-bit values.
template <render::AlphaRule rule>
void CompareRampRuns(WideCaseMaker& maker, int trial) {
    const bool anyValue = trial % 2 == 1;
    const render::FixedEntry left = RandomFixed(maker, anyValue, false);
    const render::FixedEntry step = RandomFixed(maker, anyValue, true);
    const int first = maker.Int(0, 2000);
    const int groups = maker.Int(1, 5);
    // Drawn independently of the entries, so stores are also compared for ramps that are not
    // opaque.
    const auto use = maker.Int(0, 1) == 0 ? render::RampUse::Blend : render::RampUse::Store;
    const std::vector<uint8_t> start = RandomPixels(maker, groups);
    std::vector<uint8_t> sse2 = start;
    std::vector<uint8_t> avx2 = start;
    // One cursor for each path, so neither run starts from a state the other left behind.
    render::FullRampCursor sse2Ramp(left, step);
    render::FullRampCursor avx2Ramp(left, step);
    render::RampRun<rule>(sse2.data(), first, groups, sse2Ramp, use, VectorPath::Sse2);
    render::RampRun<rule>(avx2.data(), first, groups, avx2Ramp, use, VectorPath::Avx2);
    ASSERT_EQ(sse2, avx2) << "trial " << trial << " left " << DescribeFixed(left) << " step " << DescribeFixed(step)
                          << " first " << first << " groups " << groups
                          << (use == render::RampUse::Store ? " store" : " blend")
                          << (rule == render::AlphaRule::Clear ? " clear" : " accumulate");
}

TEST(CompositeVectorPaths, Avx2RampRunsMatchTheSse2CursorOnAnyValues) {
    // The path is passed explicitly below, so without this check AVX2 instructions would run on a
    // CPU that lacks them.
    if (!render::VectorPathAvailable(VectorPath::Avx2)) GTEST_SKIP() << "this CPU has no AVX2";
    WideCaseMaker maker(4242);
    for (int trial = 0; trial < 4000; ++trial) {
        // An ASSERT inside the helper only returns from the helper; this wrapper is what ends the
        // test at the first failing trial. The two rules draw fresh data in turn, so they don't
        // see the same input within a trial.
        ASSERT_NO_FATAL_FAILURE(CompareRampRuns<render::AlphaRule::Accumulate>(maker, trial));
        ASSERT_NO_FATAL_FAILURE(CompareRampRuns<render::AlphaRule::Clear>(maker, trial));
    }
}

template <render::AlphaRule rule>
void CompareEntryRuns(WideCaseMaker& maker, int trial) {
    // Any lanes, or an entry as tables make them (one w0 up to the
    // identity's 256 and a little past it, no alpha addend), which the AVX2
    // run blends with its alpha unflipped.
    render::LaneEntry entry{};
    const bool tableLike = trial % 2 == 1;
    const auto w0 = static_cast<uint16_t>(maker.Int(0, 259));
    for (int lane = 0; lane < 4; ++lane) {
        entry.mul[lane] = tableLike ? w0 : static_cast<uint16_t>(maker.Bits());
        entry.add[lane] = static_cast<uint16_t>(maker.Bits());
    }
    // Must follow the loop, which has put random bits in all four addends. A table-like entry with
    // w0 = 256 ends up as mul 256,256,256,256 and add r,g,b,0.
    if (tableLike) entry.add[3] = 0;
    const int groups = maker.Int(1, 6);
    const std::vector<uint8_t> start = RandomPixels(maker, groups);
    std::vector<uint8_t> sse2 = start;
    std::vector<uint8_t> avx2 = start;
    render::BlendRunWithEntry<rule>(sse2.data(), groups, entry, VectorPath::Sse2);
    render::BlendRunWithEntry<rule>(avx2.data(), groups, entry, VectorPath::Avx2);
    ASSERT_EQ(sse2, avx2) << "trial " << trial << " mul " << entry.mul[0] << "," << entry.mul[1] << ","
                          << entry.mul[2] << "," << entry.mul[3] << " add " << entry.add[0] << "," << entry.add[1]
                          << "," << entry.add[2] << "," << entry.add[3] << " groups " << groups
                          << (rule == render::AlphaRule::Clear ? " clear" : " accumulate");
}

TEST(CompositeVectorPaths, Avx2EntryRunsMatchTheSse2GroupsOnAnyValues) {
    if (!render::VectorPathAvailable(VectorPath::Avx2)) GTEST_SKIP() << "this CPU has no AVX2";
    WideCaseMaker maker(999);
    for (int trial = 0; trial < 4000; ++trial) {
        ASSERT_NO_FATAL_FAILURE(CompareEntryRuns<render::AlphaRule::Accumulate>(maker, trial));
        ASSERT_NO_FATAL_FAILURE(CompareEntryRuns<render::AlphaRule::Clear>(maker, trial));
    }
}

// Blends one group through a table of random lanes, SSE2 against AVX2, and also checks that pixels
// beyond a partial group's end keep their bytes.
template <render::AlphaRule rule>
void CompareTableGroups(WideCaseMaker& maker, int trial) {
    // Any lane values: the two paths must give the same bytes whatever the
    // table holds.
    render::LaneTable lanes{};
    for (render::LaneEntry& e : lanes) {
        for (int lane = 0; lane < 4; ++lane) {
            e.mul[lane] = static_cast<uint16_t>(maker.Bits());
            e.add[lane] = static_cast<uint16_t>(maker.Bits());
        }
    }
    uint8_t counts[render::kGroupPixels];
    // The counts index the table directly, so the highest one drawn is its last entry.
    for (uint8_t& n : counts) n = static_cast<uint8_t>(maker.Int(0, render::kMaxTableEntries - 1));
    // A whole group, or the first pixels of a row's last one: the others
    // stay as they were.
    const int pixels = trial % 2 == 0 ? render::kGroupPixels : maker.Int(1, render::kGroupPixels);
    const std::vector<uint8_t> start = RandomPixels(maker, 1);
    std::vector<uint8_t> sse2 = start;
    std::vector<uint8_t> avx2 = start;
    render::BlendGroupBy<rule>(sse2.data(), [&](int p) -> const render::LaneEntry& { return lanes[counts[p]]; });
    // The SSE2 call has no pixel count and blends all eight, so the tail is put back from the
    // start bytes. With pixels = 3, bytes 12 to 31 are restored; with a whole group the range is
    // empty.
    std::copy(start.begin() + 4 * pixels, start.end(), sse2.begin() + 4 * pixels);
    render::avx2::BlendTableGroup(avx2.data(), pixels, counts, lanes.data(), render::kAlphaFlip<rule>);
    // All eight pixels are compared, not just the first ones, so a write past the partial end
    // shows up. Going pixel by pixel lets the message name the count and entry at fault.
    for (int p = 0; p < render::kGroupPixels; ++p) {
        const render::LaneEntry& e = lanes[counts[p]];
        ASSERT_EQ(std::memcmp(&sse2[4 * p], &avx2[4 * p], 4), 0)
            << "trial " << trial << (rule == render::AlphaRule::Clear ? " clear" : " accumulate") << " pixel " << p
            << " of " << pixels
            << " count " << int{counts[p]} << " mul " << e.mul[0] << "," << e.mul[1] << "," << e.mul[2] << ","
            << e.mul[3] << " add " << e.add[0] << "," << e.add[1] << "," << e.add[2] << "," << e.add[3];
    }
}

TEST(CompositeVectorPaths, Avx2TableGroupsMatchTheSse2Groups) {
    if (!render::VectorPathAvailable(VectorPath::Avx2)) GTEST_SKIP() << "this CPU has no AVX2";
    WideCaseMaker maker(2718);
    for (int trial = 0; trial < 4000; ++trial) {
        ASSERT_NO_FATAL_FAILURE(CompareTableGroups<render::AlphaRule::Accumulate>(maker, trial));
        ASSERT_NO_FATAL_FAILURE(CompareTableGroups<render::AlphaRule::Clear>(maker, trial));
    }
}

// Corner-gradient tables of any values that the per-pixel sums do not
// overflow, for pixels up to 4096.
render::FixedTable RandomInterpolationTable(WideCaseMaker& maker, bool step) {
    render::FixedTable table{};
    // Starts reach 2^30 and steps 2^30 / 4096 = 262144. At the highest pixel used, 4000 + 7, the
    // sum is at most 1073741824 + 4007 * 262144 = 2124152832, just below the 32-bit signed limit
    // of 2147483647. Raising either limit or the pixel range needs this sum worked out again.
    const int32_t limit = step ? (1 << 30) / 4096 : (1 << 30);
    for (render::FixedEntry& e : table) {
        e = render::FixedEntry{maker.Int(-limit, limit), maker.Int(-limit, limit), maker.Int(-limit, limit),
                               maker.Int(-limit, limit)};
    }
    return table;
}

// The scalar side makes eight entries from the tables and blends them with SSE2; the AVX2 side
// takes the two tables and does both steps in one call. A difference can thus come from the
// interpolation or from the blend.
template <render::AlphaRule rule>
void CompareInterpolatedGroups(WideCaseMaker& maker, int trial) {
    const render::FixedTable left = RandomInterpolationTable(maker, false);
    const render::FixedTable step = RandomInterpolationTable(maker, true);
    uint8_t counts[render::kGroupPixels];
    // About a quarter of the pixels get count 0, far more than an even draw would give, so groups
    // often mix it with other counts.
    for (uint8_t& n : counts) n = static_cast<uint8_t>(maker.Int(0, 3) == 0 ? 0 : maker.Int(1, render::kSoftFullCount));
    // A multiple of eight, as groups start at, and at most 4000, which the limits of the random
    // tables rely on.
    const int first = 8 * maker.Int(0, 500);
    const int pixels = trial % 2 == 0 ? render::kGroupPixels : maker.Int(1, render::kGroupPixels);
    const std::vector<uint8_t> start = RandomPixels(maker, 1);
    std::vector<uint8_t> scalar = start;
    std::vector<uint8_t> vector = start;
    // Aligned SSE2 loads need addresses that are multiples of 16.
    alignas(16) render::LaneEntry entries[render::kGroupPixels];
    render::InterpolatedWeights{&left, &step}.Fill(counts, first, entries);
    render::BlendGroup<rule>(scalar.data(), entries);
    // As with the table groups, the blend covers all eight pixels, so those past the partial end
    // are put back before comparing.
    std::copy(start.begin() + 4 * pixels, start.end(), scalar.begin() + 4 * pixels);
    render::avx2::BlendInterpolatedGroup(vector.data(), pixels, counts, first, left.data(), step.data(),
                                         render::kAlphaFlip<rule>);
    for (int p = 0; p < render::kGroupPixels; ++p) {
        ASSERT_EQ(std::memcmp(&scalar[4 * p], &vector[4 * p], 4), 0)
            << "trial " << trial << (rule == render::AlphaRule::Clear ? " clear" : " accumulate") << " pixel " << p
            << " of " << pixels
            << " count " << int{counts[p]} << " x " << first + p << " left " << DescribeFixed(left[counts[p]])
            << " step " << DescribeFixed(step[counts[p]]);
    }
}

TEST(CompositeVectorPaths, Avx2CornerGroupsMatchTheScalarEntriesBlended) {
    if (!render::VectorPathAvailable(VectorPath::Avx2)) GTEST_SKIP() << "this CPU has no AVX2";
    WideCaseMaker maker(31337);
    for (int trial = 0; trial < 4000; ++trial) {
        ASSERT_NO_FATAL_FAILURE(CompareInterpolatedGroups<render::AlphaRule::Accumulate>(maker, trial));
        ASSERT_NO_FATAL_FAILURE(CompareInterpolatedGroups<render::AlphaRule::Clear>(maker, trial));
    }
}

}  // namespace
}  // namespace render_test
