// Region: the pixman region wrapper behind clip regions and HRGN objects.
#include "gdi/region_internal.h"

#include "platform/gdi.h"

namespace gdi {

Region::Region() { pixman_region32_init(&region_); }

Region::Region(int left, int top, int right, int bottom) {
    // SetRect begins by finalising region_, so it has to be initialised before the call.
    pixman_region32_init(&region_);
    SetRect(left, top, right, bottom);
}

Region::Region(const Region& other) {
    // pixman_region32_copy writes into an existing region and may reuse or free its storage, so
    // the target must be initialised first.
    pixman_region32_init(&region_);
    pixman_region32_copy(&region_, &other.region_);
}

// Moving copies the rectangles, so the source keeps its pixels and its own storage, and each
// object finalises only what it owns.
Region::Region(Region&& other) noexcept {
    pixman_region32_init(&region_);
    pixman_region32_copy(&region_, &other.region_);
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&region_, &other.region_);
    return *this;
}

Region& Region::operator=(Region&& other) noexcept {
    if (this != &other) pixman_region32_copy(&region_, &other.region_);
    return *this;
}

Region::~Region() { pixman_region32_fini(&region_); }

void Region::SetRect(int left, int top, int right, int bottom) {
    pixman_region32_fini(&region_);
    // Testing for empty or reversed edges first also keeps the unsigned casts below in range: left
    // 5 and right 3 would otherwise give a width of 4294967294.
    if (right <= left || bottom <= top) {
        pixman_region32_init(&region_);
        return;
    }
    pixman_region32_init_rect(&region_, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top));
}

void Region::SetEmpty() {
    pixman_region32_fini(&region_);
    pixman_region32_init(&region_);
}

void Region::Intersect(const Region& other) {
    pixman_region32_intersect(&region_, &region_, &other.region_);
}

void Region::Union(const Region& other) {
    pixman_region32_union(&region_, &region_, &other.region_);
}

void Region::Subtract(const Region& other) {
    pixman_region32_subtract(&region_, &region_, &other.region_);
}

// Both differences are taken from the unchanged operands before region_ is written. With columns
// 0..10 and 5..15 over the same rows, they are 0..5 and 10..15, and their union is the result.
void Region::Xor(const Region& other) {
    // pixman has no exclusive-or: (A - B) + (B - A).
    Region aMinusB(*this);
    aMinusB.Subtract(other);
    Region bMinusA(other);
    bMinusA.Subtract(*this);
    pixman_region32_union(&region_, &aMinusB.region_, &bMinusA.region_);
}

// An empty or reversed rectangle becomes an empty Region, so this clears everything, while
// SubtractRect with the same edges changes nothing.
void Region::IntersectRect(int left, int top, int right, int bottom) {
    Intersect(Region(left, top, right, bottom));
}

void Region::SubtractRect(int left, int top, int right, int bottom) {
    Subtract(Region(left, top, right, bottom));
}

void Region::Offset(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

bool Region::IsEmpty() const {
    // The const_cast only suits pixman signatures that take a non-const pointer; the query does
    // not modify the region.
    return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_));
}

bool Region::Contains(int x, int y) const {
    return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), x, y,
                                          nullptr) != 0;
}

bool Region::OverlapsRect(int left, int top, int right, int bottom) const {
    if (right <= left || bottom <= top) return false;
    pixman_box32_t box{left, top, right, bottom};
    // Partial overlap counts as well as full containment, since only PIXMAN_REGION_OUT means that
    // no pixel is shared.
    return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&region_),
                                              &box) != PIXMAN_REGION_OUT;
}

bool Region::Equals(const Region& other) const {
    return pixman_region32_equal(const_cast<pixman_region32_t*>(&region_),
                                 const_cast<pixman_region32_t*>(&other.region_)) != 0;
}

pixman_box32_t Region::Extents() const {
    // An emptied region may still hold a zero-size box away from the origin, so the zeros are
    // returned explicitly.
    if (IsEmpty()) return pixman_box32_t{0, 0, 0, 0};
    return *pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
}

std::span<const pixman_box32_t> Region::Boxes() const {
    int count = 0;
    // For a single rectangle pixman points at the extents inside region_ itself, so the span must
    // not outlive this object either.
    const pixman_box32_t* boxes =
        pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &count);
    return {boxes, static_cast<size_t>(count)};
}

int Region::Complexity() const {
    const size_t count = Boxes().size();
    if (count == 0) return NULLREGION;
    return count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gdi
