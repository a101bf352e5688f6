// DrawClipFrame: a clip item's picture into a frame or a window frame.
#include <algorithm>
#include <atomic>

#include "host/window_frames.h"

namespace {

// Draws the picture of a clip item into a frame, or into a window through a window frame.
// DrawClipFrame checks its input and picks the path: a plain frame is drawn directly, while a
// window gets a temporary frame that is filled the same way and then shown. Titles are handed to
// the registered callback, and stills are scaled here. The callback and the last outcome are
// process-wide atomics, so a title can be drawn only after a callback is registered, and
// DrawingDone reports the most recent call whatever its target.
std::atomic<TitleVideoProc> titleVideo{nullptr};
std::atomic<int32_t> lastOutcome{0};

constexpr int16_t kClipDrawError = -1;

// Nearest-pixel scaling of the still into rect (clipped to the frame), opaque.
void DrawStill(const ItemPicture& picture, uint8_t* record, const RECT& rect) {
    const RECT bounds = FrameBounds(record);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Only the loop range is clipped. The source position below still counts from the unclipped
    // rectangle, so a still partly off the frame keeps its scale and loses just its outer part.
    const int x0 = std::max<int>(rect.left, 0), x1 = std::min<int>(rect.right, bounds.right);
    const int y0 = std::max<int>(rect.top, 0), y1 = std::min<int>(rect.bottom, bounds.bottom);
    for (int y = y0; y < y1; ++y) {
        // Samples at pixel centres: 4 source rows into 2 give (1 × 4) / 4 = 1 and (3 × 4) / 4 = 3.
        // The result stays below picture.height because 2 × (y − top) + 1 is less than 2 × height.
        const int sy = static_cast<int>((static_cast<int64_t>(2 * (y - rect.top) + 1) * picture.height) / (2 * height));
        const uint8_t* row = picture.pixels + static_cast<size_t>(sy) * static_cast<size_t>(picture.width) * 4;
        for (int x = x0; x < x1; ++x) {
            const int sx = static_cast<int>((static_cast<int64_t>(2 * (x - rect.left) + 1) * picture.width) / (2 * width));
            uint8_t* pixel = FramePixel(record, x, y);
            std::copy(row + 4 * sx, row + 4 * sx + 3, pixel);
            pixel[3] = 0xFF;
        }
    }
}

// Draws into a plain frame at rect.
int16_t DrawIntoFrame(ItemId item, FrameId frame, const RECT& rect) {
    const int32_t kind = GetItemKind(item);
    if ((kind & kItemIsTitle) != 0) {
        TitleVideoProc proc = titleVideo.load();
        if (proc == nullptr) return kClipDrawError;
        return proc(0, GetItemFile(item), frame, &rect, 0, 0) == 0 ? 0 : kClipDrawError;
    }
    ItemPicture picture;
    if (!GetItemPicture(item, &picture)) return kClipDrawError;
    Handle block = GetFrameBuffer(frame);
    if (block == nullptr) return kNoFrameError;
    // The earlier lock state is put back afterwards, so a block the caller had locked stays
    // locked. The handle is dereferenced only once the block is locked.
    const uint8_t state = GetBlockState(block);
    LockBlock(block);
    DrawStill(picture, *block, rect);
    SetBlockState(block, state);
    return 0;
}

// Draws into a frame of the rectangle's size, then shows it in the window.
int16_t DrawIntoWindow(ItemId item, FrameId windowFrame, const RECT& rect) {
    // The same size moved to the origin, so the scratch frame holds exactly the picture and
    // ShowFrame copies it without scaling.
    const RECT local{0, 0, static_cast<int16_t>(rect.right - rect.left), static_cast<int16_t>(rect.bottom - rect.top)};
    FrameId scratch = 0;
    const int16_t made = NewFrame(&scratch, &local);
    if (made != 0) return made;
    int16_t result = DrawIntoFrame(item, scratch, local);
    // Shown only when drawing worked; the scratch frame is disposed of on either path.
    if (result == 0) result = ShowFrame(scratch, windowFrame, &local, &rect);
    DisposeFrame(scratch);
    return result;
}

}  // namespace

void RegisterTitleVideoProc(TitleVideoProc proc) { titleVideo.store(proc); }

int16_t DrawClipFrame(int32_t, ItemId item, FrameId target, const RECT* rect, int32_t) {
    int16_t result = kClipDrawError;
    if (rect != nullptr && rect->right > rect->left && rect->bottom > rect->top && ItemExists(item)) {
        result = GetWindowFrameWindow(target) != 0 ? DrawIntoWindow(item, target, *rect)
                                                  : DrawIntoFrame(item, target, *rect);
    }
    // Stored for rejected input too, so a null or empty rectangle or an unknown item also reads as
    // failed.
    lastOutcome.store(result == 0 ? kDrawingSucceeded : kDrawingFailed);
    return result;
}

int32_t DrawingDone() { return lastOutcome.load(); }
