// CornerRowSteps gives, row after row, the left edge's values and the pixel
// step that adding the edges' row steps and dividing (right − left) by the
// width with FixedStep give, on every vector path.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "render/compositing/row_corner_steps.h"
#include "fixed_table_support.h"
#include "vector_path_support.h"

namespace render_test {
namespace {

using render::CoverageScale;
using render::FixedEntry;
using render::FixedTable;
using render::VectorPath;

// The corners' tables as the compositor builds them from colours.
FixedTable RandomColorTable(std::mt19937& rng, CoverageScale scale) {
    // Drawn as int and then cast, because the standard does not define uniform_int_distribution
    // for uint8_t.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> transparency(0, 99);
    const uint8_t color[4] = {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                              static_cast<uint8_t>(byte(rng)), 0};
    return render::FixedColorTable(scale, color, static_cast<int16_t>(transparency(rng)));
}

// The left edge runs from topLeft to bottomLeft and the right edge from topRight to bottomRight; a
// row is interpolated between the two.
struct Corners {
    FixedTable topLeft, topRight, bottomLeft, bottomRight;
};

std::string Describe(const FixedEntry& e) {
    return "(" + std::to_string(e.w0) + ", " + std::to_string(e.wr) + ", " + std::to_string(e.wg) + ", " +
           std::to_string(e.wb) + ")";
}

// Exact equality without tolerance: being off by one in a single component fails.
bool Same(const FixedEntry& a, const FixedEntry& b) {
    return a.w0 == b.w0 && a.wr == b.wr && a.wg == b.wg && a.wb == b.wb;
}

// Every row of a width × height gradient, against the literal steps.
void ExpectRowsMatch(VectorPath path, CoverageScale scale, const Corners& c, int32_t width, int32_t height) {
    // Running copies of the two edges; c keeps the original corners for the constructor and the
    // failure message.
    FixedTable left = c.topLeft;
    FixedTable right = c.topRight;
    // Dividing by height, not height - 1, leaves the last row one step short of the bottom corner:
    // from 0 to 100 over 4 rows gives 0, 25, 50, 75.
    const FixedTable leftStep = render::FixedStep(scale, left, c.bottomLeft, height);
    const FixedTable rightStep = render::FixedStep(scale, right, c.bottomRight, height);
    render::CornerRowSteps rows(scale, c.topLeft, c.topRight, leftStep, rightStep, width, path);
    for (int row = 0; row < height; ++row) {
        // A newly built CornerRowSteps already stands on row 0, so both sides advance only from
        // row 1 on.
        if (row > 0) {
            render::AddFixedStep(scale, left, leftStep);
            render::AddFixedStep(scale, right, rightStep);
            rows.NextRow();
        }
        // Divided afresh for each row, since the truncated quotient does not grow evenly: at width
        // 4, differences of 3, 6, 9, 12 and 15 give 0, 1, 2, 3 and 3.
        const FixedTable pixelStep = render::FixedStep(scale, left, right, width);
        // Runs to kMaxTableEntries whatever the scale, so entries beyond those the scale counts
        // must agree as well.
        for (int n = 0; n < render::kMaxTableEntries; ++n) {
            ASSERT_TRUE(Same(rows.left()[n], left[n]) && Same(rows.pixelStep()[n], pixelStep[n]))
                << (path == VectorPath::Avx2 ? "avx2" : "sse2")
                << (scale == CoverageScale::Soft ? " soft" : " normal") << " width " << width << " height "
                << height << " row " << row << " entry " << n << ": top left " << Describe(c.topLeft[n])
                << " top right " << Describe(c.topRight[n]) << " bottom left " << Describe(c.bottomLeft[n])
                << " bottom right " << Describe(c.bottomRight[n]) << "; left " << Describe(rows.left()[n])
                << " want " << Describe(left[n]) << ", step " << Describe(rows.pixelStep()[n]) << " want "
                << Describe(pixelStep[n]);
        }
    }
}

TEST(CornerRowSteps, MatchesDividingEveryRowOnEveryPath) {
    const int32_t widths[] = {1, 2, 3, 7, 8, 255, 1919, 1920};
    for (const VectorPath path : PathsOfThisCpu()) {
        const PathScope scope(path);
        // Seeded anew for each path, so a trial number stands for the same corners and sizes on
        // both.
        std::mt19937 rng(1919);
        std::uniform_int_distribution<int32_t> anyWidth(1, 2500);
        std::uniform_int_distribution<int32_t> anyHeight(1, 300);
        for (int trial = 0; trial < 1500; ++trial) {
            const CoverageScale scale = trial % 2 == 0 ? CoverageScale::Normal : CoverageScale::Soft;
            // The first 32 trials go through the eight listed widths four times (trial 9 takes
            // widths[1], which is 2); later ones draw from 1 to 2500.
            const int32_t width = trial < 4 * static_cast<int>(std::size(widths)) ? widths[trial % std::size(widths)]
                                                                                   : anyWidth(rng);
            const int32_t height = trial % 100 == 0 ? 1080 : anyHeight(rng);
            Corners c;
            // Three kinds of corners against two alternating scales repeat every six trials, so
            // each kind meets both scales.
            switch (trial % 3) {
                case 0:   // colours, as the compositor's corners are
                    c = {RandomColorTable(rng, scale), RandomColorTable(rng, scale), RandomColorTable(rng, scale),
                         RandomColorTable(rng, scale)};
                    break;
                case 1: {   // small differences: whole quotients, zero and sign changes are frequent
                    // Growing the limit with the width keeps quotients small at any size: 31 for
                    // width 7, 7683 for width 1920.
                    const int32_t limit = 4 * width + 3;
                    c = {RandomFixedTable(rng, scale, limit), RandomFixedTable(rng, scale, limit),
                         RandomFixedTable(rng, scale, limit), RandomFixedTable(rng, scale, limit)};
                    break;
                }
                default: {   // any values whose differences do not overflow
                    // Two values within 2^29 of zero differ by at most 2^30, which fits an int32;
                    // steps truncated towards 0 keep later rows between their corners, so the
                    // bound holds there too.
                    const int32_t limit = 1 << 29;
                    c = {RandomFixedTable(rng, scale, limit), RandomFixedTable(rng, scale, limit),
                         RandomFixedTable(rng, scale, limit), RandomFixedTable(rng, scale, limit)};
                    break;
                }
            }
            // An ASSERT inside the helper only returns from the helper; this wrapper ends the test
            // at the first mismatch and adds the trial number.
            ASSERT_NO_FATAL_FAILURE(ExpectRowsMatch(path, scale, c, width, height)) << "trial " << trial;
        }
    }
}

}  // namespace
}  // namespace render_test
