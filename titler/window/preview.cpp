// Rendering the preview frame: background, objects, and the blend of
// clear-over-clip mode.
#include "window/preview.h"

#include <array>

#include "document/title_format.h"
#include "host/frames.h"
#include "host/items.h"
#include "host/window_frames.h"
#include "platform/gdi.h"
#include "render/object_walk.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {
namespace {

// The mask's right and bottom are four times the frame's plus 64: a frame 320 wide gives 1344.
constexpr int kMaskScale = 4;
constexpr int kMaskMargin = 64;
constexpr int32_t kClearOverClipWhite = 0x00FFFFFF;
constexpr int32_t kBackgroundClipFlags = 0x8018;

// The time of the background clip shown: the window's preview position
// within the clip's in and out points.
int32_t BackgroundClipTime(const TitleWindowRecord& record) {
    const int32_t in = GetItemTime(record.backgroundClip, kItemTimeIn);
    const int32_t out = GetItemTime(record.backgroundClip, kItemTimeOut);
    // The position is a fraction in 65536ths: with in at 1000, out at 3000 and a position of
    // 32768, the time is 2000. The product is taken in 64 bits because a long clip would overflow
    // 32.
    return in + static_cast<int32_t>((static_cast<int64_t>(out - in) * record.previewPosition) / 65536);
}

// Keeps a one-bit bitmap selected into the device context for as long as the object lives. The
// context must outlive it, because the destructor puts the former bitmap back before deleting this
// one; GDI does not delete a bitmap that is still selected. If creation fails, bitmap() is 0 and
// the destructor does nothing.
class MaskBitmap {
public:
    MaskBitmap(HDC dc, const RECT& rect)
        : dc_(dc), bitmap_(CreateBitmap(rect.right - rect.left, rect.bottom - rect.top, 1, 1, nullptr)) {
        if (bitmap_ != 0) previous_ = SelectObject(dc_, bitmap_);
    }
    ~MaskBitmap() {
        if (bitmap_ == 0) return;
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
    }
    // A copy would delete the same bitmap a second time.
    MaskBitmap(const MaskBitmap&) = delete;
    MaskBitmap& operator=(const MaskBitmap&) = delete;
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = 0;
};

// Needs a title and an allocated mask buffer, both of which RenderPreview checks first. The
// background goes into the preview frame; the objects go on top of it, or in clear-over-clip mode
// into a temporary white frame that is blended in at the end.
void RenderIntoPreviewFrame(TitleWindowRecord& record, HDC maskDC, HBITMAP maskBitmap) {
    const uint8_t* header = *record.title;
    const int16_t colorIndex = header[kHdrSafeColors] != 0 ? 1 : 0;
    // The header holds two 4-byte backgrounds; the flag picks the second, and the same index goes
    // to the renderers.
    const int32_t background = ReadLong(header + kHdrBackground + 4 * colorIndex);
    const RECT frameRect = TitleFrameRect(record);

    bool clearOverClip = ClearOverClipMode(record);
    FrameId target = record.previewFrame;
    FrameId temporary = 0;
    if (clearOverClip) {
        if (NewFrame(&temporary, &frameRect) != 0 || temporary == 0) {
            // Without a temporary frame the objects are drawn straight over the background, and
            // the blend below is skipped.
            clearOverClip = false;
        } else {
            target = temporary;
        }
    }
    if (record.backgroundClip != 0) {
        RECT previewRect{};
        GetFrameRect(record.previewFrame, &previewRect);
        // Drawn into the preview frame and not into the target, which may be the temporary frame.
        DrawClipFrame(BackgroundClipTime(record), record.backgroundClip, record.previewFrame, &previewRect,
                      kBackgroundClipFlags);
    } else {
        FillFrameRect(*GetFrameBuffer(record.previewFrame), &frameRect, background);
    }
    if (clearOverClip) {
        RECT temporaryRect{};
        GetFrameRect(temporary, &temporaryRect);
        FillFrameRect(*GetFrameBuffer(temporary), &temporaryRect, kClearOverClipWhite);
    }

    // Locked because the renderers work from the block's bare address until the walk is over.
    LockBlock(record.title);
    const RenderContext context{nullptr,          GetFrameBuffer(target), nullptr,   nullptr,
                                record.previewMask.bits, record.previewMask.rowBytes, &record.previewMask.rect,
                                colorIndex,       &background,            record.draft, maskDC, maskBitmap, nullptr};
    RenderTitleObjects(*record.title, GetBlockSize(record.title), context, TitleRenderers());
    UnlockBlock(record.title);

    if (clearOverClip) {
        std::array<uint8_t, 512> weights{};
        // One pair of weights for each byte value, adding up to 255: value 64 gives 64 and 191.
        for (int i = 0; i < 256; ++i) {
            weights[2 * i] = static_cast<uint8_t>(i);
            weights[2 * i + 1] = static_cast<uint8_t>(255 - i);
        }
        uint8_t* source = *GetFrameBuffer(temporary);
        uint8_t* destination = *GetFrameBuffer(record.previewFrame);
        RECT temporaryRect{};
        GetFrameRect(temporary, &temporaryRect);
        BlendFrame(source + kFramePixelsOffset, destination + kFramePixelsOffset,
                   FrameRowBytes(source) & kFrameRowBytesMask, static_cast<int16_t>(temporaryRect.right - temporaryRect.left),
                   static_cast<int16_t>(temporaryRect.bottom - temporaryRect.top), weights.data());
        DisposeFrame(temporary);
    }
}

}  // namespace

// Draft mode and a missing title are ruled out before the objects are looked at.
bool ClearOverClipMode(const TitleWindowRecord& record) {
    if (record.draft != 0 || record.title == nullptr) return false;
    return AnyClearStartStop(record) != 0;
}

void FreeMaskBuffer(TitleWindowRecord& record) {
    if (record.previewMask.bits != nullptr) DisposeBlock(record.previewMask.bits);
    // Cleared so that a second call frees nothing; the rectangle and row size keep their old
    // values.
    record.previewMask.bits = nullptr;
}

// Answers 0 on success and 1 on failure. The old buffer goes first, so after a failure the record
// holds none, and the other mask fields are written only once the new block exists.
uint8_t AllocMaskBuffer(TitleWindowRecord& record) {
    FreeMaskBuffer(record);
    const RECT frame = TitleFrameRect(record);
    // Left and top are not scaled. A frame of 0, 0, 320, 240 gives a mask 1344 wide and 1024 high.
    const RECT maskRect{frame.left, frame.top, static_cast<int16_t>(kMaskScale * frame.right + kMaskMargin),
                        static_cast<int16_t>(kMaskScale * frame.bottom + kMaskMargin)};
    // A bitmap of the mask's size tells its row size and height.
    const HBITMAP probe = CreateBitmap(maskRect.right - maskRect.left, maskRect.bottom - maskRect.top, 1, 1, nullptr);
    if (probe == 0) return 1;
    BITMAP info{};
    GetObject(probe, sizeof info, &info);
    DeleteObject(probe);
    // The row size comes from GDI, so the buffer matches its row padding: 168 bytes for 1344
    // pixels, 172032 bytes for 1024 rows.
    Handle bits = NewBlock(static_cast<int32_t>(info.bmWidthBytes) * info.bmHeight);
    if (bits == nullptr) return 1;
    record.previewMask.rect = maskRect;
    record.previewMask.bits = bits;
    record.previewMask.rowBytes = info.bmWidthBytes;
    return 0;
}

// Each path returns 0, so the result does not tell success from failure; a lack of memory for the
// mask is reported to the window instead. The mask buffer and the device context last for this
// call only and are released on each way out.
uint8_t RenderPreview(HWND window, HDC dc, uint8_t reRender) {
    const HDC maskDC = CreateCompatibleDC(0);
    if (maskDC == 0) return 0;
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) {
        DeleteDC(maskDC);
        return 0;
    }
    if (AllocMaskBuffer(*record) != 0) {
        DeleteDC(maskDC);
        ReportOutOfMemory(window, *record);
        return 0;
    }
    {
        // The braces end the bitmap's life before the device context is deleted below. On the
        // failure path that order does not matter, as there is no bitmap to deselect.
        MaskBitmap mask(maskDC, record->previewMask.rect);
        if (mask.bitmap() == 0) {
            FreeMaskBuffer(*record);
            DeleteDC(maskDC);
            ReportOutOfMemory(window, *record);
            return 0;
        }
        // With any other value the frame is shown as it was last rendered.
        if (reRender == 1) RenderIntoPreviewFrame(*record, maskDC, mask.bitmap());

        const RECT frameRect = TitleFrameRect(*record);
        RECT shown = frameRect;
        TitleToWindowRect(window, &shown);
        ShowFrame(record->previewFrame, record->windowFrame, &frameRect, &shown);
        // Drawn on the window after the frame is shown, so the guides never become part of the
        // preview frame.
        if ((*record->title)[kHdrShowSafeTitles] != 0) DrawSafeTitleGuides(window, dc, &shown);
    }
    DeleteDC(maskDC);
    FreeMaskBuffer(*record);
    return 0;
}

}  // namespace title
