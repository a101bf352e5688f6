// The runs of a figure's bitmap rows and the union of a line of its copies:
// every UnionMethod gives the same runs as setting each copy's pixels in a
// plain bit set, on random figures (one run a row, frames of two, ragged
// rows of many, rows left empty) and random lines of copy rows, both those
// that repeat one group (as solid shadow steps do) and those that do not,
// on each vector path of this CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render/shadows/shadow_runs.h"
#include "vector_path_support.h"

namespace render_test {
namespace {

using render::CopyRow;
using render::FigureRuns;
using render::MaskRun;
using Runs = std::vector<render::Run>;
using render::Run;
using render::UnionMethod;

// A figure as one bit per pixel, rows of `bytes` bytes.
struct Bitmap {
    int32_t bytes = 0, height = 0;
    std::vector<uint8_t> bits;
    bool At(int32_t x, int32_t y) const { return (bits[static_cast<size_t>(y) * bytes + x / 8] >> (7 - x % 8)) & 1; }
    void Set(int32_t x, int32_t y) { bits[static_cast<size_t>(y) * bytes + x / 8] |= uint8_t(0x80 >> (x % 8)); }
    void Clear(int32_t x, int32_t y) { bits[static_cast<size_t>(y) * bytes + x / 8] &= uint8_t(~(0x80 >> (x % 8))); }
};

std::vector<Run> SlowRowRuns(const Bitmap& b, int32_t y) {
    Runs runs;
    for (int32_t x = 0; x < 8 * b.bytes; ++x) {
        if (!b.At(x, y)) continue;
        if (!runs.empty() && runs.back().x1 == x) {
            ++runs.back().x1;
        } else {
            runs.push_back(Run{x, x + 1});
        }
    }
    return runs;
}

std::string Describe(const std::vector<Run>& runs) {
    std::ostringstream s;
    for (const Run& r : runs) s << "[" << r.x0 << "," << r.x1 << ") ";
    return s.str();
}

TEST(ShadowRuns, RowRunsMatchThePixelsOfRandomRows) {
    std::mt19937 rng(4401);
    for (int i = 0; i < 3000; ++i) {
        Bitmap b;
        b.bytes = std::uniform_int_distribution<int>(1, 40)(rng);
        b.height = 1;
        b.bits.assign(static_cast<size_t>(b.bytes), 0);
        // Long runs of 0 and of 1 (whole words of each), or noise.
        const int kind = i % 3;
        bool on = rng() % 2 == 0;
        for (int32_t x = 0; x < 8 * b.bytes; ++x) {
            if (kind == 2 ? rng() % 2 == 0 : rng() % (kind == 0 ? 90 : 12) == 0) on = kind == 2 ? true : !on;
            if (on) b.Set(x, 0);
            if (kind == 2) on = false;
        }
        Runs runs;
        render::AppendRowRuns(b.bits.data(), b.bytes, runs);
        const Runs want = SlowRowRuns(b, 0);
        ASSERT_TRUE(runs == want) << "case " << i << ", " << b.bytes << " bytes: got " << Describe(runs) << "want "
                              << Describe(want);
    }
}

// A pixel position near a 64-byte edge (exactly on it, a pixel or a byte
// either side) or anywhere.
int32_t NearBlockEdge(std::mt19937& rng, int32_t width) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    if (Int(0, 1) == 0) return Int(0, width);
    constexpr int32_t kBlockPixels = 8 * 64;
    static const int32_t kNudges[] = {0, 1, -1, 8, -8, 7, -7};
    const int32_t at = kBlockPixels * Int(0, width / kBlockPixels) + kNudges[Int(0, 6)];
    return std::clamp(at, 0, width);
}

// Wide rows with long runs and gaps: many whole vectors of one value, ends at
// and next to 64-byte edges.
TEST(ShadowRuns, WideRowsOfLongRunsMatchTheirPixels) {
    std::mt19937 rng(6151);
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 4000; ++i) {
        Bitmap b;
        b.bytes = Int(1, 400);
        b.height = 1;
        b.bits.assign(static_cast<size_t>(b.bytes), 0);
        const int32_t width = 8 * b.bytes;
        // A few long runs (set) and holes (cleared) between random ends.
        for (int k = Int(0, 5); k > 0; --k) {
            int32_t x0 = NearBlockEdge(rng, width), x1 = NearBlockEdge(rng, width);
            if (x1 < x0) std::swap(x0, x1);
            const bool set = Int(0, 2) != 0;
            for (int32_t x = x0; x < x1; ++x) set ? b.Set(x, 0) : b.Clear(x, 0);
        }
        Runs runs;
        render::AppendRowRuns(b.bits.data(), b.bytes, runs);
        const Runs want = SlowRowRuns(b, 0);
        ASSERT_TRUE(runs == want) << "case " << i << ", " << b.bytes << " bytes: got " << Describe(runs) << "want "
                                  << Describe(want);
    }
}

Bitmap RandomFigure(std::mt19937& rng, std::string& what) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Bitmap b;
    b.bytes = 2 * Int(1, 6);
    b.height = Int(1, 40);
    b.bits.assign(static_cast<size_t>(b.bytes) * b.height, 0);
    const int width = 8 * b.bytes;
    const int kind = Int(0, 3);
    const char* names[] = {"one run a row", "frame", "ragged", "gaps"};
    what = names[kind];
    const int top = Int(0, b.height / 3), bottom = b.height - Int(0, b.height / 3);
    for (int32_t y = top; y < bottom; ++y) {
        const int x0 = Int(0, width / 2), x1 = Int(x0 + 1, width);
        if (kind == 3 && Int(0, 3) == 0) continue;
        if (kind == 2) {
            for (int32_t x = 0; x < width; ++x)
                if (Int(0, 2) == 0) b.Set(x, y);
            continue;
        }
        const int pen = kind == 1 ? Int(1, 4) : width;
        for (int32_t x = x0; x < x1; ++x)
            if (x < x0 + pen || x >= x1 - pen || y < top + pen || y >= bottom - pen) b.Set(x, y);
    }
    return b;
}

// Rows of copies stepping down one row at a time, each row's x range
// starting where the one before ended (or ending where it started), as
// solid shadow copies group; or a given group of rows repeated.
std::vector<CopyRow> RandomCopyRows(std::mt19937& rng, std::string& what) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<CopyRow> rows;
    const bool repeated = Int(0, 2) != 0;
    const int count = Int(1, 60);
    const int sign = Int(0, 1) == 0 ? 1 : -1;
    std::vector<CopyRow> group;
    int x = Int(-20, 20), y = Int(-10, 10);
    const int groupSize = Int(1, 5);
    for (int k = 0; k < (repeated ? groupSize : count); ++k) {
        const int width = Int(1, 3);
        const int left = sign > 0 ? x : x - width + 1;
        group.push_back(CopyRow{y, left, left + width});
        x += sign * width;
        y += Int(1, 2);
    }
    if (!repeated) {
        what = "unrepeated";
        return group;
    }
    const int times = Int(1, 20);
    const int dy = group.back().top - group.front().top + Int(1, 2), dx = x - group.front().left + Int(-1, 1);
    for (int t = 0; t < times; ++t)
        for (const CopyRow& g : group) rows.push_back(CopyRow{g.top + t * dy, g.left + t * dx, g.right + t * dx});
    what = "group of " + std::to_string(groupSize) + " × " + std::to_string(times);
    return rows;
}

std::vector<MaskRun> SlowUnion(const Bitmap& figure, const std::vector<CopyRow>& rows, int32_t top, int32_t bottom) {
    constexpr int32_t kLeft = -400, kWidth = 1200;
    std::vector<MaskRun> out;
    for (int32_t y = top; y < bottom; ++y) {
        std::vector<bool> on(kWidth, false);
        for (const CopyRow& c : rows) {
            const int32_t r = y - c.top;
            if (r < 0 || r >= figure.height) continue;
            for (int32_t x = 0; x < 8 * figure.bytes; ++x) {
                if (!figure.At(x, r)) continue;
                for (int32_t at = c.left; at < c.right; ++at) on[x + at - kLeft] = true;
            }
        }
        for (int32_t i = 0; i < kWidth; ++i) {
            if (!on[i]) continue;
            if (!out.empty() && out.back().y == y && out.back().run.x1 == i + kLeft) {
                ++out.back().run.x1;
            } else {
                out.push_back(MaskRun{y, Run{i + kLeft, i + kLeft + 1}});
            }
        }
    }
    return out;
}

std::string Describe(const std::vector<MaskRun>& runs) {
    std::ostringstream s;
    for (const MaskRun& r : runs) s << r.y << ":[" << r.run.x0 << "," << r.run.x1 << ") ";
    return s.str();
}

void ExpectEveryUnionMethodGivesThePixelsOfEveryCopy() {
    std::mt19937 rng(5117);
    for (int i = 0; i < 1500; ++i) {
        std::string figureKind, rowsKind;
        const Bitmap bitmap = RandomFigure(rng, figureKind);
        const std::vector<CopyRow> rows = RandomCopyRows(rng, rowsKind);
        FigureRuns figure;
        figure.Read(bitmap.bits.data(), bitmap.bytes, bitmap.height);
        // Rows clipped on either side now and then, as the mask's edges clip them.
        const int32_t top = rows.front().top - 2 + (i % 4 == 0 ? 7 : 0);
        const int32_t bottom = rows.back().top + bitmap.height + 2 - (i % 5 == 0 ? 9 : 0);
        const std::vector<MaskRun> want = SlowUnion(bitmap, rows, top, bottom);
        for (UnionMethod method : {UnionMethod::Periods, UnionMethod::Chains, UnionMethod::Merge}) {
            std::vector<MaskRun> got;
            render::UnionOfCopies(figure, rows, top, bottom, method, got);
            ASSERT_TRUE(got == want) << "case " << i << " method " << int(method) << ": " << figureKind << " "
                                 << bitmap.bytes * 8 << "x" << bitmap.height << ", copy rows " << rowsKind
                                 << " from (" << rows.front().left << ", " << rows.front().top << ")\n got  "
                                 << Describe(got) << "\n want " << Describe(want);
        }
    }
}

// The union's end runs are joined with AVX2 where the CPU has it, with
// scalar code otherwise: both ways are run.
TEST(ShadowRuns, EveryUnionMethodGivesThePixelsOfEveryCopy) {
    for (const render::VectorPath path : PathsOfThisCpu()) {
        const PathScope scope(path);
        SCOPED_TRACE(path == render::VectorPath::Avx2 ? "AVX2" : "SSE2");
        ExpectEveryUnionMethodGivesThePixelsOfEveryCopy();
    }
}

}  // namespace
}  // namespace render_test
