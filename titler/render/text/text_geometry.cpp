// Margins, mappings, shadow copies and reliefs of text rendering.
#include "render/text/text_geometry.h"

#include "host/frames.h"

#include <algorithm>
#include <cstdlib>

namespace text_render {
namespace {

// The products are narrowed to 16 bits: with factor 4, coordinates from -8192 to 8191 keep their
// value.
RECT Scaled(const RECT& r, int16_t factor) {
    return RECT{static_cast<int16_t>(r.left * factor), static_cast<int16_t>(r.top * factor),
                static_cast<int16_t>(r.right * factor), static_cast<int16_t>(r.bottom * factor)};
}

void Offset(RECT* r, int dx, int dy) {
    r->left = static_cast<int16_t>(r->left + dx);
    r->right = static_cast<int16_t>(r->right + dx);
    r->top = static_cast<int16_t>(r->top + dy);
    r->bottom = static_cast<int16_t>(r->bottom + dy);
}

// Moves a rectangle up, then left, so that a positive top or left becomes 0.
void MoveToOriginWhenPositive(RECT* r, const RECT& by) {
    if (by.top > 0)
        Offset(r, 0, -by.top);
    // `by` may be the very rectangle being moved, as in ComputeTextMapping's first call. That
    // works because the vertical move leaves left untouched, so this test still sees the original
    // value.
    if (by.left > 0)
        Offset(r, -by.left, 0);
}

} // namespace

// Bounds (100, 100)-(300, 160) are 60 high, so the margin is 20 and the result (80, 80)-(320,
// 180). The division drops the remainder, and up to a height of 50 the minimum of 16 decides.
RECT InflatedTextBounds(const RECT& bounds) {
    const int16_t margin =
        std::max<int16_t>(static_cast<int16_t>((bounds.bottom - bounds.top) / 3), kMinTextMargin);
    return RECT{
        static_cast<int16_t>(bounds.left - margin), static_cast<int16_t>(bounds.top - margin),
        static_cast<int16_t>(bounds.right + margin), static_cast<int16_t>(bounds.bottom + margin)};
}

// Without both rectangles, the inflated bounds are their own source: (80, 80)-(320, 180) scales to
// (320, 320)-(1280, 720) and moves to (0, 0)-(960, 400). With both, the title frame is the source
// and the scaled output rectangle the destination, which is then shifted to suit the text.
TextMapping ComputeTextMapping(const RECT& inflated, const RECT* titleRect,
                               const RECT* outputRect) {
    TextMapping m{};
    m.maps = titleRect != nullptr && outputRect != nullptr;
    if (m.maps) {
        m.title = *titleRect;
        m.output = *outputRect;
        m.source = *titleRect;
        m.dest = Scaled(*outputRect, kMaskScale);
    } else {
        m.source = inflated;
        m.dest = Scaled(inflated, kMaskScale);
    }
    MoveToOriginWhenPositive(&m.dest, m.dest);
    if (m.maps) {
        // Finds where the text would land and shifts the whole destination by that much, so the
        // mask starts at the text and not at the frame. Each axis moves only when its landing
        // place is positive; text reaching past the frame's left or top keeps its negative
        // coordinate.
        RECT landed = inflated;
        MapRectangle(&landed, &m.source, &m.dest);
        MoveToOriginWhenPositive(&m.dest, landed);
    }
    // Taken after the moves, which change position but not size, so the ratios depend on scale
    // alone.
    m.xNum = static_cast<int16_t>(m.dest.right - m.dest.left);
    m.yNum = static_cast<int16_t>(m.dest.bottom - m.dest.top);
    m.xDen = static_cast<int16_t>(m.source.right - m.source.left);
    m.yDen = static_cast<int16_t>(m.source.bottom - m.source.top);
    return m;
}

RECT ToMask(const TextMapping& mapping, const RECT& rect) {
    RECT r = rect;
    MapRectangle(&r, &mapping.source, &mapping.dest);
    return r;
}

RECT ToOutput(const TextMapping& mapping, const RECT& rect) {
    RECT r = rect;
    if (mapping.maps)
        MapRectangle(&r, &mapping.title, &mapping.output);
    return r;
}

RECT ReliefClearRect(const TextMapping& mapping, const RECT& rect) {
    RECT r = ToMask(mapping, rect);
    r.right = static_cast<int16_t>(r.right + kShadowClearSlack);
    r.bottom = static_cast<int16_t>(r.bottom + kShadowClearSlack);
    r.left = std::max<int16_t>(r.left, 0);
    r.top = std::max<int16_t>(r.top, 0);
    return r;
}

// Maps both ends and subtracts, because mapping (dx, dy) alone would also add the destination's
// shift. At two mask pixels per title pixel, an offset of 3 becomes 6 wherever the destination
// lies.
POINT ToMaskVector(const TextMapping& mapping, int16_t dx, int16_t dy) {
    POINT origin{0, 0};
    POINT end{dx, dy};
    MapPoint(&origin, &mapping.source, &mapping.dest);
    MapPoint(&end, &mapping.source, &mapping.dest);
    return POINT{static_cast<int16_t>(end.x - origin.x), static_cast<int16_t>(end.y - origin.y)};
}

// A zero offset wins over any style. Style 1 is solid except for a one-pixel diagonal such as (1,
// -1), which takes a single copy; (1, 0) is still solid. Style 2 falls back to a single copy when
// `draft` is set, as do the remaining styles.
TextShadowKind TextShadowKindOf(int16_t dx, int16_t dy, int16_t style, uint8_t draft) {
    if (dx == 0 && dy == 0)
        return TextShadowKind::kNone;
    if (style == 1) {
        if (std::abs(dx) == 1 && std::abs(dy) == 1)
            return TextShadowKind::kSingle;
        return TextShadowKind::kSolid;
    }
    if (style == 2 && draft == 0)
        return TextShadowKind::kSoft;
    return TextShadowKind::kSingle;
}

RECT ShadowRect(const RECT& inflated, int16_t dx, int16_t dy) {
    RECT r = inflated;
    r.right = static_cast<int16_t>(r.right + dx);
    r.bottom = static_cast<int16_t>(r.bottom + dy);
    return r;
}

// For v = (-6, 16), y is the longer axis and the copies are (0, 0), (-1, 4), (-3, 8) and (-4, 12).
// Signs are applied after the division, so opposite directions give mirrored offsets.
std::vector<POINT> SolidShadowOffsets(POINT v) {
    const int along = std::abs(v.y) >= std::abs(v.x) ? std::abs(v.y) : std::abs(v.x);
    const int across = std::abs(v.y) >= std::abs(v.x) ? std::abs(v.x) : std::abs(v.y);
    const bool yLonger = std::abs(v.y) >= std::abs(v.x);
    const int signX = v.x < 0 ? -1 : 1;
    const int signY = v.y < 0 ? -1 : 1;
    std::vector<POINT> offsets;
    // The strict comparison leaves out v itself. It also makes a zero vector return an empty list
    // before the division by `along` can be reached.
    for (int k = 0; kSolidShadowStep * k < along; ++k) {
        const int major = kSolidShadowStep * k;
        const int minor = static_cast<int>(static_cast<int64_t>(major) * across / along);
        const int x = yLonger ? minor : major;
        const int y = yLonger ? major : minor;
        offsets.push_back(POINT{static_cast<int16_t>(signX * x), static_cast<int16_t>(signY * y)});
    }
    return offsets;
}

// The added 1 gives narrow fonts a relief too: a width of 39 gives depth 1, 40 gives 2.
int16_t EmbossDepth(int16_t emWidth) {
    return static_cast<int16_t>(emWidth / kEmbossDepthDivisor + 1);
}

RECT ReliefRect(const RECT& inflated, int16_t depth) {
    return ShadowRect(inflated, depth, depth);
}

// Maps a square of depth by depth and divides its size by the depth, so rounding is spread over
// the whole relief. A depth of 3 landing on 6 pixels gives a step of 2; anything above 4 is
// capped.
POINT EmbossStep(const TextMapping& mapping, int16_t depth) {
    if (depth <= 0)
        return POINT{0, 0};
    const RECT r = ToMask(mapping, RECT{0, 0, depth, depth});
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    return POINT{static_cast<int16_t>(std::min<int>(w / depth, kMaxEmbossStep)),
                 static_cast<int16_t>(std::min<int>(h / depth, kMaxEmbossStep))};
}

// With depth 3 and step (4, 4), dark yields (12, 12), (8, 8), (4, 4) and light yields (-4, -4),
// (-8, -8), (-12, -12). A depth of 0 or less yields nothing.
std::vector<POINT> ReliefOffsets(Relief relief, POINT step, int16_t depth) {
    std::vector<POINT> offsets;
    for (int j = 1; j <= depth; ++j) {
        const int k = relief == Relief::kDark ? depth + 1 - j : -j;
        offsets.push_back(
            POINT{static_cast<int16_t>(k * step.x), static_cast<int16_t>(k * step.y)});
    }
    return offsets;
}

} // namespace text_render
