// Pens, brushes and the object calls common to every kind: GetObject,
// DeleteObject, UnrealizeObject.
#include <algorithm>
#include <cstring>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"

namespace gdi {
namespace {

template <typename T>
int CopyOut(const T& value, int size, void* out) {
    if (!out) return static_cast<int>(sizeof(T));
    const int count = std::min(size, static_cast<int>(sizeof(T)));
    if (count <= 0) return 0;
    std::memcpy(out, &value, static_cast<size_t>(count));
    return count;
}

}  // namespace

int PenObject::Describe(int size, void* out) const {
    LOGPEN pen{};
    pen.lopnStyle = static_cast<UINT>(style);
    pen.lopnWidth = POINT{static_cast<int16_t>(width), 0};
    pen.lopnColor = color;
    return CopyOut(pen, size, out);
}

int BrushObject::Describe(int size, void* out) const {
    LOGBRUSH brush{};
    brush.lbStyle = style;
    brush.lbColor = color;
    return CopyOut(brush, size, out);
}

int BitmapObject::Describe(int size, void* out) const {
    BITMAP bitmap{};
    bitmap.bmType = 0;
    bitmap.bmWidth = static_cast<int16_t>(surface->Width());
    bitmap.bmHeight = static_cast<int16_t>(surface->Height());
    bitmap.bmWidthBytes = static_cast<int16_t>(surface->Stride());
    bitmap.bmPlanes = 1;
    bitmap.bmBitsPixel = static_cast<BYTE>(surface->BitsPerPixel());
    bitmap.bmBits = nullptr;
    return CopyOut(bitmap, size, out);
}

bool IsSelectedInAnyDc(HGDIOBJ object);   // dc.cpp

}  // namespace gdi

using namespace gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
    return gdi::AnswerOrOnNoMemory<HPEN>(HPEN{0}, [&]() -> HPEN {
        if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
        auto pen = std::make_unique<PenObject>();
        pen->style = style;
        pen->width = std::max(width, 0);
        pen->color = color;
        return AddObject(std::move(pen));
    });
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return gdi::AnswerOrOnNoMemory<HPEN>(HPEN{0}, [&]() -> HPEN {
        if (!pen) return 0;
        return CreatePen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
    });
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return gdi::AnswerOrOnNoMemory<HBRUSH>(HBRUSH{0}, [&]() -> HBRUSH {
        auto brush = std::make_unique<BrushObject>();
        brush->style = BS_SOLID;
        brush->color = color;
        return AddObject(std::move(brush));
    });
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    return gdi::AnswerOrOnNoMemory<HBRUSH>(HBRUSH{0}, [&]() -> HBRUSH {
        auto* source = LookupAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
        if (!source) return 0;
        auto brush = std::make_unique<BrushObject>();
        brush->style = BS_PATTERN;
        // The brush keeps its own copy of the top-left 8 × 8 pixels, so the
        // bitmap may be deleted afterwards; a smaller bitmap repeats.
        const Surface& surface = *source->surface;
        for (int y = 0; y < 8; ++y) {
            uint8_t row = 0;
            for (int x = 0; x < 8; ++x) {
                const uint32_t pixel = surface.GetPixelValue(x % surface.Width(), y % surface.Height());
                const bool white = surface.BitsPerPixel() == 1
                                       ? (pixel & 1) != 0
                                       : surface.ColorFromPixel(pixel) == RGB(255, 255, 255);
                if (white) row = static_cast<uint8_t>(row | (0x80 >> x));
            }
            brush->pattern[y] = row;
        }
        return AddObject(std::move(brush));
    });
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    return gdi::AnswerOrOnNoMemory<HBRUSH>(HBRUSH{0}, [&]() -> HBRUSH {
        if (!logBrush) return 0;
        if (logBrush->lbStyle == BS_NULL) return GetStockObject(NULL_BRUSH);
        if (logBrush->lbStyle == BS_SOLID) return CreateSolidBrush(logBrush->lbColor);
        return 0;   // hatched and indirect pattern brushes are not used by our callers
    });
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* found = LookupObject(object);
    if (!found || found->Kind() == ObjectKind::Dc) return FALSE;
    if (IsStockHandle(object)) return TRUE;   // stock objects are never deleted
    // A selected object stays alive: deleting it would leave the DC drawing
    // with a dangling handle.
    if (IsSelectedInAnyDc(object)) return FALSE;
    return RemoveObject(object) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int size, void* out) {
    GdiObject* found = LookupObject(object);
    if (!found || size < 0) return 0;
    return found->Describe(size, out);
}

BOOL UnrealizeObject(HGDIOBJ object) {
    // Brushes are realised afresh at each use against the DC's brush origin,
    // so there is nothing cached to reset; it only has to be a valid object.
    GdiObject* found = LookupObject(object);
    return (found && found->Kind() != ObjectKind::Dc) ? TRUE : FALSE;
}
