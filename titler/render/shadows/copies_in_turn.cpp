// Shadow copies drawn in turn, each only where the mask can still change.
//
// The copies only add white, so the mask they leave is the same in any
// order after the first (which may come with a clear). With the shortcuts
// taken, the rest go far ends first and then halving the gaps between
// copies drawn, which fills a mask soonest when the copies sweep across it,
// and drawing stops once it is white.
#include "render/shadows/copies_in_turn.h"

#include <algorithm>

#include "platform/gdi.h"
#include "render/masks/unfilled_box.h"
#include "render/render_shortcuts.h"
#include "render/saved_dc.h"

namespace render {
namespace {

// The most copies drawn between two looks for the mask's black pixels.
constexpr size_t kLongestLookGap = 16;

// Calls visit(k) once for each k in [1, count): count - 1 first, then the
// odd multiples of each power of two, the largest first.
template <typename Visit>
bool VisitSpreadOut(size_t count, Visit visit) {
    if (count < 2) return true;
    if (!visit(count - 1)) return false;
    size_t top = 1;
    while (top * 2 < count) top *= 2;
    for (size_t step = top; step >= 1; step /= 2)
        for (size_t k = step; k < count - 1; k += 2 * step)
            if (!visit(k)) return false;
    return true;
}

}  // namespace

size_t DrawCopiesInTurn(int16_t type, const std::vector<MaskRect>& copies, size_t begin, size_t end,
                        const MaskRect* clear, const MaskSurfaceRef& mask, POINT corner, int32_t penWidth,
                        int32_t penHeight) {
    if (end <= begin) return 0;
    MaskSurfaceRef unrefreshed = mask;
    unrefreshed.bits = nullptr;
    const auto draw = [&](size_t k, const MaskRect* clearFirst) {
        DrawShapeMask(type, copies[k], clearFirst, unrefreshed, corner, penWidth, penHeight);
    };
    if (CurrentRenderShortcuts() == RenderShortcuts::Skipped) {
        for (size_t k = begin; k < end; ++k) draw(k, k == begin ? clear : nullptr);
        return end - begin;
    }
    UnfilledBox unfilled(mask.dc, mask.bitmap);
    size_t drawn = 0;
    // The box is looked for again after `gap` copies: a look costs up to the
    // box's bytes, so while it stays the same the looks grow further apart.
    // A box from an earlier look still holds every black pixel.
    MaskRect box{0, 0, 0, 0};
    size_t gap = 1, sinceLook = 0;
    bool looked = false;
    const auto lookAgain = [&] {
        looked = true;
        const MaskRect before = box;
        box = unfilled.Look();
        const bool same = box.left == before.left && box.top == before.top && box.right == before.right &&
                          box.bottom == before.bottom;
        gap = same ? std::min(2 * gap, kLongestLookGap) : 1;
        sinceLook = 0;
    };
    // The clear comes with the first copy and may blacken the mask: from
    // then on pixels only turn white, and a copy clipped to where some are
    // still black draws the same mask as the whole copy.
    const auto drawWhereBlack = [&](size_t k) {
        if (!unfilled.Known()) {
            draw(k, nullptr);
        } else {
            if (!looked || ++sinceLook >= gap) lookAgain();
            if (IsEmpty(box)) return false;
            const title::SavedDC saved(mask.dc);
            IntersectClipRect(mask.dc, box.left, box.top, box.right, box.bottom);
            draw(k, nullptr);
        }
        ++drawn;
        return true;
    };
    if (clear != nullptr) {
        draw(begin, clear);
        ++drawn;
    } else if (!drawWhereBlack(begin)) {
        return drawn;
    }
    VisitSpreadOut(end - begin, [&](size_t k) { return drawWhereBlack(begin + k); });
    return drawn;
}

}  // namespace render
