// The colour area's paint: the panel, the stop boxes, the gradient preview
// with its arrows, the opacity header, the two swatches (the edited one on
// top) and the exchange icon. Paints are composited by the renderer's own
// compositor on a fully covered mask, so they look as the objects will.
#include "color/colour_area.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "color/colour_controls_support.h"
#include "color/gradient_dial.h"
#include "color/opacity_popup.h"
#include "color/paint_ops.h"
#include "color/shadow_panel.h"
#include "document/title_format.h"
#include "host/frames.h"
#include "host/icons.h"
#include "host/memory.h"
#include "host/window_frames.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "render/composite.h"
#include "render/objects/render_steps.h"
#include "window/preview.h"
#include "window/resource_scope.h"
#include "window/title_window.h"

namespace title {

namespace {

constexpr COLORREF kPanelGrey = 0x00C0C0C0;
constexpr int32_t kPaintBackground = 0x00FFFFFF;
constexpr int kMaskScale = 4;
constexpr int kBitsPerByte = 8;

// A paint drawn opaque: both transparencies 0.
void MakeOpaque(uint8_t* paint) {
    WriteShort(paint + kPaintStart + kStopTransparency, 0);
    WriteShort(paint + kPaintEnd + kStopTransparency, 0);
}

// The mask bits for a w × h composite: the window's mask buffer when it is
// large enough, else a buffer of our own of the size needed (a title
// smaller than the swatches has a mask smaller than they need). Its first
// 4h rows are set to full coverage.
class SwatchMask {
public:
    SwatchMask(const TitleWindowRecord& record, int width, int height) {
        // The compositor reads whole groups of mask bytes, so a mask has
        // the renderer's spare pixels right of and below what it covers.
        const int rows = kMaskScale * height;
        const int neededRowBytes = (kMaskScale * width + render::kMaskMargin + kBitsPerByte - 1) / kBitsPerByte;
        const PreviewMask& mask = record.previewMask;
        const int maskRows = mask.rect.bottom - mask.rect.top;
        if (mask.bits != nullptr && mask.rowBytes >= neededRowBytes && maskRows >= rows + render::kMaskMargin) {
            // Held still while the compositor reads it.
            block_ = mask.bits;
            state_ = GetBlockState(block_);
            LockBlock(block_);
            rowBytes_ = mask.rowBytes;
            bits_ = *block_;
        } else {
            rowBytes_ = (neededRowBytes + 1) & ~1;
            own_.resize(static_cast<size_t>(rowBytes_) * static_cast<size_t>(rows + render::kMaskMargin));
            bits_ = own_.data();
        }
        std::memset(bits_, 0xFF, static_cast<size_t>(rowBytes_) * static_cast<size_t>(rows));
    }
    ~SwatchMask() {
        if (block_ != nullptr) SetBlockState(block_, state_);
    }
    SwatchMask(const SwatchMask&) = delete;
    SwatchMask& operator=(const SwatchMask&) = delete;
    const uint8_t* bits() const { return bits_; }
    int32_t rowBytes() const { return rowBytes_; }

private:
    Handle block_ = nullptr;
    uint8_t state_ = 0;
    std::vector<uint8_t> own_;
    uint8_t* bits_ = nullptr;
    int32_t rowBytes_ = 0;
};

// Composites the paint, opaque, into the palette frame at (0, 0, w, h) and
// shows that part of the frame in `rect`.
void DrawPaint(const TitleWindowRecord& record, const uint8_t* paint, const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || record.paletteFrame == 0) return;
    uint8_t opaque[kPaintSize];
    std::memcpy(opaque, paint, kPaintSize);
    MakeOpaque(opaque);
    const SwatchMask mask(record, width, height);
    const RECT frameRect{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    const int32_t background = kPaintBackground;
    CompositeMask(GetFrameBuffer(record.paletteFrame), mask.bits(), mask.rowBytes(), &frameRect, opaque,
                  ColourIndexOf(record), &background, 0);
    ShowFrame(record.paletteFrame, record.windowFrame, &frameRect, &rect);
}

void FillPanel(HWND window, HDC dc, const TitleWindowRecord& record) {
    const HBRUSH grey = CreateSolidBrush(kPanelGrey);
    const HRGN panel = record.colourAreaRegions[kPanelBackgroundRegion];
    if (panel != 0) {
        FillRgn(dc, panel, grey);
    } else {
        const RECT rect = ItemRect(window, kGradientPanelItem);
        FillRect(dc, &rect, grey);
    }
    DeleteObject(grey);
}

void DrawStopBox(HWND window, HDC dc, const TitleWindowRecord& record, int16_t item, const uint8_t* stop) {
    const RECT box = ItemRect(window, item);
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT inside = ShrunkBy(box, 1);
    FillColorRect(window, dc, &inside, ReadLong(stop + kStopColor + 4 * ColourIndexOf(record)));
}

void DrawGradientPreview(HWND window, HDC dc, const TitleWindowRecord& record, const uint8_t* active) {
    const RECT arrows = ItemRect(window, kGradientArrowsItem);
    DrawGradientArrows(window, dc, &arrows);
    const RECT preview = ItemRect(window, kGradientPreviewItem);
    FrameRect(dc, &preview, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawPaint(record, active, ShrunkBy(preview, 1));
}

// A swatch: a white frame, a black frame inside it, the paint inside that.
void DrawSwatch(HDC dc, const TitleWindowRecord& record, const uint8_t* paint, RECT rect) {
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    rect = ShrunkBy(rect, 1);
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawPaint(record, paint, ShrunkBy(rect, 1));
}

void DrawSwatches(HWND window, HDC dc, const TitleWindowRecord& record) {
    const bool objectOnTop = record.editedPaint != kEditShadowPaint;
    const int16_t topItem = objectOnTop ? kObjectSwatch : kShadowSwatch;
    const int16_t underItem = objectOnTop ? kShadowSwatch : kObjectSwatch;
    const RECT top = ItemRect(window, topItem);
    DrawSwatch(dc, record, objectOnTop ? record.objectPaint : record.shadowPaint, top);
    ExcludeClipRect(dc, top.left, top.top, top.right, top.bottom);
    DrawSwatch(dc, record, objectOnTop ? record.shadowPaint : record.objectPaint, ItemRect(window, underItem));
}

}  // namespace

void PaintColourArea(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || GetDlgItem(window, kGradientPanelItem) == 0) return;   // no palette
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    SetBkMode(dc, TRANSPARENT);
    if (AllocMaskBuffer(*record) != 0) {
        ReleaseDC(window, dc);
        ResourceScope resources(record->resourceFile);   // for the report's text
        ReportOutOfMemory(window, *record);
        return;
    }
    SetFrameTargetDC(record->windowFrame, dc);

    FillPanel(window, dc, *record);
    const uint8_t* active = record->editedPaint == kEditShadowPaint ? record->shadowPaint : record->objectPaint;
    DrawStopBox(window, dc, *record, kStartBoxItem, active + kPaintStart);
    DrawStopBox(window, dc, *record, kEndBoxItem, active + kPaintEnd);
    DrawGradientPreview(window, dc, *record, active);
    DrawOpacityHeader(window, dc, *record);
    DrawSwatches(window, dc, *record);
    const RECT exchange = ItemRect(window, kExchangeItem);
    DrawHostIcon(dc, kExchangeIcon, exchange.left, exchange.top, IconBackground::Kept);

    SetFrameTargetDC(record->windowFrame, 0);
    ReleaseDC(window, dc);
    FreeMaskBuffer(*record);
}

void PaletteFocusChanged(HWND window, bool focused) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    const uint8_t focus = focused ? 1 : 0;
    if (record->paletteFocus == focus) return;
    record->paletteFocus = focus;
    PaintColourArea(window);
}

void SetUpColourControls(HWND window, TitleWindowRecord& record) {
    const RECT panel = ItemRect(window, kGradientPanelItem);
    const RECT shadow = ItemRect(window, kShadowSwatch);
    const RECT object = ItemRect(window, kObjectSwatch);

    const HRGN panelRegion = CreateRectRgn(panel.left, panel.top, panel.right, panel.bottom);
    if (panelRegion != 0) {
        for (int16_t item : {kStartBoxItem, kEndBoxItem, kGradientPreviewItem}) {
            const RECT hole = ItemRect(window, item);
            const HRGN holeRegion = CreateRectRgn(hole.left, hole.top, hole.right, hole.bottom);
            CombineRgn(panelRegion, panelRegion, holeRegion, RGN_DIFF);
            DeleteObject(holeRegion);
        }
    }
    // Each swatch's region: its inside (1 pixel in) less the other swatch.
    auto swatchRegion = [](const RECT& own, const RECT& other) {
        const RECT inside = ShrunkBy(own, 1);
        const HRGN region = CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom);
        if (region == 0) return region;
        const HRGN otherRegion = CreateRectRgn(other.left, other.top, other.right, other.bottom);
        CombineRgn(region, region, otherRegion, RGN_DIFF);
        DeleteObject(otherRegion);
        return region;
    };
    record.colourAreaRegions[kPanelBackgroundRegion] = panelRegion;
    record.colourAreaRegions[kObjectSwatchRegion] = swatchRegion(object, shadow);
    record.colourAreaRegions[kShadowSwatchRegion] = swatchRegion(shadow, object);
    IntersectRect(&record.swatchOverlap, &shadow, &object);
    record.paletteFocus = 1;
    record.shadowPanelIcon = kNoPreviewType;
}

}  // namespace title
