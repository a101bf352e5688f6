// Compositing alone at 1920 × 1080: a mask (a filled ellipse touching the
// frame's edges, mostly full groups, or a ring inside its edge, mostly
// partial ones) composited with each kind of paint the row routines treat
// apart, next to a read-modify-write pass over the frame (the
// memory-bandwidth floor): each time ÷ the floor's is its ratio. The AVX2
// and SSE2 row routines are both run, where the CPU has AVX2.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "document/title_format.h"
#include "host/frames.h"
#include "render/composite.h"
#include "render/compositing/composite_vectors.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMaskPad = 64;

class Frame {
public:
    Frame() : bytes_(kFramePixelsOffset + static_cast<size_t>(kWidth) * kHeight * 4) {
        data_ = bytes_.data();
        title::WriteRect(data_ + kFrameBoundsOffset, RECT{0, 0, kWidth, kHeight});
        title::WriteShort(data_ + kFrameRowBytesOffset, static_cast<int16_t>(kWidth * 4));
        uint32_t* pixels = reinterpret_cast<uint32_t*>(data_ + kFramePixelsOffset);
        for (size_t i = 0; i < static_cast<size_t>(kWidth) * kHeight; ++i) pixels[i] = 0x1F402818u + (i & 0xFF);
    }
    Handle handle() { return &data_; }
    uint8_t* pixels() { return data_ + kFramePixelsOffset; }

private:
    std::vector<uint8_t> bytes_;
    uint8_t* data_;
};

// 4 × 4 mask pixels per output pixel, with the soft shadow's margin.
// A ring `ring` mask pixels wide inside the ellipse's edge (mostly partial
// groups, as an oval frame gives), or the whole ellipse when ring is 0.
class EllipseMask {
public:
    explicit EllipseMask(int ring = 0)
        : rowBytes_(((4 * kWidth + kMaskPad + 31) / 32) * 4), bits_(rowBytes_ * (4 * kHeight + kMaskPad)) {
        Paint(2.0 * kWidth, 2.0 * kHeight, true);
        if (ring > 0) Paint(2.0 * kWidth - ring, 2.0 * kHeight - ring, false);
    }
    const uint8_t* bits() const { return bits_.data(); }
    int32_t rowBytes() const { return rowBytes_; }

private:
    void Paint(double rx, double ry, bool on) {
        const double cx = 2.0 * kWidth, cy = 2.0 * kHeight;
        for (int y = 0; y < 4 * kHeight; ++y) {
            const double dy = (y + 0.5 - cy) / ry;
            if (dy * dy >= 1) continue;
            const double half = rx * std::sqrt(1 - dy * dy);
            const int left = static_cast<int>(cx - half), right = static_cast<int>(cx + half);
            for (int x = left; x < right; ++x) {
                const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
                uint8_t& byte = bits_[y * rowBytes_ + x / 8];
                byte = on ? (byte | bit) : (byte & ~bit);
            }
        }
    }

    int32_t rowBytes_;
    std::vector<uint8_t> bits_;
};

constexpr int kRingMaskPixels = 48;   // 12 output pixels

struct PaintCase {
    const char* name;
    uint32_t start, end;
    int16_t startT, endT, kind;
    bool soft;
};

const PaintCase kCases[] = {
    {"corner_opaque", 0x000000FF, 0x0000FFFF, 0, 0, 8, false},
    {"corner_translucent", 0x00FFFFFF, 0x00FFFF00, 20, 60, 128, false},
    {"uniform_opaque", 0x00202020, 0x00202020, 0, 0, 1, false},
    {"uniform_translucent", 0x0080FF80, 0x0080FF80, 40, 40, 1, false},
    {"vertical_translucent", 0x00602010, 0x00000000, 20, 60, 1, false},
    {"soft_translucent", 0x00000000, 0x00000000, 40, 40, 1, true},
};

std::vector<uint8_t> PaintBytes(const PaintCase& c) {
    std::vector<uint8_t> paint(title::kPaintSize);
    auto put = [&](int at, uint32_t color, int16_t t) {
        title::WriteLong(&paint[at], static_cast<int32_t>(color));
        title::WriteLong(&paint[at + 4], static_cast<int32_t>(color));
        title::WriteShort(&paint[at + 8], t);
    };
    put(0, c.start, c.startT);
    put(10, c.end, c.endT);
    title::WriteShort(&paint[20], c.kind);
    return paint;
}

void BM_Composite(benchmark::State& state) {
    const PaintCase& c = kCases[state.range(0)];
    const bool avx2 = state.range(1) != 0;
    if (avx2 && !render::VectorPathAvailable(render::VectorPath::Avx2)) {
        state.SkipWithError("no AVX2");
        return;
    }
    render::SetVectorPath(avx2 ? render::VectorPath::Avx2 : render::VectorPath::Sse2);
    static const EllipseMask filled;
    static const EllipseMask ring(kRingMaskPixels);
    const bool ringMask = state.range(2) != 0;
    const EllipseMask& mask = ringMask ? ring : filled;
    Frame frame;
    const RECT rect{0, 0, kWidth, kHeight};
    const int32_t background = 0x00402818;
    const std::vector<uint8_t> paint = PaintBytes(c);
    for (auto _ : state) {
        std::vector<uint8_t> copy = paint;
        if (c.soft) {
            CompositeSoftMask(frame.handle(), mask.bits(), mask.rowBytes(), &rect, copy.data(), 0, &background, 0);
        } else {
            CompositeMask(frame.handle(), mask.bits(), mask.rowBytes(), &rect, copy.data(), 0, &background, 0);
        }
        benchmark::DoNotOptimize(frame.pixels()[0]);
    }
    render::SetVectorPath(render::BestVectorPath());
    state.SetLabel(std::string(c.name) + (avx2 ? " avx2" : " sse2") + (ringMask ? " ring" : ""));
}
BENCHMARK(BM_Composite)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kCases)) - 1, 1), {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Every pixel read, changed and written once, 16 bytes at a time so that
// memory, not the instructions, bounds it.
void BM_Floor(benchmark::State& state) {
    Frame frame;
    auto* pixels = reinterpret_cast<__m128i*>(frame.pixels());
    const size_t vectors = static_cast<size_t>(kWidth) * kHeight * 4 / sizeof(__m128i);
    const __m128i one = _mm_set1_epi8(1);
    for (auto _ : state) {
        for (size_t i = 0; i < vectors; ++i) _mm_storeu_si128(pixels + i, _mm_add_epi8(_mm_loadu_si128(pixels + i), one));
        benchmark::DoNotOptimize(frame.pixels()[0]);
    }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration (the median when repeated) by name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0 && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) {
                msPerRun[run.run_name.str()] = ms;
                labels[run.run_name.str()] = run.report_label;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> msPerRun;
    std::map<std::string, std::string> labels;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto floor = reporter.msPerRun.find("BM_Floor");
    if (floor == reporter.msPerRun.end() || floor->second <= 0) return 0;
    std::printf("\n%-34s %9s %8s\n", "paint, path, mask", "ms", "/floor");
    for (const auto& [name, ms] : reporter.msPerRun) {
        if (name == "BM_Floor") continue;
        std::printf("%-34s %9.3f %8.2f\n", reporter.labels[name].c_str(), ms, ms / floor->second);
    }
    return 0;
}
