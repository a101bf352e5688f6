// Text output at mask scale, one ExtTextOut per character as the title
// renderer draws: a title's first frame (font realised, glyphs rasterised)
// against its later frames (both cached), with Cairo drawing the same
// glyphs into a one-bit surface as the reference. Prints the ratios.
//   build/bin/font_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "font/realised_font.h"
#include "platform/font.h"
#include "platform/gdi.h"

#ifdef VT_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

// A 36-point title line at 1920 x 1080 rendered into the 4x mask: glyphs of
// about 240 pixels em.
constexpr int kEmPixels = 240;
constexpr int kMaskWidth = 4096;
constexpr int kMaskHeight = 400;
constexpr const char* kTitle = "Vantello Titles 2026";

LOGFONT TitleFont() {
    LOGFONT lf{};
    lf.lfHeight = -kEmPixels;
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = PROOF_QUALITY;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

struct MaskDc {
    MaskDc() {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(kMaskWidth, kMaskHeight, 1, 1, nullptr);
        old = SelectObject(dc, bitmap);
        SetBkMode(dc, TRANSPARENT);
    }
    ~MaskDc() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// One frame: every character at its own position from the widths.
void DrawTitle(HDC dc) {
    int16_t widths[256];
    GetCharWidth(dc, 0, 255, widths);
    int x = 0;
    for (const char* p = kTitle; *p; ++p) {
        ExtTextOut(dc, x, 20, 0, nullptr, p, 1, nullptr);
        x += widths[static_cast<unsigned char>(*p)];
    }
}

void BM_FirstFrame(benchmark::State& state) {
    MaskDc mask;
    LOGFONT lf = TitleFont();
    for (auto _ : state) {
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(mask.dc, font);
        DrawTitle(mask.dc);
        SelectObject(mask.dc, old);
        DeleteObject(font);
        vt::font::TrimRealisedFontCache();   // the next frame starts cold
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMicrosecond);

void BM_LaterFrame(benchmark::State& state) {
    MaskDc mask;
    LOGFONT lf = TitleFont();
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(mask.dc, font);
    DrawTitle(mask.dc);   // warm the caches
    for (auto _ : state) {
        // As the renderer does: a new font object per pass, same LOGFONT.
        HFONT pass = CreateFontIndirect(&lf);
        SelectObject(mask.dc, pass);
        DrawTitle(mask.dc);
        SelectObject(mask.dc, font);
        DeleteObject(pass);
    }
    SelectObject(mask.dc, old);
    DeleteObject(font);
}
BENCHMARK(BM_LaterFrame)->Unit(benchmark::kMicrosecond);

#ifdef VT_HAVE_CAIRO
void BM_CairoReference(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, kMaskWidth, kMaskHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kEmPixels);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        double x = 0;
        for (const char* p = kTitle; *p; ++p) {
            char one[2] = {*p, 0};
            cairo_text_extents_t extents;
            cairo_text_extents(cr, one, &extents);
            cairo_move_to(cr, x, 20 + kEmPixels);
            cairo_show_text(cr, one);
            x += extents.x_advance;
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoReference)->Unit(benchmark::kMicrosecond);
#endif

// Prints each benchmark's CPU time as a ratio to the reference of the run
// (CPU time: other work on the machine does not skew it).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double first = times_["BM_FirstFrame"], later = times_["BM_LaterFrame"];
        if (later > 0) std::printf("first frame / later frame: %.1f\n", first / later);
        double cairo = times_["BM_CairoReference"];
        if (cairo > 0) {
            std::printf("later frame / Cairo: %.2f\n", later / cairo);
            std::printf("first frame / Cairo: %.2f\n", first / cairo);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
