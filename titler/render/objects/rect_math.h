// Small rectangle arithmetic of the renderer (clip, empty test, scale by 4).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/types.h"

namespace render {

// Coordinates are shorts: sums that pass the range stop at its ends instead
// of wrapping a far-off object into view.
inline int16_t Clamp16(int32_t v) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
inline RECT ClampedRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return RECT{Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom)};
}

inline bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The intersection, or (0, 0, 0, 0) when there is none (as IntersectRect gives).
inline RECT IntersectFrame(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

}  // namespace render
