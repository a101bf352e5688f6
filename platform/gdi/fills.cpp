// Rectangle and region fills with a brush or an inversion: FillRect,
// FrameRect, InvertRect, PatBlt, FillRgn, FrameRgn, InvertRgn.
#include <algorithm>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"
#include "gdi/raster_ops.h"

namespace gdi {
namespace {

// A ternary raster operation that ignores the source, as a ROP2 code: the
// ROP2 truth-table bit 2p + d is the rop3 bit 4p + d.
int Rop2FromRop3(uint8_t rop3) {
    int table = 0;
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 2; ++d)
            if ((rop3 >> (4 * p + d)) & 1) table |= 1 << (2 * p + d);
    return table + 1;
}

BrushObject* BrushOf(HBRUSH handle) { return LookupAs<BrushObject>(handle, ObjectKind::Brush); }

// Fills a logical rectangle with the brush under a ROP2 (FillRect: copy).
void FillLogicalRect(DcState& dc, int left, int top, int right, int bottom,
                     const BrushObject& brush, int rop2) {
    if (brush.style == BS_NULL && rop2 != R2_NOT && rop2 != R2_BLACK && rop2 != R2_WHITE) return;
    FillDeviceRect(dc, left + dc.origin.x, top + dc.origin.y, right + dc.origin.x,
                   bottom + dc.origin.y, BrushPaintWithRop2(dc, brush, rop2));
}

void FillRegionSpans(DcState& dc, const Region& region, const RopPaint& paint) {
    Region device = region;
    device.Offset(dc.origin.x, dc.origin.y);
    for (const pixman_box32_t& box : device.Boxes())
        FillDeviceRect(dc, box.x1, box.y1, box.x2, box.y2, paint);
}

Region* RegionOf(HRGN handle) {
    auto* object = LookupAs<RegionObject>(handle, ObjectKind::Region);
    return object ? &object->region : nullptr;
}

// The pixels FillRect and InvertRect cover: a reversed rectangle runs back
// from the pixel after its first edge, as a negative PatBlt extent does:
// right + 1 .. left + 1.
RECT ReversedRectFill(const RECT& rect) {
    int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    if (right < left) {
        std::swap(left, right);
        ++left;
        ++right;
    }
    if (bottom < top) {
        std::swap(top, bottom);
        ++top;
        ++bottom;
    }
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

const BrushObject& NotBrush() {
    static BrushObject brush;   // black solid, its colour unused under R2_NOT
    return brush;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&]() -> int {
        DcState* dc = GetDcState(handle);
        BrushObject* brush = BrushOf(brushHandle);
        if (!dc || !rect || !brush) return FALSE;
        const RECT r = ReversedRectFill(*rect);
        FillLogicalRect(*dc, r.left, r.top, r.right, r.bottom, *brush, R2_COPYPEN);
        return TRUE;
    });
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&]() -> int {
        DcState* dc = GetDcState(handle);
        BrushObject* brush = BrushOf(brushHandle);
        if (!dc || !rect || !brush) return FALSE;
        const RECT& r = *rect;
        if (r.right <= r.left || r.bottom <= r.top) return TRUE;
        SpanSet spans;
        spans.AddRect(r.left, r.top, r.right, r.top + 1);
        spans.AddRect(r.left, r.bottom - 1, r.right, r.bottom);
        spans.AddRect(r.left, r.top + 1, r.left + 1, r.bottom - 1);
        spans.AddRect(r.right - 1, r.top + 1, r.right, r.bottom - 1);
        spans.Offset(dc->origin.x, dc->origin.y);
        spans.Normalize();
        if (brush->style != BS_NULL) FillSpans(*dc, spans, BrushPaintWithRop2(*dc, *brush, R2_COPYPEN));
        return TRUE;
    });
}

void InvertRect(HDC handle, const RECT* rect) {
    gdi::StopOnNoMemory([&] {
        DcState* dc = GetDcState(handle);
        if (!dc || !rect) return;
        const RECT r = ReversedRectFill(*rect);
        FillLogicalRect(*dc, r.left, r.top, r.right, r.bottom, NotBrush(), R2_NOT);
    });
}

BOOL PatBlt(HDC handle, int left, int top, int width, int height, DWORD rop) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        const uint8_t rop3 = Rop3Index(rop);
        if (Rop3UsesSource(rop3)) return FALSE;
        // A negative extent runs back from the pixel after the given edge, so
        // the rectangle's far edge is excluded as always: x + w + 1 .. x + 1.
        if (width < 0) {
            left += width + 1;
            width = -width;
        }
        if (height < 0) {
            top += height + 1;
            height = -height;
        }
        BrushObject* brush = BrushOf(dc->attributes.brush);
        const int rop2 = Rop2FromRop3(rop3);
        if (Rop3UsesPattern(rop3) && (!brush || brush->style == BS_NULL)) return TRUE;
        FillLogicalRect(*dc, left, top, left + width, top + height, brush ? *brush : NotBrush(), rop2);
        return TRUE;
    });
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        BrushObject* brush = BrushOf(brushHandle);
        Region* region = RegionOf(regionHandle);
        if (!dc || !brush || !region) return FALSE;
        if (brush->style == BS_NULL) return TRUE;
        FillRegionSpans(*dc, *region, BrushPaintWithRop2(*dc, *brush, R2_COPYPEN));
        return TRUE;
    });
}

BOOL InvertRgn(HDC handle, HRGN regionHandle) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        Region* region = RegionOf(regionHandle);
        if (!dc || !region) return FALSE;
        FillRegionSpans(*dc, *region, BrushPaintWithRop2(*dc, NotBrush(), R2_NOT));
        return TRUE;
    });
}

BOOL FrameRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle, int width, int height) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        BrushObject* brush = BrushOf(brushHandle);
        Region* region = RegionOf(regionHandle);
        if (!dc || !brush || !region || width < 1 || height < 1) return FALSE;
        // The frame is the region less its erosion: the pixels that stay inside
        // the region when moved by up to width across and height down.
        Region inner = *region;
        const int moves[4][2] = {{width, 0}, {-width, 0}, {0, height}, {0, -height}};
        for (const auto& move : moves) {
            Region shifted = *region;
            shifted.Offset(move[0], move[1]);
            inner.Intersect(shifted);
        }
        Region frame = *region;
        frame.Subtract(inner);
        if (brush->style != BS_NULL)
            FillRegionSpans(*dc, frame, BrushPaintWithRop2(*dc, *brush, R2_COPYPEN));
        return TRUE;
    });
}
