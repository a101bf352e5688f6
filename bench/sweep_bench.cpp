// A solid shadow's union of copies: the oval of the reference title at
// 1920 × 1080 (a 2400 × 1440 mask figure, 72 copies one mask pixel apart
// along x and 3 in 4 along y), its union found by each UnionMethod, and the
// whole sweep against drawing the copies one by one into a full-size mask.
#include <benchmark/benchmark.h>

#include <vector>

#include "document/title_format.h"
#include "platform/gdi.h"
#include "render/render_shortcuts.h"
#include "render/shadows/shadow_runs.h"
#include "render/shadows/shadow_sweep.h"
#include "render/masks/shape_mask.h"

namespace {

constexpr int32_t kMaskW = 4 * 1920 + 64, kMaskH = 4 * 1080 + 64;
constexpr render::MaskRect kOval{4800, 2700, 7200, 4140};
constexpr int32_t kCopies = 72, kCopiesDown = 54;

// A memory DC with a monochrome bitmap selected.
class Mask {
public:
    Mask(int32_t w, int32_t h) : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(w, h, 1, 1, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Mask() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MaskSurfaceRef Surface() const { return MaskSurfaceRef{nullptr, 0, nullptr, dc_, bitmap_}; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

std::vector<render::MaskRect> Copies() {
    std::vector<render::MaskRect> copies;
    for (int32_t i = 0; i < kCopies; ++i) {
        const int32_t dx = kCopies - i, dy = kCopiesDown - i * kCopiesDown / kCopies;
        copies.push_back(render::MaskRect{kOval.left + dx, kOval.top + dy, kOval.right + dx, kOval.bottom + dy});
    }
    return copies;
}

void BM_Union(benchmark::State& state) {
    const auto method = static_cast<render::UnionMethod>(state.range(0));
    const int32_t w = kOval.right - kOval.left + 16, h = kOval.bottom - kOval.top + 16;
    const Mask scratch(w, h);
    const render::MaskRect placed{8, 8, 8 + kOval.right - kOval.left, 8 + kOval.bottom - kOval.top};
    DrawShapeMask(title::kTypeFilledOval, placed, nullptr, scratch.Surface(), POINT{0, 0}, 4, 4);
    BITMAP info{};
    GetObject(scratch.bitmap(), sizeof info, &info);
    render::FigureRuns figure;
    figure.Read(GetBitmapBitsAddress(scratch.bitmap()), info.bmWidthBytes, h);
    std::vector<render::CopyRow> rows;
    for (const render::MaskRect& c : Copies()) {
        const int32_t x = c.left - kOval.left, y = c.top - kOval.top;
        if (!rows.empty() && rows.back().top == y) {
            rows.back().left = std::min(rows.back().left, x);
        } else {
            rows.push_back(render::CopyRow{y, x, x + 1});
        }
    }
    std::reverse(rows.begin(), rows.end());
    std::vector<render::MaskRun> runs;
    for (auto _ : state) {
        runs.clear();
        render::UnionOfCopies(figure, rows, 0, kMaskH, method, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_Union)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// 0: swept with the figure drawn in the mask, 1: swept through a scratch
// bitmap, 2: the copies drawn one by one.
void BM_Shadow(benchmark::State& state) {
    const Mask mask(kMaskW, kMaskH);
    const std::vector<render::MaskRect> copies = Copies();
    const render::MaskRect clear{0, 0, kMaskW, kMaskH};
    for (auto _ : state) {
        if (state.range(0) < 2) {
            const auto site = state.range(0) == 0 ? render::SweepSite::InMask : render::SweepSite::Scratch;
            render::SweepCopies(title::kTypeFilledOval, copies, clear, mask.Surface(), POINT{0, 0}, 4, 4, site);
        } else {
            ClearMask(mask.Surface().dc, clear);
            for (const render::MaskRect& c : copies)
                DrawShapeMask(title::kTypeFilledOval, c, nullptr, mask.Surface(), POINT{0, 0}, 4, 4);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Shadow)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
