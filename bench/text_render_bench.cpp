// Text in 1920 × 1080 frames: three lines of 36-point text with soft
// shadows, one of them embossed, drawn by RenderText into a mask and
// frame as an import frame is made, against Cairo drawing the same text
// (same face and size, a blurred shadow) in the same run. Prints the ratio
// ours / Cairo at the end.
#include "document/title_format.h"
#include "host/frames.h"
#include "host/memory.h"
#include "platform/gdi.h"
#include "render/render_context.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#ifdef VT_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int16_t kPointSize = 36;
constexpr int kShadowOffset = 6;
constexpr uint32_t kTextColor = 0x0040C0FF; // red 0xFF, green 0xC0, blue 0x40
constexpr uint32_t kShadowColor = 0x00000000;
// Paired with the 0.6 alpha of the Cairo shadow: 40 percent transparent there is 1 - 0.40 opaque.
// Change both together or the two benchmarks stop drawing comparable shadows.
constexpr int16_t kShadowTransparency = 40;

struct Line {
    const char* text;
    int16_t top;
    bool embossed;
};
const Line kLines[] = {
    {"The quick brown fox jumps over the lazy dog", 200, false},
    {"VANTELLO TITLE DESIGNER 1920 x 1080", 480, true},
    {"Soft shadows, emboss and crisp glyphs", 760, false},
};

void WriteStop(uint8_t* stop, uint32_t color, int16_t transparency) {
    title::WriteLong(stop + title::kStopColor, static_cast<int32_t>(color));
    title::WriteLong(stop + title::kStopSafeColor, static_cast<int32_t>(color));
    title::WriteShort(stop + title::kStopTransparency, transparency);
}

// Starts from a zero-filled buffer, so a field not written below reads as 0. The buffer is sized
// from the character count before anything is stored, because the character entries follow the
// fixed part.
std::vector<uint8_t> TextRecord(const Line& line) {
    // Excludes the terminator, so the first line yields 43 entries.
    const int16_t count = static_cast<int16_t>(std::strlen(line.text));
    const int32_t length = title::kTextFixedSize + title::kTextCharEntrySize * count;
    std::vector<uint8_t> r(static_cast<size_t>(length), 0);
    uint8_t* p = r.data();
    title::WriteShort(p + title::kObjType, title::kTypeText);
    title::WriteLong(p + title::kObjLength, length);
    // Both ends of each paint get the same stop, so the colour is uniform whichever end is read.
    for (int stop : {title::kPaintStart, title::kPaintEnd}) {
        WriteStop(p + title::kObjShadowPaint + stop, kShadowColor, kShadowTransparency);
        WriteStop(p + title::kObjPaint + stop, kTextColor, 0);
    }
    title::WriteShort(p + title::kObjShadowPaint + title::kPaintKind, 1);
    title::WriteShort(p + title::kObjPaint + title::kPaintKind, 1);
    title::WriteRect(p + title::kObjBounds,
                     RECT{120, line.top, kWidth - 120, static_cast<int16_t>(line.top + 60)});
    title::WriteShort(p + title::kObjPenWidth, 1);
    title::WriteShort(p + title::kObjPenHeight, 1);
    title::WritePoint(p + title::kObjShadowOffset, POINT{kShadowOffset, kShadowOffset});
    title::WriteShort(p + title::kObjShadowStyle, title::kShadowSoft);
    title::WriteShort(p + title::kTextJustification, 1);
    title::WriteShort(p + title::kTextFontSize, kPointSize);
    p[title::kTextStyle] = line.embossed ? title::kStyleEmboss : 0;
    // Copies the five letters without a terminator; the zero fill leaves a 0 after them.
    std::memcpy(p + title::kTextFontName, "Arial", 5);
    title::WriteShort(p + title::kTextCharCount, count);
    title::WriteLong(p + title::kTextHorizontalScale, 0x10000);
    title::WriteLong(p + title::kTextVerticalScale, 0x10000);
    for (int16_t i = 0; i < count; ++i) {
        // Entries are stepped by a literal 6, which must agree with kTextCharEntrySize, since that
        // sized the buffer. Going through uint8_t keeps a byte above 0x7F from being sign-extended
        // into a negative short.
        title::WriteShort(p + title::kTextChars + 6 * i, static_cast<uint8_t>(line.text[i]));
    }
    return r;
}

// The mask and frame of one import call.
class TextScene {
  public:
    // Does the set-up once, so that Render holds only per-frame work. The rectangles have their
    // member initializers by the time the body runs, so outputRect_ is already 1920 x 1080 when
    // NewFrame receives it.
    TextScene() {
        for (const Line& line : kLines)
            records_.push_back(TextRecord(line));
        NewFrame(&frame_, &outputRect_);
        maskRect_ = RECT{0, 0, 4 * kWidth + 64, 4 * kHeight + 64};
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(maskRect_.right, maskRect_.bottom, 1, 1, nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        BITMAP info{};
        GetObject(bitmap_, sizeof(info), &info);
        // The stride is asked of the bitmap because rows may be padded. A row of 4 * 1920 + 64 =
        // 7744 one-bit pixels needs at least 968 bytes, and bits_ is sized with the same stride
        // that Render passes on.
        rowBytes_ = info.bmWidthBytes;
        bits_ = NewBlock(rowBytes_ * maskRect_.bottom);
    }
    ~TextScene() {
        DisposeBlock(bits_);
        // The old bitmap goes back first: GDI does not delete a bitmap properly while it is
        // selected into a DC.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        DisposeFrame(frame_);
    }

    // Clears the pixels first, so each iteration draws over the same empty frame; the clear is
    // part of the measured time, as it is in the Cairo loop. Lines are then drawn in kLines order.
    void Render() {
        const Handle frame = GetFrameBuffer(frame_);
        std::memset(*frame + kFramePixelsOffset, 0,
                    static_cast<size_t>(FrameRowBytes(*frame)) * kHeight);
        for (const auto& record : records_) {
            // Filled by position, so the order must follow RenderContext's members. Only the
            // record differs between lines; the other pointers refer to this scene, which has to
            // outlive the call.
            const RenderContext context{record.data(), frame,     &titleRect_, &outputRect_,
                                        bits_,         rowBytes_, &maskRect_,  0,
                                        &background_,  0,         dc_,         bitmap_,     nullptr};
            RenderText(context, kTextModeDraw);
        }
    }

  private:
    std::vector<std::vector<uint8_t>> records_;
    RECT titleRect_{0, 0, kWidth, kHeight};
    RECT outputRect_{0, 0, kWidth, kHeight};
    RECT maskRect_{};
    FrameId frame_ = 0;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
    Handle bits_ = nullptr;
    int32_t rowBytes_ = 0;
    int32_t background_ = 0;
};

void BM_TitlerText(benchmark::State& state) {
    TextScene scene;
    for (auto _ : state) {
        scene.Render();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TitlerText)->Unit(benchmark::kMillisecond);

#ifdef VT_HAVE_CAIRO
// Separable box blur of an A8 surface, two passes of radius 4: about the
// spread of the soft shadow's 17-sample pattern.
void BoxBlur(cairo_surface_t* surface, int radius) {
    // Pending drawing must reach the pixels before they are read directly; the mark_dirty at the
    // end tells Cairo they were changed behind its back. Width and height must be at least 1, or
    // the clamps below get an upper bound of -1.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // One scratch line serves both rows and columns, hence the larger dimension.
    std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = data + y * stride;
            int sum = 0;
            // Fills the window centred on pixel 0, repeating the edge pixel: with radius 4, pixel
            // 0 counts five times and pixels 1 to 4 once each.
            for (int x = -radius; x <= radius; ++x)
                sum += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                line[static_cast<size_t>(x)] = static_cast<uint8_t>(sum / span);
                // Slides the window one pixel, so the cost does not grow with the radius. At x = 0
                // with radius 4 it adds pixel 5 and drops pixel 0. The row must still hold
                // unblurred values here, which is why results go to line first.
                sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            std::memcpy(row, line.data(), static_cast<size_t>(w));
        }
        // The same running sum down each column, over the rows already blurred horizontally.
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += data[std::clamp(y, 0, h - 1) * stride + x];
            for (int y = 0; y < h; ++y) {
                line[static_cast<size_t>(y)] = static_cast<uint8_t>(sum / span);
                sum += data[std::min(y + radius + 1, h - 1) * stride + x] -
                       data[std::max(y - radius, 0) * stride + x];
            }
            for (int y = 0; y < h; ++y)
                data[y * stride + x] = line[static_cast<size_t>(y)];
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Font and colour come from the context's current state. The explicit move is needed each time
// because cairo_show_text advances the current point.
void CairoLine(cairo_t* cr, const Line& line, double x, double baseline) {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, line.text);
}

void BM_CairoText(benchmark::State& state) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(frame);
    // 36 points at 96 pixels per inch: 36 * 96 / 72 = 48 pixels.
    const double emPixels = kPointSize * 96.0 / 72.0;
    for (auto _ : state) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        // Without this switch back from CLEAR, the text would erase instead of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const Line& line : kLines) {
            cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, emPixels);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, line.text, &extents);
            const double x = (kWidth - extents.x_advance) / 2;
            // Goes from the top of the line to its baseline: for top 200, 200 + 48 * 0.905 =
            // 243.44.
            const double baseline = line.top + emPixels * 0.905;
            // The shadow: the text into a mask, blurred, then painted.
            const int bandTop = line.top - 40;
            // Blurring a band costs far less than a whole frame. For top 200 it covers rows 160 to
            // 319, and the shadow's baseline falls at 89.44 inside it, leaving room for the blur's
            // reach of 8 pixels.
            const int bandHeight = 160;
            cairo_surface_t* shadow =
                cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, bandHeight);
            cairo_t* sc = cairo_create(shadow);
            cairo_select_font_face(sc, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(sc, emPixels);
            CairoLine(sc, line, x + kShadowOffset, baseline - bandTop + kShadowOffset);
            cairo_destroy(sc);
            BoxBlur(shadow, 4);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
            // Paints the translucent black through the band's alpha, moved back down to its place
            // in the frame.
            cairo_mask_surface(cr, shadow, 0, bandTop);
            cairo_surface_destroy(shadow);
            if (line.embossed) {
                // Dark copies go down and right, light ones up and left, and the face is drawn
                // last to cover their overlap. The dark colour is half the text colour, the light
                // one halfway from it to white: 0.75 gives 0.375 and 0.875.
                for (int e = 2; e >= 1; --e) {
                    cairo_set_source_rgb(cr, 0.5, 0.375, 0.125);
                    CairoLine(cr, line, x + e, baseline + e);
                }
                for (int e = 1; e <= 2; ++e) {
                    cairo_set_source_rgb(cr, 1.0, 0.875, 0.625);
                    CairoLine(cr, line, x - e, baseline - e);
                }
            }
            cairo_set_source_rgb(cr, 1.0, 0.75, 0.25);
            CairoLine(cr, line, x, baseline);
        }
        cairo_surface_flush(frame);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_CairoText)->Unit(benchmark::kMillisecond);
#endif

// Keeps each benchmark's time per iteration for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Stores the time under the benchmark's name, a later run of that name replacing the earlier,
    // then hands the runs to the base class so the usual table still prints. Accumulated seconds
    // become milliseconds per iteration: 0.5 s over 100 iterations is 5 ms.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                millisecondsPerFrame[run.benchmark_name()] =
                    run.real_accumulated_time * 1000.0 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> millisecondsPerFrame;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.millisecondsPerFrame;
    const auto ours = times.find("BM_TitlerText");
    const auto cairo = times.find("BM_CairoText");
    // Either entry can be absent, through a benchmark filter or a build without Cairo; no ratio is
    // printed then. A ratio below 1 means RenderText was faster: 4 ms against 8 ms prints 0.50.
    if (ours != times.end() && cairo != times.end() && cairo->second > 0) {
        std::printf("text at %d x %d: ours %.2f ms, Cairo %.2f ms, ratio ours/Cairo %.2f\n", kWidth,
                    kHeight, ours->second, cairo->second, ours->second / cairo->second);
    }
    benchmark::Shutdown();
    return 0;
}
