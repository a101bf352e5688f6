// Extreme titles against an ordinary one: each title that once drew too
// slowly (glyphs tens of thousands of pixels across, a wide-pen frame with
// thousands of shadow copies; tests/fuzz/regressions/slow-*.vnt) is drawn
// by XGETVIDEO into a 320 x 240 frame, and again into a 1920 x 1080 one,
// right after the example text title drawn into a frame of the same size,
// in the same iteration, and the ratio of their times is the counter: an
// extreme title should cost a small multiple of an ordinary one, since both
// can touch only the frame's pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/frames.h"
#include "plugin/import_exports.h"

namespace {

// The frame sizes each title is drawn at: the titles' own and full HD.
struct FrameSize {
    const char* name;
    int16_t width, height;
};
constexpr FrameSize kFrameSizes[] = {{"", 320, 240}, {"1080p/", 1920, 1080}};

struct TitleInFrame {
    TitleInFrame(const std::filesystem::path& path, FrameSize size)
        : bounds{0, 0, size.width, size.height}, ref(NewFileRef(path.c_str())) {
        if (NewFrame(&frame, &bounds) != 0) frame = 0;
    }
    ~TitleInFrame() {
        if (frame != 0) DisposeFrame(frame);
        if (ref != 0) ReleaseFileRef(ref);
    }
    bool Draw() const { return XGETVIDEO(0, ref, frame, &bounds, 0, 0) == kVideoDone; }
    RECT bounds;
    FileRef ref;
    FrameId frame = 0;
};

void BM_ExtremeAgainstOrdinary(benchmark::State& state, const std::filesystem::path& extremePath, FrameSize size) {
    const TitleInFrame ordinary(std::filesystem::path(VT_SOURCE_DIR) / "examples/text.vnt", size);
    const TitleInFrame extreme(extremePath, size);
    using Clock = std::chrono::steady_clock;
    Clock::duration ordinaryTime{}, extremeTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool first = ordinary.Draw();
        const Clock::time_point between = Clock::now();
        const bool second = extreme.Draw();
        const Clock::time_point end = Clock::now();
        if (!first || !second) {
            state.SkipWithError("XGETVIDEO failed");
            break;
        }
        ordinaryTime += between - start;
        extremeTime += end - between;
        state.SetIterationTime(std::chrono::duration<double>(end - between).count());
    }
    if (ordinaryTime.count() > 0 && state.iterations() > 0) {
        state.counters["ordinary_ms"] =
            std::chrono::duration<double, std::milli>(ordinaryTime).count() / static_cast<double>(state.iterations());
        state.counters["ratio"] =
            std::chrono::duration<double>(extremeTime) / std::chrono::duration<double>(ordinaryTime);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = std::filesystem::path(VT_SOURCE_DIR) / "tests/fuzz/regressions";
    std::vector<std::filesystem::path> extremes;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("slow-", 0) == 0) extremes.push_back(entry.path());
    std::sort(extremes.begin(), extremes.end());
    for (const FrameSize& size : kFrameSizes)
        for (const auto& path : extremes)
            benchmark::RegisterBenchmark(("Extreme/" + std::string(size.name) + path.stem().string()).c_str(),
                                         BM_ExtremeAgainstOrdinary, path, size)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
