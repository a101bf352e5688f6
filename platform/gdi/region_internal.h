// Private to the platform layer: Region, a value type over pixman's 32-bit
// regions, used for clip regions, visible regions and the HRGN objects.
#pragma once

#include <pixman.h>

#include <span>

#include "platform/types.h"

namespace gdi {

// A set of pixels as y-x banded rectangles; copyable, movable, never shared.
// An operation that runs out of memory throws std::bad_alloc and leaves the
// region as it was.
class Region {
public:
    Region();
    Region(int left, int top, int right, int bottom);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();
    // The pixels of all of `boxes`.
    static Region FromBoxes(std::span<const pixman_box32_t> boxes);

    void SetRect(int left, int top, int right, int bottom);
    void SetEmpty();
    void Intersect(const Region& other);
    void Union(const Region& other);
    void Subtract(const Region& other);
    void Xor(const Region& other);
    void IntersectRect(int left, int top, int right, int bottom);
    void SubtractRect(int left, int top, int right, int bottom);
    void Offset(int dx, int dy);

    bool IsEmpty() const;
    bool Contains(int x, int y) const;
    bool OverlapsRect(int left, int top, int right, int bottom) const;
    bool Equals(const Region& other) const;
    // Bounding box; all zero for an empty region.
    pixman_box32_t Extents() const;
    // The rectangles, sorted by band (top) and then by left; valid until changed.
    std::span<const pixman_box32_t> Boxes() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;

private:
    pixman_region32_t region_;
};

}  // namespace gdi
