// GDI speed on a full-HD supersampling mask (7744 × 4384 pixels, 1 bit):
// span fill, clear, copy out, a large ellipse, a wide line, a huge pen
// mostly off the mask and glyphs drawn as text draws them, each reported as a
// ratio to a memset of the same mask measured in the same run.
//   build/bin/gdi_bench   (see the "ratio_to_memset" counters)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "gdi/dc_internal.h"
#include "platform/gdi.h"

namespace {

constexpr int kMaskWidth = 7744;
constexpr int kMaskHeight = 4384;

struct Mask {
    Mask() {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(kMaskWidth, kMaskHeight, 1, 1, nullptr);
        SelectObject(dc, bitmap);
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        bytes = static_cast<size_t>(info.bmWidthBytes) * kMaskHeight;
        buffer.resize(bytes);
    }
    ~Mask() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
    size_t bytes;
    std::vector<uint8_t> buffer;
};

Mask& TheMask() {
    static Mask mask;
    return mask;
}

// Seconds per memset of the mask's bytes, measured once per run: the best
// of several batches, so the reference is the steady-state speed.
double MemsetSeconds() {
    static const double seconds = [] {
        Mask& mask = TheMask();
        std::vector<uint8_t> bytes(mask.bytes);
        std::memset(bytes.data(), 1, bytes.size());   // warm: pages mapped and cached
        constexpr int kBatches = 20, kRounds = 20;
        double best = 1e30;
        for (int batch = 0; batch < kBatches; ++batch) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kRounds; ++i) {
                std::memset(bytes.data(), (batch + i) & 0xFF, bytes.size());
                benchmark::ClobberMemory();
            }
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best = std::min(best, elapsed.count() / kRounds);
        }
        return best;
    }();
    return seconds;
}

template <typename Body>
void RunAgainstMemset(benchmark::State& state, Body body) {
    const double reference = MemsetSeconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        benchmark::ClobberMemory();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed.count();
        state.SetIterationTime(elapsed.count());
    }
    state.counters["ratio_to_memset"] = (total / static_cast<double>(state.iterations())) / reference;
}

void BM_Memset(benchmark::State& state) {
    Mask& mask = TheMask();
    RunAgainstMemset(state, [&] { std::memset(mask.buffer.data(), 0, mask.bytes); });
}

void BM_FillRectFullMask(benchmark::State& state) {
    Mask& mask = TheMask();
    const RECT all{0, 0, kMaskWidth, kMaskHeight};
    HBRUSH white = GetStockObject(WHITE_BRUSH);
    RunAgainstMemset(state, [&] { FillRect(mask.dc, &all, white); });
}

void BM_FillRectUnalignedSpans(benchmark::State& state) {
    Mask& mask = TheMask();
    const RECT inner{3, 1, kMaskWidth - 5, kMaskHeight - 1};
    HBRUSH white = GetStockObject(WHITE_BRUSH);
    RunAgainstMemset(state, [&] { FillRect(mask.dc, &inner, white); });
}

void BM_ClearPatBlt(benchmark::State& state) {
    Mask& mask = TheMask();
    RunAgainstMemset(state, [&] { PatBlt(mask.dc, 0, 0, kMaskWidth, kMaskHeight, BLACKNESS); });
}

void BM_InvertRect(benchmark::State& state) {
    Mask& mask = TheMask();
    const RECT all{0, 0, kMaskWidth, kMaskHeight};
    RunAgainstMemset(state, [&] { InvertRect(mask.dc, &all); });
}

void BM_CopyOutGetBitmapBits(benchmark::State& state) {
    Mask& mask = TheMask();
    RunAgainstMemset(state, [&] {
        GetBitmapBits(mask.bitmap, static_cast<LONG>(mask.bytes), mask.buffer.data());
    });
}

void BM_EllipseNullPen(benchmark::State& state) {
    Mask& mask = TheMask();
    SelectObject(mask.dc, GetStockObject(NULL_PEN));
    SelectObject(mask.dc, GetStockObject(WHITE_BRUSH));
    RunAgainstMemset(state, [&] { Ellipse(mask.dc, 16, 16, kMaskWidth - 16, kMaskHeight - 16); });
}

void BM_EllipseInsideFramePen64(benchmark::State& state) {
    Mask& mask = TheMask();
    HPEN pen = CreatePen(PS_INSIDEFRAME, 64, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(mask.dc, pen);
    SelectObject(mask.dc, GetStockObject(NULL_BRUSH));
    RunAgainstMemset(state, [&] { Ellipse(mask.dc, 16, 16, kMaskWidth - 16, kMaskHeight - 16); });
    SelectObject(mask.dc, old);
    DeleteObject(pen);
}

void BM_WideLine64(benchmark::State& state) {
    Mask& mask = TheMask();
    HPEN pen = CreatePen(PS_INSIDEFRAME, 64, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(mask.dc, pen);
    RunAgainstMemset(state, [&] {
        MoveTo(mask.dc, 100, 100);
        LineTo(mask.dc, kMaskWidth - 100, kMaskHeight - 100);
    });
    SelectObject(mask.dc, old);
    DeleteObject(pen);
}

void BM_EllipseHugePenMostlyOffMask(benchmark::State& state) {
    // A title's shape with a pen of 20000 mask pixels reaching far outside
    // the mask on every side: only the visible part should cost.
    Mask& mask = TheMask();
    HPEN pen = CreatePen(PS_INSIDEFRAME, 20000, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(mask.dc, pen);
    SelectObject(mask.dc, GetStockObject(NULL_BRUSH));
    RunAgainstMemset(state, [&] { Ellipse(mask.dc, -30000, -20000, 30000, 25000); });
    SelectObject(mask.dc, old);
    DeleteObject(pen);
}

void BM_GlyphsOnMask(benchmark::State& state) {
    // 400 glyphs of 180 × 240 mask pixels at unaligned places, transparent,
    // the way ExtTextOut draws a line of large text on the mask.
    Mask& mask = TheMask();
    constexpr int kGlyphWidth = 180, kGlyphHeight = 240, kStride = (kGlyphWidth + 7) / 8;
    std::vector<uint8_t> glyph(static_cast<size_t>(kStride) * kGlyphHeight);
    for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<uint8_t>((i * 37) ^ (i >> 3));
    SetTextColor(mask.dc, RGB(255, 255, 255));
    RunAgainstMemset(state, [&] {
        for (int i = 0; i < 400; ++i)
            gdi::DrawMonoBits(mask.dc, 13 + (i % 40) * 190, 7 + (i / 40) * 430, glyph.data(), kStride,
                              kGlyphWidth, kGlyphHeight, gdi::GlyphBackground::Transparent);
    });
}

BENCHMARK(BM_Memset)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRectFullMask)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRectUnalignedSpans)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearPatBlt)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertRect)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOutGetBitmapBits)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseNullPen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseInsideFramePen64)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideLine64)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseHugePenMostlyOffMask)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphsOnMask)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
