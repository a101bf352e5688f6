// vantello-render's output of a 1080p frame of the example titles: the raw
// path (the frame copied out of the host frame and written with one call)
// against PNG on one core at the default level 1 and at level 6 with the
// adaptive filters (the old way), and a PNG sequence through the encoding
// queue on several cores, written in order. Every output goes to /dev/null.
// Prints ms per frame and each PNG path's ratio to the raw path of the same run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "encode_queue.h"
#include "frame_output.h"
#include "host/files.h"
#include "host/frames.h"
#include "plugin/import_exports.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// BM_PngSequence queues this many frames per iteration and RatioReporter divides by the same
// constant, so both must keep using it.
constexpr int kSequenceFrames = 32;
// A title's index here is its benchmark argument, so it is also the number in the run's name
// ("Raw/2/real_time" is text.vnt) and its row in the final table.
const char* const kTitles[] = {"shapes.vnt", "lower-third.vnt", "text.vnt"};

// One rendered frame of an example title, kept for the whole run.
struct RenderedFrame {
    FrameId frame = 0;
    AlphaUse alpha = AlphaUse::kOpaque;
    bool drawn = false;
};

// Renders a title on the first request only; try_emplace reports whether the entry is new. A
// failed attempt is kept too, with drawn false, and isn't tried again. References stay valid as
// other titles are added, because std::map doesn't move its elements. The benchmarks call this
// before their timed loops, so rendering isn't measured.
const RenderedFrame& FrameOf(int title) {
    static std::map<int, RenderedFrame> frames;
    auto [it, fresh] = frames.try_emplace(title);
    if (fresh) {
        const std::string path = std::string(VT_SOURCE_DIR) + "/examples/" + kTitles[title];
        const FileRef ref = NewFileRef(path.c_str());
        const RECT output{0, 0, kWidth, kHeight};
        // The && chain fixes the order: XGETVIDEO runs only once the file reference exists and
        // NewFrame has filled in the frame id.
        it->second.drawn = ref != 0 && NewFrame(&it->second.frame, &output) == 0 &&
                           XGETVIDEO(0, ref, it->second.frame, &output, 0, 0) == 0;
        if (it->second.drawn && FrameCarriesAlpha(it->second.frame)) it->second.alpha = AlphaUse::kStraightAlpha;
    }
    return it->second;
}

FILE* Sink() {
    static FILE* sink = std::fopen("/dev/null", "wb");
    return sink;
}

void BM_Raw(benchmark::State& state) {
    const RenderedFrame& f = FrameOf(static_cast<int>(state.range(0)));
    if (!f.drawn) return state.SkipWithError("XGETVIDEO failed");
    FramePixels pixels;
    for (auto _ : state) {
        CopyFramePixels(*GetFrameBuffer(f.frame), &pixels);
        WriteWhole(Sink(), pixels.bytes.data(), pixels.bytes.size());
    }
}

void BM_PngOneCore(benchmark::State& state) {
    const RenderedFrame& f = FrameOf(static_cast<int>(state.range(0)));
    if (!f.drawn) return state.SkipWithError("XGETVIDEO failed");
    const int level = static_cast<int>(state.range(1));
    FramePixels pixels;
    std::vector<uint8_t> png;
    std::string error;
    for (auto _ : state) {
        // The copy is timed here as in BM_Raw, so the ratio compares whole paths and not just the
        // encoding.
        CopyFramePixels(*GetFrameBuffer(f.frame), &pixels);
        EncodePng(pixels, f.alpha, level, &png, &error);
        WriteWhole(Sink(), png.data(), png.size());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}

// A sequence as vantello-render writes it; the time is per frame.
void BM_PngSequence(benchmark::State& state) {
    const RenderedFrame& f = FrameOf(static_cast<int>(state.range(0)));
    if (!f.drawn) return state.SkipWithError("XGETVIDEO failed");
    for (auto _ : state) {
        // Built inside the timed loop, so each iteration also pays for setting up the queue and
        // draining it.
        EncodeQueue queue(EncodeQueue::DefaultDepth(), 1);
        for (int i = 0; i < kSequenceFrames; ++i) {
            // A fresh object for each frame, since Push takes the pixels by move.
            FramePixels pixels;
            CopyFramePixels(*GetFrameBuffer(f.frame), &pixels);
            // Making room by taking the oldest frame keeps the writes in the order of the pushes.
            if (queue.Full()) {
                const EncodedFrame done = queue.PopOldest();
                WriteWhole(Sink(), done.bytes.data(), done.bytes.size());
            }
            queue.Push(std::move(pixels), f.alpha);
        }
        // Frames still queued after the last push are written here, inside the timing.
        while (!queue.Empty()) {
            const EncodedFrame done = queue.PopOldest();
            WriteWhole(Sink(), done.bytes.data(), done.bytes.size());
        }
    }
    // One iteration is the whole sequence, so the console's time covers 32 frames; the item count
    // gives the rate in frames.
    state.SetItemsProcessed(state.iterations() * kSequenceFrames);
    state.counters["workers"] = static_cast<double>(EncodeQueue::DefaultDepth());
}

// Prints the usual console lines and also keeps each run's ms per frame by name, for the table
// main prints afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Leaves out aggregates such as means, and runs skipped before their loop began, which
            // have no iterations to average.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            // The adjusted time is per iteration in the run's own unit; dividing by the unit's
            // multiplier gives seconds, and 1e3 makes that ms.
            double ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // A 64 ms sequence is stored as 2 ms per frame.
            if (run.run_name.str().rfind("PngSequence", 0) == 0) ms /= kSequenceFrames;
            // Repetitions share a name, so the last one's time stays.
            msPerFrame[run.run_name.str()] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> msPerFrame;
};

}  // namespace

int main(int argc, char** argv) {
    for (int title = 0; title < static_cast<int>(std::size(kTitles)); ++title) {
        // UseRealTime measures wall time, which counts encoding done on other threads, and adds
        // the "/real_time" that the lookups below expect.
        benchmark::RegisterBenchmark("Raw", BM_Raw)->Arg(title)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("PngOneCore", BM_PngOneCore)
            ->Args({title, 1})->Args({title, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("PngSequence", BM_PngSequence)
            ->Arg(title)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nms per 1080p frame, and the ratio to the raw path of the same run.\n");
    std::printf("%-18s %8s %10s %6s %10s %6s %10s %6s\n", "title", "raw", "png 1", "/raw", "png 6", "/raw",
                "sequence", "/raw");
    for (int title = 0; title < static_cast<int>(std::size(kTitles)); ++title) {
        const std::string t = "/" + std::to_string(title);
        // A run that was filtered out or skipped has no entry; operator[] then yields 0, printed
        // as 0.00.
        auto ms = [&](const std::string& name) { return reporter.msPerFrame[name]; };
        const double raw = ms("Raw" + t + "/real_time");
        const double one = ms("PngOneCore" + t + "/1/real_time"), six = ms("PngOneCore" + t + "/6/real_time");
        const double sequence = ms("PngSequence" + t + "/real_time");
        // Without a raw time the ratio is 0 instead of a division by zero; with raw 2 ms, 30 ms
        // gives 15.0.
        auto ratio = [raw](double x) { return raw > 0 ? x / raw : 0.0; };
        std::printf("%-18s %8.2f %10.2f %6.1f %10.2f %6.1f %10.2f %6.1f\n", kTitles[title], raw, one, ratio(one), six,
                    ratio(six), sequence, ratio(sequence));
    }
    return 0;
}
