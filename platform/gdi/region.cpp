// Region: the pixman region wrapper behind clip regions and HRGN objects.
#include "gdi/region_internal.h"

#include <new>
#include <utility>

#include "gdi/region_failures.h"
#include "platform/gdi.h"

namespace gdi {
namespace {

// Wraps a pixman region as a value that owns its boxes. Operations that build new boxes go through
// Replace, which works in a temporary and moves it in only once Succeeded agrees, so a throw
// leaves the old pixels in place. Plain rectangles, translation and queries call pixman directly
// and bypass the failure point. That point is per thread: FailRegionOperationsFrom sets a
// countdown, Succeeded runs it down, and RegionOperationRefused reads the flag.
thread_local long operationsBeforeFailure = -1;   // -1: none is made to fail
thread_local bool operationRefused = false;

// pixman answers FALSE when its malloc failed (and leaves the region it
// wrote "broken", empty); the test failure point answers the same.
bool Succeeded(pixman_bool_t result) {
    if (operationsBeforeFailure >= 0) {
        // The count stays at 0 once reached, so later operations fail too: with n = 2, two pass
        // (2, 1, 0), then the third and its successors are refused.
        if (operationsBeforeFailure == 0) {
            operationRefused = true;
            return false;
        }
        --operationsBeforeFailure;
    }
    return result != 0;
}

// Runs `operation` into a fresh region and keeps the result only when it
// succeeded: a failure throws std::bad_alloc (which the calls' memory guard
// turns into their failure value) and leaves `target` as it was.
template <typename Operation>
void Replace(pixman_region32_t& target, Operation&& operation) {
    pixman_region32_t result;
    pixman_region32_init(&result);
    if (!Succeeded(operation(&result))) {
        // Needed on a refusal as well: the operation has already run, so the temporary may own
        // boxes.
        pixman_region32_fini(&result);
        throw std::bad_alloc();
    }
    // Freed only now, because the operation may have been reading `target` as its input.
    pixman_region32_fini(&target);
    target = result;   // a region's boxes are its own block: moving the struct moves them
}

}  // namespace

void FailRegionOperationsFrom(long n) {
    operationsBeforeFailure = n;
    operationRefused = false;
}

bool RegionOperationRefused() { return operationRefused; }

Region::Region() { pixman_region32_init(&region_); }

Region::Region(int left, int top, int right, int bottom) {
    pixman_region32_init(&region_);
    SetRect(left, top, right, bottom);
}

Region::Region(const Region& other) {
    pixman_region32_init(&region_);
    Replace(region_, [&](pixman_region32_t* out) { return pixman_region32_copy(out, &other.region_); });
}

// Takes the struct bit for bit, then empties the source so that both destructors do not free one
// block.
Region::Region(Region&& other) noexcept : region_(other.region_) { pixman_region32_init(&other.region_); }

Region& Region::operator=(const Region& other) {
    if (this != &other) {
        // Copying may throw, so it happens before this region is touched.
        Region copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Region& Region::operator=(Region&& other) noexcept {
    // The old boxes end up in `other` and are freed with it; a moved-from region is therefore not
    // necessarily empty.
    std::swap(region_, other.region_);
    return *this;
}

Region::~Region() { pixman_region32_fini(&region_); }

Region Region::FromBoxes(std::span<const pixman_box32_t> boxes) {
    Region region;
    Replace(region.region_, [&](pixman_region32_t* out) {
        return pixman_region32_init_rects(out, boxes.data(), static_cast<int>(boxes.size()));
    });
    return region;
}

// Edges are half-open and are not sorted: a reversed or zero-width rectangle gives the empty
// region.
void Region::SetRect(int left, int top, int right, int bottom) {
    pixman_region32_fini(&region_);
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
    Replace(region_, [&](pixman_region32_t* out) {
        return pixman_region32_intersect(out, &region_, &other.region_);
    });
}

void Region::Union(const Region& other) {
    Replace(region_, [&](pixman_region32_t* out) {
        return pixman_region32_union(out, &region_, &other.region_);
    });
}

void Region::Subtract(const Region& other) {
    Replace(region_, [&](pixman_region32_t* out) {
        return pixman_region32_subtract(out, &region_, &other.region_);
    });
}

void Region::Xor(const Region& other) {
    // pixman has no exclusive-or: (A - B) + (B - A).
    Region aMinusB(*this);
    // With A = [0, 10) and B = [5, 15) on one row, the halves are [0, 5) and [10, 15). Both are
    // temporaries, so a throw at any step leaves this region unchanged.
    aMinusB.Subtract(other);
    Region bMinusA(other);
    bMinusA.Subtract(*this);
    Replace(region_, [&](pixman_region32_t* out) {
        return pixman_region32_union(out, &aMinusB.region_, &bMinusA.region_);
    });
}

void Region::IntersectRect(int left, int top, int right, int bottom) {
    Intersect(Region(left, top, right, bottom));
}

void Region::SubtractRect(int left, int top, int right, int bottom) {
    Subtract(Region(left, top, right, bottom));
}

void Region::Offset(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

bool Region::IsEmpty() const {
    // The cast is there because pixman's queries take a non-const pointer, though they only read.
    return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_));
}

bool Region::Contains(int x, int y) const {
    return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), x, y,
                                          nullptr) != 0;
}

bool Region::OverlapsRect(int left, int top, int right, int bottom) const {
    if (right <= left || bottom <= top) return false;
    pixman_box32_t box{left, top, right, bottom};
    // Partial cover counts as overlap, not just full containment.
    return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&region_),
                                              &box) != PIXMAN_REGION_OUT;
}

bool Region::Equals(const Region& other) const {
    return pixman_region32_equal(const_cast<pixman_region32_t*>(&region_),
                                 const_cast<pixman_region32_t*>(&other.region_)) != 0;
}

pixman_box32_t Region::Extents() const {
    // pixman can leave an empty region's extents at a nonzero corner, hence the explicit zeros.
    if (IsEmpty()) return pixman_box32_t{0, 0, 0, 0};
    return *pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
}

std::span<const pixman_box32_t> Region::Boxes() const {
    int count = 0;
    // For a single rectangle pixman points at the extents inside region_ itself, so the span also
    // dies when this object is moved from or destroyed.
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
