// Bitmaps: monochrome and 32-bit colour, their bits, and single pixels.
#include <algorithm>
#include <cstring>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"

namespace gdi {
namespace {

// Returned for an unknown DC, a DC without a surface or a point outside the clip. Its high byte is
// set, which no plain RGB value has, so it can't be mistaken for a pixel's colour.
constexpr COLORREF kClrInvalid = 0xFFFFFFFFu;

// Takes ownership of the surface and gives back the handle of the new bitmap object. A null
// surface becomes handle 0, so the creating calls pass their result on unchecked.
HBITMAP AddBitmap(std::unique_ptr<Surface> surface) {
    if (!surface) return 0;   // no memory: CreateBitmap's failure value
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->surface = std::move(surface);
    return AddObject(std::move(bitmap));
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return gdi::AnswerOrOnNoMemory<HBITMAP>(HBITMAP{0}, [&]() -> HBITMAP {
        // Zero width or height passes this test; only negative sizes are refused.
        if (width < 0 || height < 0 || planes != 1) return 0;
        if (bitsPerPixel != 1 && bitsPerPixel != 32) return 0;
        std::unique_ptr<Surface> surface = bitsPerPixel == 1 ? CreateMonoSurface(width, height)
                                                             : CreateColorSurface(width, height);
        // Reads as many bytes as the whole surface holds, so the caller's buffer must be at least
        // that long and laid out in the surface's own row format.
        if (surface && bits) std::memcpy(surface->Bits(), bits, surface->ByteSize());
        return AddBitmap(std::move(surface));
    });
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    return gdi::AnswerOrOnNoMemory<HBITMAP>(HBITMAP{0}, [&]() -> HBITMAP {
        DcState* dc = GetDcState(handle);
        if (!dc || width < 0 || height < 0) return 0;
        // As in Windows: a memory DC makes bitmaps of its selected bitmap's
        // format (monochrome for a fresh one), a screen DC colour ones.
        const int depth = dc->surface ? dc->surface->BitsPerPixel() : 1;
        return AddBitmap(depth == 1 ? CreateMonoSurface(width, height)
                                    : CreateColorSurface(width, height));
    });
}

// Returns the byte count even when `out` is null, so a caller can ask for the size first. For a
// 32-byte bitmap, a count of 10 gives 10 and a count of 100 gives 32.
LONG GetBitmapBits(HBITMAP handle, LONG count, void* out) {
    return gdi::AnswerOrOnNoMemory<LONG>(LONG{0}, [&]() -> LONG {
        auto* bitmap = LookupAs<BitmapObject>(handle, ObjectKind::Bitmap);
        if (!bitmap || count < 0) return 0;
        const size_t bytes = std::min(static_cast<size_t>(count), bitmap->surface->ByteSize());
        const Surface& surface = *bitmap->surface;
        // Bits read into their own place are already there.
        if (out && bytes && out != surface.Bits()) std::memcpy(out, surface.Bits(), bytes);
        return static_cast<LONG>(bytes);
    });
}

// The pointer leads into the surface the bitmap owns, so it must not be used after that surface is
// gone.
const uint8_t* GetBitmapBitsAddress(HBITMAP handle) {
    const auto* bitmap = LookupAs<BitmapObject>(handle, ObjectKind::Bitmap);
    return bitmap != nullptr ? static_cast<const Surface&>(*bitmap->surface).Bits() : nullptr;
}

LONG SetBitmapBits(HBITMAP handle, DWORD count, const void* bits) {
    return gdi::AnswerOrOnNoMemory<LONG>(LONG{0}, [&]() -> LONG {
        auto* bitmap = LookupAs<BitmapObject>(handle, ObjectKind::Bitmap);
        if (!bitmap || !bits) return 0;
        // A short count overwrites only the start of the bits and leaves the rest as they were; a
        // surplus is ignored.
        const size_t bytes = std::min(static_cast<size_t>(count), bitmap->surface->ByteSize());
        std::memcpy(bitmap->surface->Bits(), bits, bytes);
        return static_cast<LONG>(bytes);
    });
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DcState* dc = GetDcState(handle);
    if (!dc || !dc->surface) return kClrInvalid;
    // The clip and the surface both work in device coordinates: with the origin at (10, 5),
    // logical (3, 4) is tested and read at (13, 9).
    const int dx = x + dc->origin.x, dy = y + dc->origin.y;
    if (!dc->EffectiveClip().Contains(dx, dy)) return kClrInvalid;
    return dc->surface->ColorFromPixel(dc->surface->GetPixelValue(dx, dy));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    DcState* dc = GetDcState(handle);
    if (!dc || !dc->surface) return kClrInvalid;
    const int dx = x + dc->origin.x, dy = y + dc->origin.y;
    if (!dc->EffectiveClip().Contains(dx, dy)) return kClrInvalid;
    const uint32_t pixel = dc->surface->PixelFromColor(color);
    dc->surface->SetPixelValue(dx, dy, pixel);
    // Converted back from the stored pixel value, so the result is the colour the surface could
    // hold, which on a monochrome one may differ from `color`.
    return dc->surface->ColorFromPixel(pixel);
}
