// Region objects (HRGN) and the clip region of a DC.
#include <algorithm>
#include <optional>
#include <utility>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"

namespace gdi {
namespace {

// The widest area a 16-bit coordinate can name: "no clip" as a region.
constexpr int kCoordMin = -32768;
constexpr int kCoordMax = 32767;

// The pointer reaches into the object behind the handle and owns nothing; callers must check for
// null, the answer when the lookup finds no region.
Region* RegionOf(HRGN handle) {
    auto* object = LookupAs<RegionObject>(handle, ObjectKind::Region);
    return object ? &object->region : nullptr;
}

// Sorts the corners first, since Region would treat a reversed rectangle as empty: (10, 20, 0, 5)
// becomes (0, 5, 10, 20).
Region Normalized(int left, int top, int right, int bottom) {
    return Region(std::min(left, right), std::min(top, bottom), std::max(left, right),
                  std::max(top, bottom));
}

Region NoClip() { return Region(kCoordMin, kCoordMin, kCoordMax, kCoordMax); }

int ClipComplexity(DcState& dc) { return dc.EffectiveClip().Complexity(); }

// Puts `clip` in as the DC's clip and answers the complexity of what the DC
// now draws through; when memory runs out working that out, the old clip
// comes back, so a call that answers ERROR has changed nothing.
int ReplaceClip(DcState& dc, std::optional<Region> clip) {
    // After the swap the parameter holds the previous clip, ready for the way back.
    std::swap(dc.attributes.clip, clip);
    // Must follow the swap and precede ClipComplexity, so that the effective clip is worked out
    // from the new one.
    dc.InvalidateClip();
    try {
        return ClipComplexity(dc);
    } catch (...) {
        std::swap(dc.attributes.clip, clip);
        dc.InvalidateClip();
        // Passed on so that the caller's guard answers ERROR.
        throw;
    }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return gdi::AnswerOrOnNoMemory<HRGN>(HRGN{0}, [&]() -> HRGN {
        auto object = std::make_unique<RegionObject>();
        object->region = Normalized(left, top, right, bottom);
        return AddObject(std::move(object));
    });
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return gdi::AnswerOrOnNoMemory<HRGN>(HRGN{0}, [&]() -> HRGN {
        if (!rect) return 0;
        return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
    });
}

// Gives the existing object new pixels under the same handle; with no return value, an unknown
// handle is silently ignored.
void SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    gdi::StopOnNoMemory([&] {
        if (Region* region = RegionOf(handle)) *region = Normalized(left, top, right, bottom);
    });
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        Region* target = RegionOf(dst);
        Region* a = RegionOf(src1);
        if (!target || !a) return ERROR;
        // Handled before src2 is looked up, so a copy works whatever src2 holds.
        if (mode == RGN_COPY) {
            *target = *a;
            return target->Complexity();
        }
        Region* b = RegionOf(src2);
        if (!b) return ERROR;
        // Working on a copy lets dst be the same region as src1 or src2: with dst == src2 and
        // RGN_DIFF, src2 is still intact while it is subtracted. An unknown mode or a lack of
        // memory also leaves dst as it was.
        Region result = *a;
        switch (mode) {
        case RGN_AND: result.Intersect(*b); break;
        case RGN_OR: result.Union(*b); break;
        case RGN_XOR: result.Xor(*b); break;
        case RGN_DIFF: result.Subtract(*b); break;
        default: return ERROR;
        }
        *target = std::move(result);
        return target->Complexity();
    });
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        Region* region = RegionOf(handle);
        if (!region) return ERROR;
        region->Offset(dx, dy);
        return region->Complexity();
    });
}

// FALSE covers both a point outside and a handle that is no region.
BOOL PtInRegion(HRGN handle, int x, int y) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        Region* region = RegionOf(handle);
        return region && region->Contains(x, y) ? TRUE : FALSE;
    });
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        Region* region = RegionOf(handle);
        if (!region || !rect) return FALSE;
        // The corners go in unsorted, so a reversed rectangle overlaps nothing, unlike in
        // CreateRectRgn.
        return region->OverlapsRect(rect->left, rect->top, rect->right, rect->bottom) ? TRUE : FALSE;
    });
}

int GetRgnBox(HRGN handle, RECT* out) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        Region* region = RegionOf(handle);
        if (!region || !out) return ERROR;
        // An empty region fills `out` with zeros and answers NULLREGION; on ERROR `out` is not
        // written.
        const pixman_box32_t box = region->Extents();
        SetRect(out, box.x1, box.y1, box.x2, box.y2);
        return region->Complexity();
    });
}

BOOL EqualRgn(HRGN a, HRGN b) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        Region* first = RegionOf(a);
        Region* second = RegionOf(b);
        return first && second && first->Equals(*second) ? TRUE : FALSE;
    });
}

int SelectClipRgn(HDC handle, HRGN region) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        DcState* dc = GetDcState(handle);
        if (!dc) return ERROR;
        // No clip at all differs from an empty region, which would let nothing be drawn. A nonzero
        // handle that is no region is an error and keeps the present clip.
        if (!region) return ReplaceClip(*dc, std::nullopt);
        const Region* source = RegionOf(region);
        if (!source) return ERROR;
        return ReplaceClip(*dc, *source);   // the DC keeps its own copy
    });
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        DcState* dc = GetDcState(handle);
        if (!dc) return ERROR;
        // Edits a copy, so the DC's clip stays whole if the intersection throws. Without a clip
        // the start is NoClip, and intersecting with (0, 0, 100, 50) leaves just that rectangle.
        Region clip = dc->attributes.clip ? *dc->attributes.clip : NoClip();
        clip.IntersectRect(left, top, right, bottom);
        return ReplaceClip(*dc, std::move(clip));
    });
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        DcState* dc = GetDcState(handle);
        if (!dc) return ERROR;
        Region clip = dc->attributes.clip ? *dc->attributes.clip : NoClip();
        // A reversed or empty rectangle removes nothing here, whereas in IntersectClipRect it
        // empties the clip. A hole in the middle of a one-box clip leaves four boxes: above, left,
        // right and below.
        clip.SubtractRect(left, top, right, bottom);
        return ReplaceClip(*dc, std::move(clip));
    });
}

int GetClipBox(HDC handle, RECT* out) {
    return gdi::AnswerOrOnNoMemory<int>(ERROR, [&]() -> int {
        DcState* dc = GetDcState(handle);
        if (!dc || !out) return ERROR;
        const pixman_box32_t box = dc->EffectiveClip().Extents();
        const int complexity = ClipComplexity(*dc);
        // Extents of an empty clip are all zero, and taking the origin off them would give a box
        // at minus the origin, so this case is written separately.
        if (complexity == NULLREGION) {
            SetRectEmpty(out);
        } else {
            // The effective clip includes the DC's origin; callers get it relative to that origin.
            // With origin.x = 100, columns 120 to 180 are reported as 20 to 80.
            SetRect(out, box.x1 - dc->origin.x, box.y1 - dc->origin.y, box.x2 - dc->origin.x,
                    box.y2 - dc->origin.y);
        }
        return complexity;
    });
}
