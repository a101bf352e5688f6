// Renders a reference title (every non-text object type, gradients,
// transparency, a clear paint, a solid and a soft shadow) at 320 × 240,
// 720 × 486 and 1920 × 1080 through the renderers, with the mask made per
// frame as an import call makes it, and through XGETVIDEO itself from a
// title file; the same scene drawn by Cairo
// (anti-aliased, gradients, a blurred shadow); and a read-modify-write pass
// over the frame, the memory-bandwidth floor. Prints ms per frame and the
// ratios ours / Cairo and ours / floor at each size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "document/title_format.h"
#include "host/files.h"
#include "host/frames.h"
#include "plugin/import_exports.h"
#include "platform/gdi.h"
#include "render/render_context.h"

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

// ---- Ours ----

class FrameBuffer {
public:
    FrameBuffer(int w, int h) : bytes_(kFramePixelsOffset + static_cast<size_t>(w) * h * 4), w_(w), h_(h) {
        data_ = bytes_.data();
        title::WriteRect(data_ + kFrameBoundsOffset, RECT{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)});
        title::WriteShort(data_ + kFrameRowBytesOffset, static_cast<int16_t>(w * 4));
    }
    Handle handle() { return &data_; }
    uint32_t* pixels() { return reinterpret_cast<uint32_t*>(data_ + kFramePixelsOffset); }
    size_t count() const { return static_cast<size_t>(w_) * h_; }

private:
    std::vector<uint8_t> bytes_;
    uint8_t* data_;
    int w_, h_;
};

constexpr int32_t kBackground = 0x00402818;

void RenderOurs(const std::vector<Record>& scene, FrameBuffer& frame, int w, int h) {
    // The mask as an import call makes it, every frame.
    const RECT maskRect{0, 0, static_cast<int16_t>(4 * w + 64), static_cast<int16_t>(4 * h + 64)};
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(maskRect.right, maskRect.bottom, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    std::vector<uint8_t> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    uint8_t* bitsPointer = bits.data();

    // Opaque background: colour and alpha 31 in every pixel.
    const uint32_t fill = (31u << 24) | ((kBackground & 0xFF) << 16) | (kBackground & 0xFF00) | ((kBackground >> 16) & 0xFF);
    std::fill(frame.pixels(), frame.pixels() + frame.count(), fill);

    const RECT titleRect{0, 0, kTitleW, kTitleH};
    const RECT outputRect{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
    const int32_t background = kBackground;
    for (const Record& r : scene) {
        const RenderContext c{r.data(), frame.handle(), &titleRect, &outputRect, &bitsPointer, info.bmWidthBytes,
                              &maskRect, 0, &background, 0, dc, bitmap};
        switch (r.type()) {
            case 3: RenderLine(c); break;
            case 10:
            case 11: RenderPolygon(c); break;
            default: RenderShape(c); break;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void BM_Ours(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::vector<Record> scene = Scene();
    FrameBuffer frame(w, h);
    for (auto _ : state) {
        RenderOurs(scene, frame, w, h);
        benchmark::DoNotOptimize(frame.pixels()[0]);
    }
}

// ---- The same scene as a title file, through XGETVIDEO ----

std::string WriteSceneFile(const std::vector<Record>& scene) {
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
    const std::string path = "/tmp/render_bench_scene.vnt";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_XGetVideo(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const FileRef ref = NewFileRef(WriteSceneFile(Scene()).c_str());
    const RECT output{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
    FrameId frame = 0;
    if (ref == 0 || NewFrame(&frame, &output) != 0) {
        state.SkipWithError("no title file or frame");
        return;
    }
    for (auto _ : state) {
        if (XGETVIDEO(0, ref, frame, &output, 0, 0) != kVideoDone) {
            state.SkipWithError("XGETVIDEO failed");
            break;
        }
        benchmark::DoNotOptimize(**GetFrameBuffer(frame));
    }
    DisposeFrame(frame);
    ReleaseFileRef(ref);
}

// ---- The bandwidth floor: one read-modify-write pass over the frame ----

void BM_Floor(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    FrameBuffer frame(w, h);
    std::fill(frame.pixels(), frame.pixels() + frame.count(), 0x1F102030u);
    for (auto _ : state) {
        uint32_t* p = frame.pixels();
        const size_t n = frame.count();
        for (size_t i = 0; i < n; ++i) p[i] = (p[i] ^ 0x00FFFFFFu) + 1;
        benchmark::ClobberMemory();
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
void BoxBlur(cairo_surface_t* s, int radius) {
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = d + static_cast<size_t>(y) * stride;
            int sum = 0;
            for (int x = -radius; x <= radius; ++x) sum += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                line[x] = static_cast<uint8_t>(sum / span);
                sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            std::memcpy(row, line.data(), static_cast<size_t>(w));
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += d[static_cast<size_t>(std::clamp(y, 0, h - 1)) * stride + x];
            for (int y = 0; y < h; ++y) {
                line[y] = static_cast<uint8_t>(sum / span);
                sum += d[static_cast<size_t>(std::min(y + radius + 1, h - 1)) * stride + x] -
                       d[static_cast<size_t>(std::max(y - radius, 0)) * stride + x];
            }
            for (int y = 0; y < h; ++y) d[static_cast<size_t>(y) * stride + x] = line[y];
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
    FrameBuffer frame(w, h);
    RenderOurs(Scene(), frame, w, h);
    cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(ours);
    uint8_t* data = cairo_image_surface_get_data(ours);
    const int stride = cairo_image_surface_get_stride(ours);
    for (int y = 0; y < h; ++y) {
        std::memcpy(data + static_cast<size_t>(y) * stride, frame.pixels() + static_cast<size_t>(h - 1 - y) * w,
                    static_cast<size_t>(w) * 4);
    }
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
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.repetitions <= 1)
                msPerFrame[run.run_name.str()] = ms;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                msPerFrame[run.run_name.str()] = ms;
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
        benchmark::RegisterBenchmark("Ours", BM_Ours)->Args({s.w, s.h})->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("XGETVIDEO", BM_XGetVideo)
            ->Args({s.w, s.h})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#ifdef VT_HAVE_CAIRO
        benchmark::RegisterBenchmark("Cairo", BM_Cairo)->Args({s.w, s.h})->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
        benchmark::RegisterBenchmark("Floor", BM_Floor)->Args({s.w, s.h})->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours: the renderers with a mask made per frame; xgetvideo: the whole import call\n");
    std::printf("%-12s %10s %10s %10s %10s %12s %12s %12s\n", "size", "ours ms", "xgetvideo", "cairo ms", "floor ms",
                "ours/cairo", "xgv/cairo", "xgv/floor");
    for (const Size s : kSizes) {
        const std::string suffix = "/" + std::to_string(s.w) + "/" + std::to_string(s.h) + "/real_time";
        const double ours = reporter.msPerFrame["Ours" + suffix];
        const double cairo = reporter.msPerFrame["Cairo" + suffix];
        const double floor = reporter.msPerFrame["Floor" + suffix];
        const double import = reporter.msPerFrame["XGETVIDEO" + suffix];
        std::printf("%4dx%-7d %10.3f %10.3f %10.3f %10.3f %12.2f %12.2f %12.2f\n", s.w, s.h, ours, import, cairo, floor,
                    cairo > 0 ? ours / cairo : 0.0, cairo > 0 ? import / cairo : 0.0, floor > 0 ? import / floor : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
