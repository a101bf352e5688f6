// The swatches and the gradient preview are drawn by the renderer's own
// compositor: their pixels equal what XGETVIDEO draws for a rectangle filling
// a title of the swatch's size with the same paint, opaque.
#include <gtest/gtest.h>

#include <cstring>

#include "color/colour_area.h"
#include "colour_test_support.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/frames.h"
#include "platform/gdi.h"
#include "plugin/import_exports.h"
#include "title_test_support.h"
#include "window/title_window.h"

namespace {

using namespace title;
using colour_test::MakePaint;

class SwatchPixelsTest : public colour_test::ColourControlsTest {
protected:
    // XGETVIDEO's picture of a title of w × h holding one filled rectangle
    // over the whole frame in the paint, as 0x00RRGGBB pixels row by row.
    std::vector<uint32_t> RenderedPaint(const std::vector<uint8_t>& paint, int w, int h) {
        Handle block = title_test::EmptyTitle();
        WriteRect(*block + kHdrFrame, RECT{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)});
        (*block)[kHdrTransparent] = 0;
        EXPECT_EQ(title_test::AppendShape(block, kTypeFilledRect, RECT{0, 0, static_cast<int16_t>(w),
                                                                       static_cast<int16_t>(h)}),
                  0);
        uint8_t* object = RecordAt(block, 0);
        std::memcpy(object + kObjPaint, paint.data(), kPaintSize);
        std::memcpy(object + kObjShadowPaint, paint.data(), kPaintSize);
        const auto path = WriteTitle("swatch.vnt", block);
        DisposeBlock(block);
        title_test::ScopedFileRef file(path);
        const RECT bounds{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        FrameId frame = 0;
        EXPECT_EQ(NewFrame(&frame, &bounds), 0);
        EXPECT_EQ(XGETVIDEO(0, file.ref(), frame, &bounds, 0, 0), kVideoDone);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels.push_back(window_test::FramePixelRgb(frame, x, y));
        }
        DisposeFrame(frame);
        return pixels;
    }
    std::vector<uint32_t> ScreenPixels(const RECT& r) {
        std::vector<uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = window_test::WindowPixel(window(), x, y);
                pixels.push_back((uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c));
            }
        }
        return pixels;
    }
};

TEST_F(SwatchPixelsTest, SwatchesAndPreviewShowThePaintAsTheRendererDrawsIt) {
    struct Case {
        const char* what;
        int16_t item;
        int inset;
        int16_t edited;
    };
    const Case cases[] = {
        {"object swatch on top", kObjectSwatch, 2, kEditObjectPaint},
        {"shadow swatch on top", kShadowSwatch, 2, kEditShadowPaint},
        {"gradient preview", kGradientPreviewItem, 1, kEditObjectPaint},
    };
    // A translucent start stop is drawn opaque in the palette.
    for (int16_t kind : {1, 8, 32}) {
        const auto paint = MakePaint(0x000020F0, 60, 0x00F02010, 0, kind);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " kind " + std::to_string(kind));
            SetWindowPaints(paint, paint, c.edited);
            PaintColourArea(window());
            RECT inner = PartRect(window(), c.item);
            InflateRect(&inner, -c.inset, -c.inset);
            const auto opaque = MakePaint(0x000020F0, 0, 0x00F02010, 0, kind);
            const auto rendered = RenderedPaint(opaque, inner.right - inner.left, inner.bottom - inner.top);
            const auto shown = ScreenPixels(inner);
            ASSERT_EQ(shown.size(), rendered.size());
            const int width = inner.right - inner.left;
            // A rectangle filled without a pen leaves part of its right column
            // and bottom row uncovered (as GDI's does): those pixels of the
            // title blend with its background, so they are not compared.
            const int height = inner.bottom - inner.top;
            for (size_t i = 0; i < shown.size(); ++i) {
                const bool edge = static_cast<int>(i % width) == width - 1 || static_cast<int>(i / width) == height - 1;
                if (edge || shown[i] == rendered[i]) continue;
                ADD_FAILURE() << "first difference at (" << i % width << ", " << i / width << "): shown " << std::hex
                              << shown[i] << ", XGETVIDEO " << rendered[i];
                break;
            }
            EXPECT_NE(rendered.front(), rendered.back()) << "the gradient runs across the swatch";
        }
    }
}

}  // namespace

namespace {

// A title smaller than the swatches has a mask smaller than they need: the
// swatches are still drawn whole and as the renderer draws the paint.
TEST_F(SwatchPixelsTest, ATitleSmallerThanTheSwatchesStillShowsThemWhole) {
    Handle tiny = title_test::EmptyTitle();
    WriteRect(*tiny + kHdrFrame, RECT{0, 0, 12, 9});
    const HWND small = OpenFile(WriteTitle("tiny.vnt", tiny));
    DisposeBlock(tiny);
    ASSERT_NE(small, 0);
    const auto paint = MakePaint(0x000020F0, 0, 0x00F02010, 0, 2);
    std::memcpy(Record(small).objectPaint, paint.data(), kPaintSize);
    Record(small).editedPaint = kEditObjectPaint;
    PaintColourArea(small);
    RECT inner = PartRect(small, kObjectSwatch);
    InflateRect(&inner, -2, -2);
    const int w = inner.right - inner.left, h = inner.bottom - inner.top;
    const auto rendered = RenderedPaint(paint, w, h);
    for (int y = 0; y < h - 1; ++y) {
        for (int x = 0; x < w - 1; ++x) {
            const COLORREF c = window_test::WindowPixel(small, inner.left + x, inner.top + y);
            const uint32_t shown = (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
            ASSERT_EQ(shown, rendered[static_cast<size_t>(y * w + x)]) << "at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
