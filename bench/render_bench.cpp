// Renders a reference title (every non-text object type, gradients,
// transparency, a clear paint, a solid and a soft shadow) at 320 × 240,
// 720 × 486 and 1920 × 1080 through XGETVIDEO from a title file; the same
// scene drawn by Cairo (anti-aliased, gradients, a blurred shadow); and a
// read-modify-write pass over the frame, the memory-bandwidth floor, with the
// frames in cache and out of it. Prints ms per frame and the ratios to the
// floor and to Cairo at each size, and the cold frame paired with the
// floor's pass in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/title_format.h"
#include "host/files.h"
#include "host/frames.h"
#include "plugin/import_exports.h"

#ifdef VT_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

constexpr int kTitleW = 320;
constexpr int kTitleH = 240;

struct Size {
    int w, h;
};
const Size kSizes[] = {{320, 240}, {720, 486}, {1920, 1080}};

// ---- The scene as title records ----

struct StopValue {
    uint32_t color;
    int16_t t;
};

class Record {
public:
    Record(int16_t type, RECT bounds) : bytes_(title::kCommonSize) {
        title::WriteShort(&bytes_[title::kObjType], type);
        title::WriteLong(&bytes_[title::kObjLength], title::kCommonSize);
        title::WriteRect(&bytes_[title::kObjBounds], bounds);
        Pen(1);
    }
    Record& Pen(int16_t w) {
        title::WriteShort(&bytes_[title::kObjPenWidth], w);
        title::WriteShort(&bytes_[title::kObjPenHeight], w);
        return *this;
    }
    Record& Paint(int offset, StopValue s, StopValue e, int16_t kind) {
        auto put = [&](int at, StopValue stop) {
            title::WriteLong(&bytes_[offset + at], static_cast<int32_t>(stop.color));
            title::WriteLong(&bytes_[offset + at + 4], static_cast<int32_t>(stop.color));
            title::WriteShort(&bytes_[offset + at + 8], stop.t);
        };
        put(0, s);
        put(10, e);
        title::WriteShort(&bytes_[offset + 20], kind);
        return *this;
    }
    Record& Object(StopValue s, StopValue e, int16_t kind) { return Paint(title::kObjPaint, s, e, kind); }
    Record& Shadow(int16_t dx, int16_t dy, int16_t style, StopValue color) {
        title::WritePoint(&bytes_[title::kObjShadowOffset], POINT{dx, dy});
        title::WriteShort(&bytes_[title::kObjShadowStyle], style);
        return Paint(title::kObjShadowPaint, color, color, 1);
    }
    Record& Points(const std::vector<POINT>& points, bool smooth) {
        for (POINT p : points) {
            bytes_.push_back(static_cast<uint8_t>(p.x));
            bytes_.push_back(static_cast<uint8_t>(p.x >> 8));
            bytes_.push_back(static_cast<uint8_t>(p.y));
            bytes_.push_back(static_cast<uint8_t>(p.y >> 8));
        }
        title::WriteLong(&bytes_[title::kObjLength], static_cast<int32_t>(bytes_.size()));
        if (smooth) bytes_[title::kObjFlags] |= title::kFlagSmooth;
        return *this;
    }
    const uint8_t* data() const { return bytes_.data(); }
    int16_t type() const { return title::ReadShort(bytes_.data()); }

private:
    std::vector<uint8_t> bytes_;
};

std::vector<POINT> StarPoints() {
    std::vector<POINT> p;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 3.14159265358979 / 5 - 3.14159265358979 / 2;
        const double r = i % 2 == 0 ? 42 : 18;
        p.push_back(POINT{static_cast<int16_t>(165 + r * std::cos(a)), static_cast<int16_t>(192 + r * std::sin(a))});
    }
    p.push_back(p.front());
    return p;
}

const std::vector<POINT> kZigzag = {{20, 232}, {50, 205}, {80, 232}, {110, 205}, {140, 232}};

std::vector<Record> Scene() {
    std::vector<Record> s;
    s.push_back(Record(5, RECT{0, 150, 320, 240}).Object({0x00602010, 20}, {0x00000000, 60}, 1));
    s.push_back(Record(7, RECT{30, 40, 290, 130})
                    .Object({0x000000FF, 0}, {0x0000FFFF, 0}, 8)
                    .Shadow(6, 6, 2, {0x00000000, 40}));
    s.push_back(Record(4, RECT{20, 30, 300, 140}).Pen(3).Object({0x00FFFFFF, 0}, {0x00FFFF00, 0}, 128));
    s.push_back(Record(9, RECT{200, 150, 300, 230})
                    .Object({0x0000C000, 50}, {0x00C0C0FF, 0}, 4)
                    .Shadow(3, 3, 1, {0x00202020, 0}));
    s.push_back(Record(8, RECT{40, 160, 120, 220}).Pen(2).Object({0x00FFFFFF, 0}, {0x00FFFFFF, 0}, 1));
    s.push_back(Record(3, RECT{20, 145, 300, 145}).Pen(4).Object({0x00E0E0E0, 0}, {0x00E0E0E0, 0}, 1).Shadow(
        2, 2, 0, {0x00000000, 30}));
    s.push_back(Record(11, RECT{123, 150, 207, 234}).Points(StarPoints(), true).Object({0x0000D0FF, 0}, {0x0000D0FF, 0}, 1));
    s.push_back(Record(10, RECT{20, 205, 140, 232}).Pen(2).Points(kZigzag, false).Object({0x00FF8080, 0}, {0x00FF8080, 0}, 1));
    s.push_back(Record(5, RECT{250, 10, 310, 30}).Object({0x00FFFFFF, 100}, {0x00FFFFFF, 100}, 1));
    s.push_back(Record(6, RECT{10, 10, 110, 34}).Pen(2).Object({0x0080FF80, 10}, {0x0080FF80, 10}, 1));
    return s;
}

class FrameBuffer {
public:
    FrameBuffer(int w, int h) : pixels_(static_cast<size_t>(w) * h) {}
    uint32_t* pixels() { return pixels_.data(); }
    size_t count() const { return pixels_.size(); }

private:
    std::vector<uint32_t> pixels_;
};

constexpr int32_t kBackground = 0x00402818;

// ---- The same scene as a title file, through XGETVIDEO ----

// Opaque: the background colour in every pixel. Keyed: the title's default,
// a transparent background, filled and then given alpha 0 for keying.
enum class Background { Opaque, Keyed };

std::string WriteSceneFile(const std::vector<Record>& scene, Background background) {
    std::vector<uint8_t> file(title::kHeaderSize);
    for (const Record& r : scene) {
        const int32_t length = title::ReadLong(r.data() + title::kObjLength);
        file.insert(file.end(), r.data(), r.data() + length);
    }
    uint8_t* h = file.data();
    title::WriteLong(h + title::kHdrTag, title::kTitleTag);
    title::WriteLong(h + title::kHdrTotalSize, static_cast<int32_t>(file.size()));
    title::WriteShort(h + title::kHdrObjectCount, static_cast<int16_t>(scene.size()));
    title::WriteRect(h + title::kHdrFrame, RECT{0, 0, kTitleW, kTitleH});
    title::WriteLong(h + title::kHdrBackground, kBackground);
    title::WriteLong(h + title::kHdrSafeBackground, kBackground);
    title::WriteShort(h + title::kHdrVersion, title::kFormatVersion);
    h[title::kHdrTransparent] = background == Background::Keyed ? 1 : 0;
    // One file per process: runs side by side must not rewrite each other's.
    const std::string path = "/tmp/render_bench_scene_" + std::to_string(getpid()) + ".vnt";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    return path;
}

// Where the frames written to live between passes. Hot: one frame, written
// every pass, stays in the processor's caches. Cold: a ring of frames larger
// than any cache, so every pass meets its frame in memory, as a video
// pipeline's fresh frames are.
enum class Frames { Hot, Cold };
constexpr size_t kColdRingBytes = size_t{96} << 20;

size_t RingLength(Frames frames, int w, int h) {
    if (frames == Frames::Hot) return 1;
    return std::max<size_t>(2, kColdRingBytes / (static_cast<size_t>(w) * h * 4) + 1);
}

// The reference title opened from its file, with a ring of host frames to
// draw it into, each drawn once already.
class TitleFrames {
public:
    TitleFrames(Frames frames, Background background, int w, int h)
        : path_(WriteSceneFile(Scene(), background)), ref_(NewFileRef(path_.c_str())),
          output_{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)}, ring_(RingLength(frames, w, h), 0) {
        ready_ = ref_ != 0;
        for (FrameId& frame : ring_) ready_ = ready_ && NewFrame(&frame, &output_) == 0;
        // A new frame's pages are mapped at first touch. A pipeline's frames
        // are touched once and reused, and the floor's ring is filled before
        // it is timed, so every frame is drawn once first: page faults are
        // not timed.
        for (FrameId frame : ring_) ready_ = ready_ && Draw(frame);
    }
    ~TitleFrames() {
        for (FrameId frame : ring_)
            if (frame != 0) DisposeFrame(frame);
        if (ref_ != 0) ReleaseFileRef(ref_);
        std::remove(path_.c_str());
    }
    TitleFrames(const TitleFrames&) = delete;
    TitleFrames& operator=(const TitleFrames&) = delete;

    bool ready() const { return ready_; }
    FrameId Next() {
        const FrameId frame = ring_[next_];
        next_ = (next_ + 1) % ring_.size();
        return frame;
    }
    bool Draw(FrameId frame) {
        const bool done = XGETVIDEO(0, ref_, frame, &output_, 0, 0) == kVideoDone;
        benchmark::DoNotOptimize(**GetFrameBuffer(frame));
        return done;
    }

private:
    std::string path_;
    FileRef ref_;
    RECT output_;
    std::vector<FrameId> ring_;
    size_t next_ = 0;
    bool ready_ = false;
};

void BM_XGetVideo(benchmark::State& state, Frames frames, Background background) {
    TitleFrames title(frames, background, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!title.ready()) {
            state.SkipWithError("no title file, frame or first frame drawn");
            break;
        }
        if (!title.Draw(title.Next())) {
            state.SkipWithError("XGETVIDEO failed");
            break;
        }
    }
}

// ---- The bandwidth floor: one read-modify-write pass over the frame ----

void ReadModifyWrite(uint32_t* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    // 64 bytes a step, so the pass is bound by memory rather than by
    // instruction fetch (a scalar loop's speed depended on where it fell in
    // the binary).
    const __m128i flip = _mm_set1_epi32(0x00FFFFFF), one = _mm_set1_epi32(1);
    for (; i + 16 <= n; i += 16) {
        __m128i* at = reinterpret_cast<__m128i*>(p + i);
        for (int k = 0; k < 4; ++k)
            _mm_storeu_si128(at + k, _mm_add_epi32(_mm_xor_si128(_mm_loadu_si128(at + k), flip), one));
    }
#endif
    for (; i < n; ++i) p[i] = (p[i] ^ 0x00FFFFFFu) + 1;
}

void BM_Floor(benchmark::State& state, Frames frames) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<FrameBuffer> ring;
    for (size_t k = 0; k < RingLength(frames, w, h); ++k) {
        ring.emplace_back(w, h);
        std::fill(ring.back().pixels(), ring.back().pixels() + ring.back().count(), 0x1F102030u);
    }
    size_t next = 0;
    for (auto _ : state) {
        FrameBuffer& frame = ring[next];
        next = (next + 1) % ring.size();
        ReadModifyWrite(frame.pixels(), frame.count());
        benchmark::ClobberMemory();
    }
}

// Cold, paired: each iteration makes the floor's pass over one frame of the
// ring and then draws the title into the next, timing each. Both meet memory
// in the same minute, so their ratio does not follow the machine's memory
// speed of the moment as the ratio of two separate runs does. The reported
// time is XGETVIDEO's; the floor's time and the ratio are counters.
void BM_PairedCold(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TitleFrames title(Frames::Cold, Background::Opaque, w, h);
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{}, titleTime{};
    for (auto _ : state) {
        if (!title.ready()) {
            state.SkipWithError("no title file, frame or first frame drawn");
            break;
        }
        uint8_t* record = *GetFrameBuffer(title.Next());
        const FrameId drawn = title.Next();
        const Clock::time_point start = Clock::now();
        ReadModifyWrite(reinterpret_cast<uint32_t*>(record + kFramePixelsOffset),
                        static_cast<size_t>(FrameRowBytes(record) / 4) * h);
        benchmark::ClobberMemory();
        const Clock::time_point between = Clock::now();
        const bool done = title.Draw(drawn);
        const Clock::time_point end = Clock::now();
        if (!done) {
            state.SkipWithError("XGETVIDEO failed");
            break;
        }
        floorTime += between - start;
        titleTime += end - between;
        state.SetIterationTime(std::chrono::duration<double>(end - between).count());
    }
    if (floorTime.count() > 0 && state.iterations() > 0) {
        const double floorMs = std::chrono::duration<double, std::milli>(floorTime).count() / state.iterations();
        state.counters["floor_ms"] = floorMs;
        state.counters["ratio"] = std::chrono::duration<double>(titleTime) / std::chrono::duration<double>(floorTime);
    }
}

#ifdef VT_HAVE_CAIRO
// ---- Cairo: the same shapes, anti-aliased, with gradients and shadows ----

struct CairoScene {
    double sx, sy;
};

void SetRgba(cairo_t* cr, uint32_t c, int t) {
    cairo_set_source_rgba(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                          (100 - t) / 100.0);
}

void AddStop(cairo_pattern_t* p, double at, uint32_t c, int t) {
    cairo_pattern_add_color_stop_rgba(p, at, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                      (100 - t) / 100.0);
}

void RoundRectPath(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, (y0 + y1) / 2);
    cairo_scale(cr, (x1 - x0) / 2, (y1 - y0) / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Three box-blur passes each way over an A8 surface: a Gaussian-like blur.
// Columns are summed a row at a time with one running sum per column, so
// the vertical pass walks memory in order like the horizontal one.
void BoxBlur(cairo_surface_t* s, int radius) {
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto row = [&](uint8_t* base, int y) { return base + static_cast<size_t>(std::clamp(y, 0, h - 1)) * stride; };
    std::vector<uint8_t> line(static_cast<size_t>(w));
    std::vector<uint8_t> source(static_cast<size_t>(stride) * h);
    std::vector<int> sums(static_cast<size_t>(w));
    const int span = 2 * radius + 1;
    // sum / span as a multiply and shift, far cheaper than dividing: exact
    // for sums below 2^13 (255 × spans up to 25, radius 12 at 1080p) with 20
    // fraction bits, whose products fit 32 bits.
    const uint32_t reciprocal = ((1u << 20) + static_cast<uint32_t>(span) - 1) / static_cast<uint32_t>(span);
    auto average = [&](int sum) { return static_cast<uint8_t>((static_cast<uint32_t>(sum) * reciprocal) >> 20); };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* r = d + static_cast<size_t>(y) * stride;
            auto at = [&](int x) { return r[std::clamp(x, 0, w - 1)]; };
            int sum = 0;
            for (int x = -radius; x <= radius; ++x) sum += at(x);
            // Clamped reads only near the ends, plain ones between.
            const int inner0 = std::min(radius, w), inner1 = std::max(inner0, w - radius - 1);
            int x = 0;
            for (; x < inner0; ++x) {
                line[x] = average(sum);
                sum += at(x + radius + 1) - at(x - radius);
            }
            for (; x < inner1; ++x) {
                line[x] = average(sum);
                sum += r[x + radius + 1] - r[x - radius];
            }
            for (; x < w; ++x) {
                line[x] = average(sum);
                sum += at(x + radius + 1) - at(x - radius);
            }
            std::memcpy(r, line.data(), static_cast<size_t>(w));
        }
        std::memcpy(source.data(), d, source.size());
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = -radius; y <= radius; ++y) {
            const uint8_t* r = row(source.data(), y);
            for (int x = 0; x < w; ++x) sums[x] += r[x];
        }
        for (int y = 0; y < h; ++y) {
            uint8_t* out = d + static_cast<size_t>(y) * stride;
            const uint8_t* entering = row(source.data(), y + radius + 1);
            const uint8_t* leaving = row(source.data(), y - radius);
            int* sum = sums.data();
            for (int x = 0; x < w; ++x) {
                out[x] = average(sum[x]);
                sum[x] += entering[x] - leaving[x];
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

void DrawCairo(cairo_t* cr, double sx, double sy) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    SetRgba(cr, static_cast<uint32_t>(kBackground), 0);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_scale(cr, sx, sy);

    // Lower band: vertical gradient with transparency.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 150, 0, 240);
    AddStop(g, 0, 0x00602010, 20);
    AddStop(g, 1, 0x00000000, 60);
    cairo_rectangle(cr, 0, 150, 320, 90);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // Soft shadow of the rounded panel: drawn into an A8 surface, blurred, masked.
    {
        const double pad = 8;
        const int mw = static_cast<int>((260 + 2 * pad) * sx), mh = static_cast<int>((90 + 2 * pad) * sy);
        cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
        cairo_t* mc = cairo_create(m);
        cairo_scale(mc, sx, sy);
        RoundRectPath(mc, pad, pad, pad + 260, pad + 90, 16);
        cairo_fill(mc);
        cairo_destroy(mc);
        BoxBlur(m, std::max(1, static_cast<int>(2 * sx)));
        cairo_restore(cr);
        SetRgba(cr, 0, 40);
        cairo_mask_surface(cr, m, (30 + 6 - pad) * sx, (40 + 6 - pad) * sy);
        cairo_save(cr);
        cairo_scale(cr, sx, sy);
        cairo_surface_destroy(m);
    }
    g = cairo_pattern_create_linear(30, 0, 290, 0);
    AddStop(g, 0, 0x000000FF, 0);
    AddStop(g, 1, 0x0000FFFF, 0);
    RoundRectPath(cr, 30, 40, 290, 130, 16);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // Framed rectangle with a corner gradient.
    g = cairo_pattern_create_linear(20, 30, 300, 140);
    AddStop(g, 0, 0x00FFFFFF, 0);
    AddStop(g, 1, 0x00FFFF00, 0);
    cairo_rectangle(cr, 21.5, 31.5, 277, 107);
    cairo_set_line_width(cr, 3);
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);

    // Solid shadow of the oval: the shape swept over the offset.
    SetRgba(cr, 0x00202020, 0);
    for (int i = 3; i >= 1; --i) {
        EllipsePath(cr, 200 + i, 150 + i, 300 + i, 230 + i);
        cairo_fill(cr);
    }
    g = cairo_pattern_create_linear(0, 230, 0, 150);
    AddStop(g, 0, 0x0000C000, 50);
    AddStop(g, 1, 0x00C0C0FF, 0);
    EllipsePath(cr, 200, 150, 300, 230);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    SetRgba(cr, 0x00FFFFFF, 0);
    cairo_set_line_width(cr, 2);
    EllipsePath(cr, 41, 161, 119, 219);
    cairo_stroke(cr);

    // Line with a single shadow.
    cairo_set_line_width(cr, 4);
    SetRgba(cr, 0, 30);
    cairo_move_to(cr, 22, 147);
    cairo_line_to(cr, 302, 147);
    cairo_stroke(cr);
    SetRgba(cr, 0x00E0E0E0, 0);
    cairo_move_to(cr, 20, 145);
    cairo_line_to(cr, 300, 145);
    cairo_stroke(cr);

    // Smoothed star: curves through the points.
    const std::vector<POINT> star = StarPoints();
    SetRgba(cr, 0x0000D0FF, 0);
    cairo_move_to(cr, star[0].x, star[0].y);
    for (size_t i = 1; i < star.size(); ++i) {
        const POINT a = star[i - 1], b = star[i];
        cairo_curve_to(cr, a.x + (b.x - a.x) / 3.0, a.y + (b.y - a.y) / 3.0, a.x + 2 * (b.x - a.x) / 3.0,
                       a.y + 2 * (b.y - a.y) / 3.0, b.x, b.y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);

    SetRgba(cr, 0x00FF8080, 0);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, kZigzag[0].x, kZigzag[0].y);
    for (size_t i = 1; i < kZigzag.size(); ++i) cairo_line_to(cr, kZigzag[i].x, kZigzag[i].y);
    cairo_stroke(cr);

    // A clear cut-out: paints the background and removes alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 250, 10, 60, 20);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    SetRgba(cr, 0x0080FF80, 10);
    cairo_set_line_width(cr, 2);
    RoundRectPath(cr, 11, 11, 109, 33, 11);   // 32 × 32 corners, at most half the height
    cairo_stroke(cr);
    cairo_restore(cr);
}

void BM_Cairo(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        DrawCairo(cr, static_cast<double>(w) / kTitleW, static_cast<double>(h) / kTitleH);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
    cairo_surface_destroy(surface);
}
#endif

#ifdef VT_HAVE_CAIRO
// --write-images DIR: both pictures of the scene at 720 × 486 as PNG (ours
// without its alpha), to look at.
void WriteImages(const char* dir) {
    const int w = 720, h = 486;
    const std::string path = WriteSceneFile(Scene(), Background::Opaque);
    const FileRef ref = NewFileRef(path.c_str());
    const RECT output{0, 0, w, h};
    FrameId frame = 0;
    const bool drawn = ref != 0 && NewFrame(&frame, &output) == 0 && XGETVIDEO(0, ref, frame, &output, 0, 0) == kVideoDone;
    std::remove(path.c_str());
    if (!drawn) {
        std::fprintf(stderr, "render_bench: XGETVIDEO failed\n");
        return;
    }
    const uint8_t* record = *GetFrameBuffer(frame);
    const int32_t rowBytes = FrameRowBytes(record);
    cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(ours);
    uint8_t* data = cairo_image_surface_get_data(ours);
    const int stride = cairo_image_surface_get_stride(ours);
    // Frame rows are stored bottom-up.
    for (int y = 0; y < h; ++y) {
        std::memcpy(data + static_cast<size_t>(y) * stride,
                    record + kFramePixelsOffset + static_cast<size_t>(h - 1 - y) * rowBytes, static_cast<size_t>(w) * 4);
    }
    DisposeFrame(frame);
    ReleaseFileRef(ref);
    cairo_surface_mark_dirty(ours);
    cairo_surface_write_to_png(ours, (std::string(dir) + "/render_ours.png").c_str());
    cairo_surface_destroy(ours);
    cairo_surface_t* theirs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(theirs);
    DrawCairo(cr, static_cast<double>(w) / kTitleW, static_cast<double>(h) / kTitleH);
    cairo_destroy(cr);
    cairo_surface_write_to_png(theirs, (std::string(dir) + "/render_cairo.png").c_str());
    cairo_surface_destroy(theirs);
}
#endif

// Collects real time per iteration by benchmark name to print ratios: the
// median of the repetitions when there are several (the machine is shared,
// so single runs are noisy), else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double ms =
                run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0 && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median) continue;
            msPerFrame[run.run_name.str()] = ms;
            for (const auto& [name, counter] : run.counters) msPerFrame[run.run_name.str() + ":" + name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> msPerFrame;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef VT_HAVE_CAIRO
    if (argc == 3 && std::strcmp(argv[1], "--write-images") == 0) {
        WriteImages(argv[2]);
        return 0;
    }
#endif
    for (const Size s : kSizes) {
        auto timed = [&](const char* name, auto&& run) {
            benchmark::RegisterBenchmark(name, run)->Args({s.w, s.h})->Unit(benchmark::kMillisecond)->UseRealTime();
        };
        timed("XGETVIDEO", [](benchmark::State& state) { BM_XGetVideo(state, Frames::Hot, Background::Opaque); });
        timed("Floor", [](benchmark::State& state) { BM_Floor(state, Frames::Hot); });
        timed("XGETVIDEO-cold", [](benchmark::State& state) { BM_XGetVideo(state, Frames::Cold, Background::Opaque); });
        timed("XGETVIDEO-keyed", [](benchmark::State& state) { BM_XGetVideo(state, Frames::Hot, Background::Keyed); });
        timed("XGETVIDEO-keyed-cold",
              [](benchmark::State& state) { BM_XGetVideo(state, Frames::Cold, Background::Keyed); });
        timed("Floor-cold", [](benchmark::State& state) { BM_Floor(state, Frames::Cold); });
#ifdef VT_HAVE_CAIRO
        timed("Cairo", BM_Cairo);
#endif
        benchmark::RegisterBenchmark("Paired-cold", BM_PairedCold)
            ->Args({s.w, s.h})
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nms per frame (medians when repeated). hot: one frame rendered again and again, in cache;\n"
                "cold: a ring of frames larger than the caches, as fresh frames of a video pipeline.\n"
                "floor: one read-modify-write pass over the frame in the same state.\n");
    std::printf("%-12s %10s %10s %10s %10s %10s %10s %10s %10s\n", "size", "xgetvideo", "floor", "xgv/floor",
                "xgv cold", "floor cold", "xgv/floor", "cairo", "xgv/cairo");
    for (const Size s : kSizes) {
        const std::string suffix = "/" + std::to_string(s.w) + "/" + std::to_string(s.h) + "/real_time";
        auto ms = [&](const char* name) { return reporter.msPerFrame[name + suffix]; };
        auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        const double hot = ms("XGETVIDEO"), floor = ms("Floor");
        const double cold = ms("XGETVIDEO-cold"), coldFloor = ms("Floor-cold");
        const double cairo = ms("Cairo");
        std::printf("%4dx%-7d %10.3f %10.3f %10.2f %10.3f %10.3f %10.2f %10.3f %10.2f\n", s.w, s.h, hot, floor,
                    ratio(hot, floor), cold, coldFloor, ratio(cold, coldFloor), cairo, ratio(hot, cairo));
    }
    std::printf("\nkeyed: the same title with a transparent background (the default of new titles).\n");
    std::printf("%-12s %10s %10s %10s %10s\n", "size", "keyed", "xgv/floor", "keyed cold", "xgv/floor");
    for (const Size s : kSizes) {
        const std::string suffix = "/" + std::to_string(s.w) + "/" + std::to_string(s.h) + "/real_time";
        auto ms = [&](const char* name) { return reporter.msPerFrame[name + suffix]; };
        auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        const double keyed = ms("XGETVIDEO-keyed"), keyedCold = ms("XGETVIDEO-keyed-cold");
        std::printf("%4dx%-7d %10.3f %10.2f %10.3f %10.2f\n", s.w, s.h, keyed, ratio(keyed, ms("Floor")), keyedCold,
                    ratio(keyedCold, ms("Floor-cold")));
    }
    std::printf("\npaired cold: the floor's pass and XGETVIDEO taking turns on the cold ring, timed apart.\n");
    std::printf("%-12s %10s %10s %10s\n", "size", "xgv cold", "floor cold", "xgv/floor");
    for (const Size s : kSizes) {
        const std::string name =
            "Paired-cold/" + std::to_string(s.w) + "/" + std::to_string(s.h) + "/manual_time";
        std::printf("%4dx%-7d %10.3f %10.3f %10.2f\n", s.w, s.h, reporter.msPerFrame[name],
                    reporter.msPerFrame[name + ":floor_ms"], reporter.msPerFrame[name + ":ratio"]);
    }
    benchmark::Shutdown();
    return 0;
}
