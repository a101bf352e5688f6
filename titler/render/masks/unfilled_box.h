// Where a mask bitmap that is only drawn into with white still holds black
// pixels: drawing that can only add white changes nothing outside that box,
// so it can be clipped to it, and passed over once the box is empty.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "render/objects/mask_geometry.h"

namespace render {

// The bounding box of a mask bitmap's 0 pixels (the padding past its width
// is not looked at). Pixels only go from 0 to 1 between looks, so the box
// only shrinks, and each look reads only the bytes inside the last box.
class UnfilledBox {
public:
    // `dc` has `bitmap` selected. A bitmap whose bits cannot be read in
    // place, or a DC drawing with anything but R2_COPYPEN, gives no box.
    UnfilledBox(HDC dc, HBITMAP bitmap);

    // False when there is no box to give.
    bool Known() const { return bits_ != nullptr; }
    // The box of 0 pixels as they are now; empty when every pixel is 1.
    // Only when Known().
    MaskRect Look();

private:
    const uint8_t* bits_ = nullptr;
    int32_t rowBytes_ = 0;
    MaskRect box_{0, 0, 0, 0};
};

inline bool IsEmpty(const MaskRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace render
