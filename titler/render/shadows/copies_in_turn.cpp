// Shadow copies drawn in turn, each only where the mask can still change.
#include "render/shadows/copies_in_turn.h"

#include <optional>

#include "platform/gdi.h"
#include "render/masks/unfilled_box.h"
#include "render/render_shortcuts.h"
#include "window/saved_dc.h"

namespace render {

size_t DrawCopiesInTurn(int16_t type, const std::vector<MaskRect>& copies, size_t begin, size_t end,
                        const MaskRect* clear, const MaskSurfaceRef& mask, POINT corner, int32_t penWidth,
                        int32_t penHeight) {
    MaskSurfaceRef unrefreshed = mask;
    unrefreshed.bits = nullptr;
    std::optional<UnfilledBox> unfilled;
    if (CurrentRenderShortcuts() == RenderShortcuts::Taken) unfilled.emplace(mask.dc, mask.bitmap);
    size_t drawn = 0;
    for (size_t k = begin; k < end; ++k) {
        // The clear comes with the first copy drawn and may blacken the mask:
        // from then on pixels only turn white, and a copy clipped to where
        // some are still black draws the same mask as the whole copy.
        if (unfilled && unfilled->Known() && (drawn > 0 || clear == nullptr)) {
            const MaskRect box = unfilled->Look();
            if (IsEmpty(box)) break;
            const title::SavedDC saved(mask.dc);
            IntersectClipRect(mask.dc, box.left, box.top, box.right, box.bottom);
            DrawShapeMask(type, copies[k], nullptr, unrefreshed, corner, penWidth, penHeight);
        } else {
            DrawShapeMask(type, copies[k], k == begin ? clear : nullptr, unrefreshed, corner, penWidth, penHeight);
        }
        ++drawn;
    }
    return drawn;
}

}  // namespace render
