// Small rectangle arithmetic of the renderer (clip, empty test, scale by 4).
#pragma once

#include <algorithm>

#include "platform/types.h"

namespace render {

inline bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The intersection, or (0, 0, 0, 0) when there is none (as IntersectRect gives).
inline RECT IntersectFrame(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

}  // namespace render
