// The preview: it agrees pixel for pixel with the import path on the title
// area, is shown at the title's place in the window, carries the safe-title
// guides, and exists only while the window is active.
#include <filesystem>

#include <gtest/gtest.h>

#include "document/title_format.h"
#include "host/frames.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/import_exports.h"
#include "window/preview.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// Collects the example files in sorted order, because directory_iterator promises no order and the
// failures should come out the same way on each run.
std::vector<std::filesystem::path> ExampleTitles() {
    std::vector<std::filesystem::path> titles;
    for (const auto& entry : std::filesystem::directory_iterator(VT_SOURCE_DIR "/examples")) {
        if (entry.path().extension() == ".vnt") titles.push_back(entry.path());
    }
    std::sort(titles.begin(), titles.end());
    return titles;
}

// Whether (x, y) of a w × h picture lies on one of the two guide frames.
bool OnGuide(int x, int y, int w, int h) {
    // For a 320 × 240 picture, divisor 10 gives the frame 32, 24, 288, 216 and divisor 20 gives
    // 16, 12, 304, 228. Right and bottom are exclusive and each band is two pixels wide, so (287,
    // 100) is on the inner frame's right band, while (40, 100) is on neither.
    for (const int divisor : {10, 20}) {
        const int l = w / divisor, t = h / divisor, r = w - w / divisor, b = h - h / divisor;
        const bool inside = x >= l && x < r && y >= t && y < b;
        const bool band = x < l + 2 || x >= r - 2 || y < t + 2 || y >= b - 2;
        if (inside && band) return true;
    }
    return false;
}

// Opens titles in the state in which they have a preview. Tests read the preview frame's pixels
// from the record and the shown pixels from the window, and go from title to window coordinates by
// the title's offset.
class Preview : public TitleWindowTest {
protected:
    // The order matters: the preview exists only while the window is active, and it is the paint
    // that makes it. UpdateWindow runs that paint at once, so the record's previewFrame can be
    // read on return. The result is 0 when the file did not open.
    HWND OpenActive(const std::filesystem::path& path) {
        const HWND window = OpenFile(path);
        if (window == 0) return 0;
        SetFocus(window);
        UpdateWindow(window);
        return window;
    }
};

TEST_F(Preview, AgreesWithTheImportPathPixelForPixel) {
    std::vector<std::filesystem::path> titles = ExampleTitles();
    Handle sample = title_test::SampleTitle();
    titles.push_back(WriteTitle("sample.vnt", sample));
    DisposeBlock(sample);
    // The sample is one of the three, so at least two examples must have been found. An empty
    // folder would otherwise pass with hardly anything compared.
    ASSERT_GE(titles.size(), 3u);
    for (const auto& path : titles) {
        const HWND window = OpenActive(path);
        ASSERT_NE(window, 0) << path;
        const title::TitleWindowRecord& record = Record(window);
        ASSERT_NE(record.previewFrame, 0) << path;
        const RECT frameRect = title::TitleFrameRect(record);
        FrameId imported = 0;
        // The imported picture gets a frame of exactly the title's size, so both pictures share
        // one set of coordinates. The test owns this frame and disposes of it after the
        // comparison.
        ASSERT_EQ(NewFrame(&imported, &frameRect), 0);
        ASSERT_EQ(XGETVIDEO(0, record.fileReference, imported, &frameRect, 0, 0), kVideoDone) << path;
        int differing = 0;
        for (int y = 0; y < frameRect.bottom; ++y) {
            for (int x = 0; x < frameRect.right; ++x) {
                const uint32_t preview = FramePixelRgb(record.previewFrame, x, y);
                const uint32_t import = FramePixelRgb(imported, x, y);
                // The count goes up only for pixels that differ, since the second half of the
                // condition is not evaluated otherwise. The first three are reported with their
                // place and colours; the rest are only counted, so a wholly wrong picture does not
                // flood the log.
                if (preview != import && differing++ < 3) {
                    ADD_FAILURE() << path.filename() << " at (" << x << ", " << y << "): preview " << std::hex
                                  << preview << ", import " << import;
                }
            }
        }
        EXPECT_EQ(differing, 0) << path.filename();
        DisposeFrame(imported);
        Close(window);
    }
}

TEST_F(Preview, IsShownAtTheTitlesPlaceWithTheGuidesInverted) {
    Handle sample = title_test::SampleTitle();
    (*sample)[title::kHdrShowSafeTitles] = 1;
    const HWND window = OpenActive(WriteTitle("shown.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    const title::TitleWindowRecord& record = Record(window);
    ASSERT_NE((*record.title)[title::kHdrShowSafeTitles], 0);
    const POINT origin = title::TitleToWindowOffset(window);
    const RECT frame = title::TitleFrameRect(record);
    const HDC dc = GetDC(window);
    int guidePixels = 0, inverted = 0;
    for (int y = 0; y < frame.bottom; y += 1) {
        for (int x = 0; x < frame.right; x += 1) {
            const uint32_t rgb = FramePixelRgb(record.previewFrame, x, y);
            // FramePixelRgb has red in the high byte and GetPixel has it in the low one, so the
            // value is repacked before comparing: 0x102030 becomes the COLORREF 0x00302010.
            const COLORREF expected = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
            const COLORREF shown = GetPixel(dc, origin.x + x, origin.y + y);
            if (OnGuide(x, y, frame.right, frame.bottom)) {
                ++guidePixels;
                // The complement also sets the unused top byte, which GetPixel leaves at zero, so
                // it is masked off: 0x00302010 inverts to 0x00CFDFEF.
                if (shown == ((~expected) & 0x00FFFFFF)) ++inverted;
                // A single guide pixel may be inverted or not, depending on the pattern, so it is
                // only counted. Every pixel off the guides must match exactly.
                continue;
            }
            ASSERT_EQ(shown, expected) << "at title (" << x << ", " << y << ")";
        }
    }
    ReleaseDC(window, dc);
    // The pattern inverts half the pixels of each guide band.
    EXPECT_GT(inverted, guidePixels / 3);
    // The bounds are loose because the exact share depends on where the bands cut the pattern. Of
    // 900 guide pixels, more than 300 and fewer than 600 must be inverted, which rules out both
    // solid bands and missing ones.
    EXPECT_LT(inverted, guidePixels * 2 / 3);
}

TEST_F(Preview, GuidesDrawnTwiceLeaveThePictureAsItWas) {
    Handle sample = title_test::SampleTitle();
    const HWND window = OpenActive(WriteTitle("guides.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    RECT shown = title::TitleFrameRect(Record(window));
    // Moves the rectangle into window coordinates. The probes count from the title's corner, which
    // is why shown.left and shown.top are added to each of them.
    title::TitleToWindowRect(window, &shown);
    const HDC dc = GetDC(window);
    // Insets of a 320 × 240 picture: (32, 24) and (16, 12).
    const POINT probes[] = {{32, 24}, {33, 24}, {16, 12}, {17, 12}, {32, 100}, {287, 100}};
    std::vector<COLORREF> before;
    for (const POINT p : probes) before.push_back(GetPixel(dc, shown.left + p.x, shown.top + p.y));
    title::DrawSafeTitleGuides(window, dc, &shown);
    int changed = 0;
    for (size_t i = 0; i < std::size(probes); ++i) {
        if (GetPixel(dc, shown.left + probes[i].x, shown.top + probes[i].y) != before[i]) ++changed;
    }
    EXPECT_GE(changed, 3) << "one of each pair of neighbouring band pixels is inverted";
    // Inverting the same pixels a second time restores them, provided the pattern falls on the
    // same places in both calls. Probes that the first call left alone are checked as well.
    title::DrawSafeTitleGuides(window, dc, &shown);
    for (size_t i = 0; i < std::size(probes); ++i) {
        EXPECT_EQ(GetPixel(dc, shown.left + probes[i].x, shown.top + probes[i].y), before[i])
            << "at (" << probes[i].x << ", " << probes[i].y << ")";
    }
    ReleaseDC(window, dc);
}

TEST_F(Preview, FrameExistsOnlyWhileTheWindowIsActive) {
    Handle sample = title_test::SampleTitle();
    const HWND window = OpenActive(WriteTitle("active.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    // A reference to the live record, so each check below sees what the latest message did to it.
    title::TitleWindowRecord& record = Record(window);
    EXPECT_NE(record.previewFrame, 0);
    EXPECT_EQ(record.reRender, 0) << "the paint clears the flag";
    // A zero wParam tells the window that it is becoming inactive, which must free the frame at
    // once, without waiting for a paint.
    SendMessage(window, WM_NCACTIVATE, 0, 0);
    EXPECT_EQ(record.previewFrame, 0);
    // A paint without the focus shows the title and frees its frame again.
    SetFocus(frame_);
    // UpdateWindow paints only when part of the window is invalid. Without this call no paint
    // would run and the last check would prove nothing.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(record.previewFrame, 0);
}

// The guides' dots are laid from the title's top-left corner, wherever the
// title sits in the window, not from the window's.
TEST_F(Preview, GuidePatternStartsAtTheTitlesCorner) {
    Handle sample = title_test::SampleTitle();
    (*sample)[title::kHdrShowSafeTitles] = 1;
    const HWND window = OpenActive(WriteTitle("guides.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    const POINT origin = title::TitleToWindowOffset(window);
    // If the title sat at (0, 0), a pattern laid from the window's corner would give the same
    // result and the test could not tell the two apart.
    ASSERT_TRUE(origin.x != 0 || origin.y != 0) << "the title sits right of the palette";
    const HDC dc = GetDC(window);
    // Plants another origin, so the values read back below must come from the drawing call and not
    // from the device context's initial state.
    SetBrushOrg(dc, 3, 5);
    const RECT frame = title::TitleFrameRect(Record(window));
    RECT placed = frame;
    title::TitleToWindowRect(window, &placed);
    title::DrawSafeTitleGuides(window, dc, &placed);
    // Read between the two calls, straight after the first drawing has set it. The x is in the low
    // word and the y in the high word.
    const DWORD brushOrigin = GetBrushOrg(dc);
    title::DrawSafeTitleGuides(window, dc, &placed);   // inverted back
    ReleaseDC(window, dc);
    EXPECT_EQ(static_cast<int16_t>(LOWORD(brushOrigin)), origin.x);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(brushOrigin)), origin.y);
}

TEST_F(Preview, ClearOverClipNeedsAClipAClearStartStopAndFullQuality) {
    Handle sample = title_test::SampleTitle();
    const HWND window = OpenActive(WriteTitle("clear.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    title::TitleWindowRecord& record = Record(window);
    // Points into the title's own block, so the writes below change the open title in place and
    // the mode is worked out from them at the next call.
    uint8_t* first = *record.title + title::kHeaderSize;
    EXPECT_FALSE(title::ClearOverClipMode(record)) << "no clip";
    record.backgroundClip = record.item;   // any item: only its presence counts here
    EXPECT_FALSE(title::ClearOverClipMode(record)) << "no clear stop";
    // The transparency is a whole short: 356 is not 100, though its low byte is.
    for (const int at : {title::kObjPaint, title::kObjShadowPaint}) {
        // 356 is 0x0164, whose low byte 0x64 is 100. A test of one byte alone would take this stop
        // for a clear one.
        title::WriteShort(first + at + title::kPaintStart + title::kStopTransparency, 356);
        EXPECT_FALSE(title::ClearOverClipMode(record)) << "transparency 356 at " << at;
        // Back to 0 before the other paint is tried, so each paint is tested by itself.
        title::WriteShort(first + at + title::kPaintStart + title::kStopTransparency, 0);
    }
    title::WriteShort(first + title::kObjPaint + title::kPaintStart + title::kStopTransparency, 100);
    EXPECT_TRUE(title::ClearOverClipMode(record));
    record.draft = 1;
    EXPECT_FALSE(title::ClearOverClipMode(record)) << "draft";
    record.draft = 0;
    // The value 100 moves from the object's paint to its shadow's, which shows that either one is
    // enough without the other.
    title::WriteShort(first + title::kObjPaint + title::kPaintStart + title::kStopTransparency, 0);
    title::WriteShort(first + title::kObjShadowPaint + title::kPaintStart + title::kStopTransparency, 100);
    EXPECT_TRUE(title::ClearOverClipMode(record)) << "clear shadow start stop";
    // The window's own item was only lent to this field, so it is taken out again before the
    // window closes.
    record.backgroundClip = 0;
}

}  // namespace
}  // namespace window_test
