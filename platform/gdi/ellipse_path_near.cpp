// An ellipse's outline path kept, per size, as offsets from its box with the
// box of each block of a few segments: placed anywhere, the blocks that can
// come near a window are found from their boxes alone.
#include "gdi/ellipse_path_near.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace gdi {
namespace {

// Segments per block: small enough that the blocks near a window hold few
// points beyond those that need stroking, large enough that a pass over
// the blocks costs little beside the stroke.
constexpr size_t kBlockSegments = 32;

struct OffsetBox {
    int left, top, right, bottom;   // inclusive
};

// One ellipse size's path offsets and the boxes of its blocks: block k
// holds points k × kBlockSegments to (k + 1) × kBlockSegments, both in, so
// it holds the segments between them.
struct BlockedPath {
    BlockedPath(int w, int h) : width(w), height(h), offsets(EllipsePathOffsets(w, h)) {
        for (size_t first = 0; first + 1 < offsets.size(); first += kBlockSegments) {
            const size_t last = std::min(first + kBlockSegments, offsets.size() - 1);
            OffsetBox box{offsets[first].x, offsets[first].y, offsets[first].x, offsets[first].y};
            for (size_t k = first + 1; k <= last; ++k) {
                box.left = std::min(box.left, offsets[k].x);
                box.right = std::max(box.right, offsets[k].x);
                box.top = std::min(box.top, offsets[k].y);
                box.bottom = std::max(box.bottom, offsets[k].y);
            }
            blocks.push_back(box);
        }
    }
    int width, height;
    std::vector<PathOffset> offsets;
    std::vector<OffsetBox> blocks;
};

// The paths of the last few sizes asked for, the latest first: a shadow's
// copies draw one size at many places.
const BlockedPath& BlockedPathFor(int width, int height) {
    constexpr size_t kMostKept = 2;
    thread_local std::vector<std::unique_ptr<BlockedPath>> kept;
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const auto& path) { return path->width == width && path->height == height; });
    if (found == kept.end()) {
        if (kept.size() == kMostKept) kept.pop_back();
        kept.insert(kept.begin(), std::make_unique<BlockedPath>(width, height));
    } else {
        std::rotate(kept.begin(), found, found + 1);
    }
    return *kept.front();
}

int16_t Cut16(int64_t v) { return static_cast<int16_t>(v); }

// Whether a block's coordinates [low, high] along one axis, moved by
// `origin` and cut to 16 bits, can meet [windowLow, windowHigh): when the
// range crosses from one 2^16 step to the next its cut values spread over
// the whole 16-bit range, and it may.
bool AxisNear(int64_t origin, int low, int high, int64_t windowLow, int64_t windowHigh) {
    const int64_t a = origin + low, b = origin + high;
    const int64_t step = 1 << 16, half = 1 << 15;
    const auto stepOf = [&](int64_t v) { return (v + half) >= 0 ? (v + half) / step : -((-(v + half) + step - 1) / step); };
    if (stepOf(a) != stepOf(b)) return true;
    const int64_t cutA = Cut16(a), cutB = Cut16(b);
    return cutB >= windowLow && cutA < windowHigh;
}

}  // namespace

std::vector<std::vector<POINT>> EllipsePathNear(int left, int top, int width, int height, int reach,
                                                const ClipWindow& window) {
    const BlockedPath& path = BlockedPathFor(width, height);
    std::vector<std::vector<POINT>> stretches;
    if (path.offsets.size() == 1) {
        stretches.push_back({POINT{Cut16(int64_t{left} + path.offsets[0].x), Cut16(int64_t{top} + path.offsets[0].y)}});
        return stretches;
    }
    const int64_t windowLeft = int64_t{window.left} - reach, windowRight = int64_t{window.right} + reach;
    const int64_t windowTop = int64_t{window.top} - reach, windowBottom = int64_t{window.bottom} + reach;
    size_t lastPoint = 0;   // one past the last point put in a stretch
    for (size_t k = 0; k < path.blocks.size(); ++k) {
        const OffsetBox& box = path.blocks[k];
        if (!AxisNear(left, box.left, box.right, windowLeft, windowRight) ||
            !AxisNear(top, box.top, box.bottom, windowTop, windowBottom))
            continue;
        const size_t first = k * kBlockSegments;
        const size_t end = std::min(first + kBlockSegments, path.offsets.size() - 1) + 1;
        // A block that follows a stretch's last block goes on with it.
        if (stretches.empty() || lastPoint != first + 1) stretches.emplace_back();
        for (size_t i = stretches.back().empty() ? first : first + 1; i < end; ++i)
            stretches.back().push_back(
                POINT{Cut16(int64_t{left} + path.offsets[i].x), Cut16(int64_t{top} + path.offsets[i].y)});
        lastPoint = end;
    }
    return stretches;
}

}  // namespace gdi
