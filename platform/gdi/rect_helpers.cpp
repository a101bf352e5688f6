// The rectangle helpers: right and bottom edges are exclusive, and a
// rectangle with right <= left or bottom <= top is empty.
#include <algorithm>

#include "platform/gdi.h"

namespace {
// Keeps the low 16 bits, so a value out of range wraps and is not clamped: 40000 becomes -25536.
int16_t Short(int value) { return static_cast<int16_t>(value); }
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

void SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect) *rect = RECT{Short(left), Short(top), Short(right), Short(bottom)};
}

void SetRectEmpty(RECT* rect) { SetRect(rect, 0, 0, 0, 0); }

void CopyRect(RECT* dst, const RECT* src) {
    if (dst && src) *dst = *src;
}

// The result is built in a local first, so dst may be the same rectangle as a or b.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top),
                 std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    // Rectangles that only touch share no pixel: {0,0,10,10} and {10,0,20,10} give left = right =
    // 10, so dst is zeroed and the answer is FALSE.
    if (Empty(r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // An empty rectangle adds nothing to the union.
    if (Empty(*a) && Empty(*b)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // Without this case the empty rectangle's coordinates would stretch the result: {0,0,0,0} with
    // {5,5,9,9} would give {0,0,9,9}.
    if (Empty(*a)) {
        *dst = *b;
        return TRUE;
    }
    if (Empty(*b)) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Negative amounts shrink, and the edges may cross: left 0 and right 4 with dx = -3 become 3 and
// 1, which Empty() treats as empty.
void InflateRect(RECT* rect, int dx, int dy) {
    if (!rect) return;
    SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

void OffsetRect(RECT* rect, int dx, int dy) {
    if (!rect) return;
    SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

BOOL PtInRect(const RECT* rect, POINT point) {
    if (!rect) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    if (!a || !b) return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

// A null pointer counts as empty here, while the other tests answer FALSE for null.
BOOL IsRectEmpty(const RECT* rect) { return !rect || Empty(*rect); }
