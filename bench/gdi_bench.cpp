// GDI speed on a full-HD supersampling mask (7744 × 4384 pixels, 1 bit):
// span fill, clear, copy out, a large ellipse, a wide line, a huge pen
// mostly off the mask, glyphs drawn as text draws them, and the reference
// title's figures one by one and as a whole frame's mask, each reported as a
// ratio to a memset of the same mask measured in the same run.
//   build/bin/gdi_bench   (see the "ratio_to_memset" counters)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The figures of the reference title's mask at 1920 × 1080 (its sizes, pens
// and corners), each drawn the way the renderer draws it: white on the mask,
// filled ones with no pen, framed ones with an inside-frame pen.
struct FigureTools {
    FigureTools(HDC dc, int penWidth) : dc(dc) {
        if (penWidth > 0) pen = CreatePen(PS_INSIDEFRAME, penWidth, RGB(255, 255, 255));
        oldPen = SelectObject(dc, penWidth > 0 ? pen : GetStockObject(NULL_PEN));
        oldBrush = SelectObject(dc, GetStockObject(penWidth > 0 ? NULL_BRUSH : WHITE_BRUSH));
    }
    ~FigureTools() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        if (pen) DeleteObject(pen);
    }
    HDC dc;
    HPEN pen = 0;
    HGDIOBJ oldPen, oldBrush;
};

std::vector<POINT> StarOnMask() {
    // A five-pointed star of 640 points in a 2888 × 2136 box.
    std::vector<POINT> points;
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i < 640; ++i) {
        const double angle = 2 * kPi * i / 640;
        const double radius = 0.55 + 0.45 * std::cos(5 * angle);
        points.push_back(POINT{static_cast<int16_t>(1444 + 1444 * radius * std::sin(angle)),
                               static_cast<int16_t>(1068 - 1068 * radius * std::cos(angle))});
    }
    return points;
}

void DrawTitleFigure(HDC dc, int figure) {
    static const std::vector<POINT> star = StarOnMask();
    static const POINT zigzag[] = {{24, 500}, {744, 16}, {1464, 500}, {2184, 16}, {2904, 500}};
    switch (figure) {
        case 0: { FigureTools t(dc, 0); Rectangle(dc, 32, 2700, 7712, 4320); break; }          // band
        case 1: { FigureTools t(dc, 0); RoundRect(dc, 752, 740, 6992, 2360, 768, 576); break; } // panel
        case 2: { FigureTools t(dc, 72); Rectangle(dc, 512, 560, 7232, 2540); break; }          // framed rect
        case 3: { FigureTools t(dc, 0); Ellipse(dc, 4832, 2720, 7232, 4160); break; }          // oval
        case 4: { FigureTools t(dc, 48); Ellipse(dc, 992, 2900, 2912, 3980); break; }          // oval frame
        case 5: {                                                                                // line
            FigureTools t(dc, 96);
            MoveTo(dc, 512, 2630);
            LineTo(dc, 7232, 2630);
            break;
        }
        case 6: { FigureTools t(dc, 0); Polygon(dc, star.data(), static_cast<int>(star.size())); break; }
        case 7: { FigureTools t(dc, 48); Polyline(dc, zigzag, 5); break; }                    // zigzag
        default: { FigureTools t(dc, 48); RoundRect(dc, 272, 200, 2672, 632, 768, 576); break; } // rounded frame
    }
}

constexpr int kTitleFigures = 9;

void BM_TitleFigure(benchmark::State& state) {
    Mask& mask = TheMask();
    const RECT all{0, 0, kMaskWidth, kMaskHeight};
    FillRect(mask.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const int figure = static_cast<int>(state.range(0));
    RunAgainstMemset(state, [&] { DrawTitleFigure(mask.dc, figure); });
}

// A whole frame's mask: made, each figure drawn after a clear of its box
// (the box from the mask's corner for the shadowed ones, as shadows clear),
// and deleted.
void BM_TitleMaskFrame(benchmark::State& state) {
    static const RECT clears[kTitleFigures] = {
        {32, 2700, 7712, 4320}, {0, 0, 7280, 2612}, {512, 560, 7232, 2540},  {0, 0, 7432, 4344},
        {992, 2900, 2912, 3980}, {0, 0, 7456, 2832}, {32, 2200, 2920, 4336}, {0, 0, 2992, 636},
        {272, 200, 2672, 632}};
    RunAgainstMemset(state, [&] {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateBitmap(kMaskWidth, kMaskHeight, 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int figure = 0; figure < kTitleFigures; ++figure) {
            FillRect(dc, &clears[figure], static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            DrawTitleFigure(dc, figure);
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    });
}

BENCHMARK(BM_TitleFigure)->DenseRange(0, kTitleFigures - 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleMaskFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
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
