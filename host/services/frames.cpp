// Host video frames: FrameRecord blocks, filling and alpha.
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "host/frames.h"
#include "services/frame_rows.h"
#include "services/window_frame_table.h"

namespace {

// Keeps video frames as memory blocks found through small numbers. NewFrame writes a record's
// bounds and row bytes and files the block in the shared table, GetFrameBuffer turns the number
// back into the block, and DisposeFrame removes both. The pixel routines take the record's address
// instead of the number and reach their rows through FramePixel. The mutex guards the table, not
// the pixels, so a caller must keep a frame alive while drawing in it.
struct FrameEntry {
    Handle block = nullptr;
    bool carriesAlpha = false;
};

struct FrameTable {
    std::mutex mutex;
    std::map<FrameId, FrameEntry> frames;
    FrameId lastIssued = 0;
};

FrameTable& Table() {
    static FrameTable* table = new FrameTable;   // outlives every static destructor
    return *table;
}

// Joins two bytes, low one first, and keeps the sign: FF FF reads as -1.
int16_t ReadShort(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

void WriteShort(uint8_t* p, int32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Tries each number from 1 to INT16_MAX once, starting after the last one issued; 0 means all are
// taken.
FrameId NextFreeId(const FrameTable& table) {
    FrameId candidate = table.lastIssued;
    for (int tries = 0; tries < INT16_MAX; ++tries) {
        candidate = static_cast<FrameId>(candidate >= INT16_MAX ? 1 : candidate + 1);
        if (table.frames.count(candidate) == 0) return candidate;
    }
    return 0;
}

// Largest pixel count NewFrame accepts; a negative value sets no limit.
std::atomic<int32_t> largestFrameAllowed{-1};

}  // namespace

void FailFramesLargerThan(int32_t pixels) { largestFrameAllowed = pixels; }

RECT FrameBounds(const uint8_t* frameRecord) {
    const uint8_t* b = frameRecord + kFrameBoundsOffset;
    return RECT{ReadShort(b), ReadShort(b + 2), ReadShort(b + 4), ReadShort(b + 6)};
}

int32_t FrameRowBytes(const uint8_t* frameRecord) {
    return ReadShort(frameRecord + kFrameRowBytesOffset) & kFrameRowBytesMask;
}

uint8_t* FramePixel(uint8_t* frameRecord, int x, int y) {
    const RECT bounds = FrameBounds(frameRecord);
    // Rows are stored bottom up: in a frame 480 high, y 0 is stored row 479 and y 479 is row 0.
    // Both x and y count from the frame's top left corner, and neither is checked.
    const int64_t row = int64_t{bounds.bottom} - bounds.top - 1 - y;
    return frameRecord + kFramePixelsOffset + row * FrameRowBytes(frameRecord) + int64_t{4} * x;
}

int16_t NewFrame(FrameId* out, const RECT* bounds) {
    if (out == nullptr || bounds == nullptr) return kFrameSizeError;
    *out = 0;
    const int32_t width = int32_t{bounds->right} - bounds->left;
    const int32_t height = int32_t{bounds->bottom} - bounds->top;
    if (width < 0 || height < 0 || width > kMaxFrameWidth) return kFrameSizeError;
    const int32_t allowed = largestFrameAllowed;
    // A 100 by 50 frame has 5000 pixels, so it passes a limit of 5000 and fails one of 4999.
    if (allowed >= 0 && width * height > allowed) return kMemFullError;
    const int32_t rowBytes = width * 4;
    const Handle block = NewClearBlock(kFramePixelsOffset + rowBytes * height);
    if (block == nullptr) return kMemFullError;
    uint8_t* record = *block;
    // Only the size is written, not the caller's origin: bounds of 10, 20, 110, 70 are stored as
    // 100 by 50.
    WriteShort(record + kFrameBoundsOffset + 4, width);
    WriteShort(record + kFrameBoundsOffset + 6, height);
    WriteShort(record + kFrameRowBytesOffset, rowBytes);
    FrameTable& table = Table();
    std::lock_guard lock(table.mutex);
    const FrameId id = NextFreeId(table);
    if (id == 0) {
        // No table entry owns the block yet, so it has to be freed here.
        DisposeBlock(block);
        return kMemFullError;
    }
    table.frames[id] = FrameEntry{block, false};
    table.lastIssued = id;
    *out = id;
    return 0;
}

void DisposeFrame(FrameId frame) {
    Handle block = nullptr;
    {
        FrameTable& table = Table();
        std::lock_guard lock(table.mutex);
        const auto found = table.frames.find(frame);
        if (found == table.frames.end()) return;
        block = found->second.block;
        table.frames.erase(found);
    }
    // The entry is already out of the table, so no lookup can return the block while it is being
    // freed.
    ForgetWindowFrame(frame);
    DisposeBlock(block);
}

Handle GetFrameBuffer(FrameId frame) {
    FrameTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.frames.find(frame);
    return found != table.frames.end() ? found->second.block : nullptr;
}

void GetFrameRect(FrameId frame, RECT* out) {
    if (out == nullptr) return;
    const Handle block = GetFrameBuffer(frame);
    *out = block != nullptr ? FrameBounds(*block) : RECT{0, 0, 0, 0};
}

void FillFrameRect(uint8_t* frameRecord, const RECT* rect, int32_t color) {
    if (frameRecord == nullptr || rect == nullptr) return;
    const RECT bounds = FrameBounds(frameRecord);
    // The rectangle is clipped to the frame: with bounds 0 to 100, a span from -10 to 30 becomes 0
    // to 30.
    const int left = rect->left > bounds.left ? rect->left : bounds.left;
    const int top = rect->top > bounds.top ? rect->top : bounds.top;
    const int right = rect->right < bounds.right ? rect->right : bounds.right;
    const int bottom = rect->bottom < bounds.bottom ? rect->bottom : bounds.bottom;
    // An empty height needs no test, as the loop then does not run.
    if (right <= left) return;
    // Filled pixels are written fully opaque.
    const uint32_t word = frame_rows::PixelWord(color, 0xFF);
    for (int y = top; y < bottom; ++y)
        frame_rows::FillPixels(FramePixel(frameRecord, left - bounds.left, y - bounds.top), right - left, word);
}

// Only the low byte of alpha is used, so 256 acts as 0. The frame is marked even when it has no
// pixels.
void SetFrameAlpha(uint8_t* frameRecord, int16_t alpha) {
    if (frameRecord == nullptr) return;
    const RECT bounds = FrameBounds(frameRecord);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    for (int y = 0; y < height; ++y)
        frame_rows::SetAlphaBytes(FramePixel(frameRecord, 0, y), width, static_cast<uint8_t>(alpha));
    MarkFrameCarriesAlpha(frameRecord);
}

void MarkFrameCarriesAlpha(const uint8_t* frameRecord) {
    if (frameRecord == nullptr) return;
    FrameTable& table = Table();
    std::lock_guard lock(table.mutex);
    // The caller has only the record's address, so the entries are searched for the block now at
    // that address. A record that is not in the table changes nothing.
    for (auto& [id, entry] : table.frames)
        if (*entry.block == frameRecord) entry.carriesAlpha = true;
}

bool FrameCarriesAlpha(FrameId frame) {
    FrameTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.frames.find(frame);
    return found != table.frames.end() && found->second.carriesAlpha;
}
