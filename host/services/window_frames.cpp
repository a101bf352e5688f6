// Window frames and putting frame pixels on the screen: ShowFrame,
// BlendFrame, FillColorRect.
#include "host/window_frames.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gdi.h"
#include "platform/user.h"
#include "services/window_frame_table.h"

namespace {

// Marks certain frame ids as standing for a window and draws ordinary frames into those windows.
// NewWindowFrame registers an id in a table behind a mutex, SetFrameTargetDC can bind a device
// context to it, and ForgetWindowFrame takes it out again. ShowFrame looks the target up, clips to
// the client area, scales the source pixels into a temporary buffer and copies that to the bound
// context or to one borrowed from the window. BlendFrame works on plain pixel memory and
// FillColorRect on a window or context, both without the table.
struct WindowFrame {
    HWND window = 0;
    HDC boundDc = 0;
};

struct WindowFrameTable {
    std::mutex mutex;
    std::map<FrameId, WindowFrame> frames;
};

WindowFrameTable& Table() {
    static WindowFrameTable* table = new WindowFrameTable;   // outlives every static destructor
    return *table;
}

// Hands out a copy made under the lock, so callers can draw without holding it; a later
// SetFrameTargetDC does not reach a copy already taken.
bool FindWindowFrame(FrameId id, WindowFrame* out) {
    WindowFrameTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.frames.find(id);
    if (it == table.frames.end()) return false;
    *out = it->second;
    return true;
}

// Source coordinate of destination pixel d of n, spanning the source
// [from, from + span): the source pixel under the destination pixel's centre.
int SourceAt(int d, int n, int from, int span) {
    // Doubling keeps the half-pixel centre in whole numbers: two pixels over a span of 10 read 1 *
    // 10 / 4 = 2 and 3 * 10 / 4 = 7. n must not be 0.
    return from + static_cast<int>((static_cast<int64_t>(2 * d + 1) * span) / (2 * static_cast<int64_t>(n)));
}

// Top-down rows of 0x00RRGGBB (bytes B, G, R, 0), the platform's 32-bit
// bitmap layout, of the part `visible` of the source rectangle scaled to the
// destination rectangle.
std::vector<uint8_t> ScaledRows(uint8_t* record, const RECT& source, const RECT& destination, const RECT& visible) {
    const RECT bounds = FrameBounds(record);
    const int width = visible.right - visible.left, height = visible.bottom - visible.top;
    const int fullWidth = destination.right - destination.left, fullHeight = destination.bottom - destination.top;
    // The zero fill matters: pixels skipped below because their source lies outside the frame stay
    // black.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const int spanX = source.right - source.left, spanY = source.bottom - source.top;
    for (int y = 0; y < height; ++y) {
        // Positions count from the full destination, not the visible part, so clipping never
        // changes the scale. With destination.left at -10, width 20 and a source span of 40 from
        // 0, visible column 0 is pixel 10 and reads source column 21 * 40 / 40 = 21.
        const int sy = SourceAt(visible.top - destination.top + y, fullHeight, source.top, spanY);
        if (sy < 0 || sy >= bounds.bottom) continue;
        uint8_t* out = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const int sx = SourceAt(visible.left - destination.left + x, fullWidth, source.left, spanX);
            if (sx < 0 || sx >= bounds.right) continue;
            const uint8_t* pixel = FramePixel(record, sx, sy);
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
        }
    }
    return rows;
}

// The part of the destination inside the window's client area: nothing
// outside it can show, so no larger bitmap is ever made.
RECT VisiblePart(HWND window, const RECT& destination) {
    RECT client{};
    GetClientRect(window, &client);
    // Without an overlap the result has right <= left or bottom <= top, which ShowFrame tests
    // before it sizes a buffer.
    return RECT{std::max(destination.left, client.left), std::max(destination.top, client.top),
                std::min(destination.right, client.right), std::min(destination.bottom, client.bottom)};
}

void BlitRows(HDC dc, const RECT& destination, int width, int height, const std::vector<uint8_t>& rows) {
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, rows.data());
    HDC memory = CreateCompatibleDC(0);
    if (bitmap != 0 && memory != 0) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, destination.left, destination.top, width, height, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the context before the deletes below, since GDI does not delete
        // a bitmap that is still selected.
        SelectObject(memory, old);
    }
    if (memory != 0) DeleteDC(memory);
    if (bitmap != 0) DeleteObject(bitmap);
}

uint8_t Mix(uint8_t s, uint8_t d, uint8_t ws, uint8_t wd) {
    // Adding 127 rounds to nearest: s 200 at weight 128 and d 100 at weight 127 give (25600 +
    // 12700 + 127) / 255 = 150. Weights may sum to more than 255, hence the cap.
    const int value = (s * ws + d * wd + 127) / 255;
    return static_cast<uint8_t>(std::min(value, 255));
}

}  // namespace

void ForgetWindowFrame(FrameId frame) {
    WindowFrameTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Erasing an id that was never a window frame does nothing, so any frame can be passed.
    table.frames.erase(frame);
}

FrameId NewWindowFrame(HWND window) {
    if (!IsWindow(window)) return 0;
    const RECT empty{0, 0, 0, 0};
    FrameId id = 0;
    // The bounds are empty because ShowFrame draws to the window and never into this frame's
    // pixels; only the id is wanted.
    if (NewFrame(&id, &empty) != 0 || id == 0) return 0;
    WindowFrameTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.frames[id] = WindowFrame{window, 0};
    return id;
}

HWND GetWindowFrameWindow(FrameId windowFrame) {
    WindowFrame frame;
    return FindWindowFrame(windowFrame, &frame) ? frame.window : HWND{0};
}

void SetFrameTargetDC(FrameId windowFrame, HDC dc) {
    WindowFrameTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.frames.find(windowFrame);
    // Binding 0 makes ShowFrame borrow the window's own context again.
    if (it != table.frames.end()) it->second.boundDc = dc;
}

int16_t ShowFrame(FrameId frame, FrameId windowFrame, const RECT* source, const RECT* destination) {
    WindowFrame target;
    if (!FindWindowFrame(windowFrame, &target)) return kNotWindowFrameError;
    Handle block = GetFrameBuffer(frame);
    if (block == nullptr) return kNoFrameError;
    const RECT visible = VisiblePart(target.window, *destination);
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    // Nothing visible or an empty source counts as success; it also keeps empty sizes away from
    // the scaling.
    if (width <= 0 || height <= 0 || source->right <= source->left || source->bottom <= source->top) return 0;
    // The block stays locked while ScaledRows reads through the raw pointer. Putting the saved
    // state back, rather than unlocking, keeps a block locked that was locked before the call.
    const uint8_t state = GetBlockState(block);
    LockBlock(block);
    const std::vector<uint8_t> rows = ScaledRows(*block, *source, *destination, visible);
    SetBlockState(block, state);
    const HDC dc = target.boundDc != 0 ? target.boundDc : GetDC(target.window);
    BlitRows(dc, visible, width, height, rows);
    // Only a context borrowed here is released; a bound one stays with whoever set it.
    if (target.boundDc == 0) ReleaseDC(target.window, dc);
    return 0;
}

void BlendFrame(const uint8_t* sourcePixels, uint8_t* destinationPixels, int32_t rowBytes, int16_t width,
                int16_t height, const uint8_t* table) {
    // Both images share one row stride, which must hold at least four bytes per pixel.
    if (sourcePixels == nullptr || destinationPixels == nullptr || table == nullptr || width <= 0 ||
        height <= 0 || rowBytes < 4 * width) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = sourcePixels + static_cast<size_t>(y) * static_cast<size_t>(rowBytes);
        uint8_t* d = destinationPixels + static_cast<size_t>(y) * static_cast<size_t>(rowBytes);
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            // The table holds a pair of weights, source then destination, for each source alpha:
            // alpha 128 uses entries 256 and 257, so 512 bytes must be readable. The fourth byte
            // is mixed by the same weights as the colours.
            const uint8_t ws = table[2 * s[3]], wd = table[2 * s[3] + 1];
            for (int c = 0; c < 4; ++c) d[c] = Mix(s[c], d[c], ws, wd);
        }
    }
}

void FillColorRect(HWND window, HDC dc, const RECT* rect, int32_t color) {
    if (rect == nullptr) return;
    const HDC target = dc != 0 ? dc : GetDC(window);
    if (target == 0) return;
    // The top byte is masked off because GDI reads it as a colour type, not as part of the colour.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color & 0x00FFFFFF));
    FillRect(target, rect, brush);
    DeleteObject(brush);
    if (dc == 0) ReleaseDC(window, target);
}
