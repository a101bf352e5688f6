// The compositors: dispatch by paint, and the uniform, vertical-gradient,
// corner-gradient and draft compositors with their soft variants.
#include <cstring>

#include "host/frames.h"
#include "render/composite.h"
#include "render/compositing/composite_vectors.h"
#include "render/coverage/coverage_counts.h"
#include "render/coverage/coverage_tables.h"
#include "render/compositing/gradient_clip.h"
#include "render/compositing/paint_stops.h"
#include "render/pending_background.h"
#include "render/objects/rect_math.h"
#include "render/compositing/row_corner_steps.h"
#include "render/compositing/row_routine.h"
#include "render/compositing/row_tables.h"

namespace render {
namespace {

enum class MaskKind { Cells, Soft };

// Frame geometry and the row walk: rows are stored bottom-up, so one row
// down the image is row-bytes lower in memory.
struct FrameView {
    uint8_t* record;
    RECT bounds;     // addresses the rows
    RECT clip;       // what may be drawn: the bounds, or less
    int32_t rowBytes;
    PendingBackground* pending;   // rows not yet given their background, or null

    FrameView(Handle frame, const RECT* extent, PendingBackground* background)
        : record(*frame),
          bounds(title::ReadRect(record + kFrameBoundsOffset)),
          clip(extent != nullptr ? IntersectFrame(bounds, *extent) : bounds),
          rowBytes(title::ReadShort(record + kFrameRowBytesOffset) & kFrameRowBytesMask),
          pending(background) {}

    // Call before the first pixel of row r of `visible` is read: writes the
    // pending rows a few at a time, as one run still in cache when blended.
    void PrepareRow(const RECT& visible, int32_t r) const {
        constexpr int32_t kRowsAhead = 16;
        if (pending == nullptr || r % kRowsAhead != 0) return;
        const int32_t y = visible.top + r - bounds.top;
        pending->Prepare(y, std::min<int32_t>(y + kRowsAhead, visible.bottom - bounds.top));
    }

    // What row r of `visible` holds outside the pixels composites changed:
    // the background word, when the pending background tracks the row.
    RowBackground BackgroundOf(const RECT& visible, int32_t r) const {
        const int32_t y = visible.top + r - bounds.top;
        if (pending == nullptr || !pending->Tracks(y)) return {};
        const RowColumns changed = pending->Changed(y);
        return RowBackground{true, pending->pixel(), changed.left - visible.left, changed.right - visible.left};
    }
    // Call after compositing row r of `visible`.
    void MarkChanged(const RECT& visible, int32_t r) const {
        const int32_t y = visible.top + r - bounds.top;
        if (pending != nullptr && pending->Tracks(y)) pending->MarkChanged(y, visible.left, visible.right);
    }

    uint8_t* RowStart(const RECT& visible) const {
        return record + kFramePixelsOffset +
               static_cast<int64_t>(bounds.bottom - visible.top - 1) * rowBytes + 4 * static_cast<int64_t>(visible.left);
    }
};

struct MaskView {
    const uint8_t* bits;
    int32_t rowBytes;
    RECT knownEmpty{0, 0, 0, 0};   // output pixels of cells with no mask pixel set
    RECT knownFull{0, 0, 0, 0};    // output pixels of cells with every mask pixel set

    // The cell coverage of row r of `visible`, taking the groups that lie
    // wholly in knownEmpty or knownFull as they are, without reading them.
    CellCoverage RowCoverage(const RECT& visible, int r, VectorPath path) const {
        const int y = visible.top + r;
        const GroupSpan empty = GroupsWithin(knownEmpty, visible, y);
        CellCoverage coverage(Row(r), rowBytes, path, empty.begin, empty.end);
        const GroupSpan full = GroupsWithin(knownFull, visible, y);
        coverage.KnowFull(full.begin, full.end);
        return coverage;
    }
    struct GroupSpan {
        int begin = 0, end = 0;
    };
    // The groups of row y of `visible` that lie wholly in `known`.
    static GroupSpan GroupsWithin(const RECT& known, const RECT& visible, int y) {
        if (y < known.top || y >= known.bottom) return {};
        const int first = (known.left - visible.left + kGroupPixels - 1) / kGroupPixels;
        return {std::max(first, 0), (known.right - visible.left) / kGroupPixels};
    }
    const uint8_t* Row(int outputRow) const {
        return bits + static_cast<int64_t>(outputRow) * kCellMaskRows * rowBytes;
    }
};

// A clear soft shadow uses the unblurred count, read where the soft shadow
// was drawn: 16 mask rows down and 16 mask pixels (2 bytes) right.
constexpr int kSoftDisplacementRows = 16;
constexpr int kSoftDisplacementBytes = 2;

// Walks the visible rows, with the weights of row r from rowWeights(r).
template <AlphaRule rule, class RowWeights>
void WalkRows(const FrameView& frame, const MaskView& mask, const RECT& visible, MaskKind kind,
              RowWeights&& rowWeights) {
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    uint8_t* dst = frame.RowStart(visible);
    if (kind == MaskKind::Soft) {
        SoftCoverage soft(width);
        for (int r = 0; r < height; ++r, dst -= frame.rowBytes) {
            frame.PrepareRow(visible, r);
            soft.PrepareRow(mask.Row(r), mask.rowBytes);
            CompositeRow<rule>(dst, width, -frame.rowBytes, soft, rowWeights(r), frame.BackgroundOf(visible, r));
            frame.MarkChanged(visible, r);
        }
    } else {
        const VectorPath path = CurrentVectorPath();
        for (int r = 0; r < height; ++r, dst -= frame.rowBytes) {
            frame.PrepareRow(visible, r);
            CompositeRow<rule>(dst, width, -frame.rowBytes, mask.RowCoverage(visible, r, path), rowWeights(r),
                               frame.BackgroundOf(visible, r));
            frame.MarkChanged(visible, r);
        }
    }
}

CoverageScale ScaleOf(MaskKind kind) { return kind == MaskKind::Soft ? CoverageScale::Soft : CoverageScale::Normal; }

void CompositeUniform(const FrameView& frame, MaskView mask, const RECT& rect, const uint8_t* stop,
                      int16_t colorIndex, const int32_t* backgroundColor, MaskKind kind) {
    const RECT visible = IntersectFrame(rect, frame.clip);
    if (visible.bottom - visible.top <= 0) return;
    const CoverageScale scale = ScaleOf(kind);
    const int16_t transparency = StopTransparency(stop);
    if (transparency == kTransparencyClear) {
        uint8_t background[4];
        std::memcpy(background, backgroundColor, 4);
        const BlendTable table = ClearTable(scale, background);
        const LaneTable lanes = LanesOf(table);
        if (kind == MaskKind::Soft) {
            mask.bits += static_cast<int64_t>(kSoftDisplacementRows) * mask.rowBytes + kSoftDisplacementBytes;
        }
        WalkRows<AlphaRule::Clear>(frame, mask, visible, MaskKind::Cells,
                                   [&](int) { return UniformWeights{&table, &lanes}; });
        return;
    }
    const BlendTable table = ColorTable(scale, StopColor(stop, colorIndex), transparency);
    const LaneTable lanes = LanesOf(table);
    WalkRows<AlphaRule::Accumulate>(frame, mask, visible, kind, [&](int) { return UniformWeights{&table, &lanes}; });
}

void CompositeVertical(const FrameView& frame, const MaskView& mask, RECT rect, const uint8_t* startStop,
                       const uint8_t* endStop, int16_t colorIndex, MaskKind kind) {
    uint8_t start[4];
    uint8_t end[4];
    std::memcpy(start, StopColor(startStop, colorIndex), 4);
    std::memcpy(end, StopColor(endStop, colorIndex), 4);
    ClipVerticalGradient(&rect, &frame.clip, start, end);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    const CoverageScale scale = ScaleOf(kind);
    FixedTable values = FixedColorTable(scale, start, StopTransparency(startStop));
    const FixedTable last = FixedColorTable(scale, end, StopTransparency(endStop));
    const FixedTable step = FixedStep(scale, values, last, height);
    BlendTable table{};
    LaneTable lanes{};
    WalkRows<AlphaRule::Accumulate>(frame, mask, rect, kind, [&](int row) {
        NextRowTables(scale, values, step, row > 0 ? RowStep::Add : RowStep::Keep, table, lanes);
        return UniformWeights{&table, &lanes};
    });
}

// Corner stops: colour of the colour index and transparency.
struct CornerStop {
    uint8_t color[4];
    int16_t transparency;
};

CornerStop CornerFromStop(const uint8_t* stop, int16_t colorIndex) {
    CornerStop corner{};
    std::memcpy(corner.color, StopColor(stop, colorIndex), 4);
    corner.transparency = StopTransparency(stop);
    return corner;
}

struct Corners {
    CornerStop topLeft, bottomLeft, topRight, bottomRight;
};

// The corners of each corner kind: start, end and the average of the two.
Corners AssignCorners(int16_t kind, const uint8_t* startStop, const uint8_t* endStop, int16_t colorIndex) {
    const CornerStop s = CornerFromStop(startStop, colorIndex);
    const CornerStop e = CornerFromStop(endStop, colorIndex);
    uint8_t averaged[title::kStopSize] = {};
    AverageStop(startStop, endStop, averaged, colorIndex);
    const CornerStop m = CornerFromStop(averaged, colorIndex);
    switch (kind) {
        case 2: return Corners{e, e, s, s};
        case 8: return Corners{s, s, e, e};
        case 16: return Corners{m, e, s, m};
        case 32: return Corners{e, m, m, s};
        case 64: return Corners{m, s, e, m};
        default: return Corners{s, m, m, e};   // 128
    }
}

void CompositeCorner(const FrameView& frame, const MaskView& mask, RECT rect, const uint8_t* paint,
                     int16_t colorIndex, MaskKind kind) {
    Corners c = AssignCorners(PaintKind(paint), PaintStartStop(paint), PaintEndStop(paint), colorIndex);
    ClipCornerGradient(&rect, &frame.clip, c.topLeft.color, c.bottomLeft.color, c.topRight.color,
                       c.bottomRight.color);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    const CoverageScale scale = ScaleOf(kind);
    const FixedTable left = FixedColorTable(scale, c.topLeft.color, c.topLeft.transparency);
    const FixedTable right = FixedColorTable(scale, c.topRight.color, c.topRight.transparency);
    const FixedTable leftStep =
        FixedStep(scale, left, FixedColorTable(scale, c.bottomLeft.color, c.bottomLeft.transparency), height);
    const FixedTable rightStep =
        FixedStep(scale, right, FixedColorTable(scale, c.bottomRight.color, c.bottomRight.transparency), height);
    // Each row's pixel step is (right − left) ÷ width of its edge values.
    CornerRowSteps rows(scale, left, right, leftStep, rightStep, width, CurrentVectorPath());
    WalkRows<AlphaRule::Accumulate>(frame, mask, rect, kind, [&](int row) {
        if (row > 0) rows.NextRow();
        return InterpolatedWeights{&rows.left(), &rows.pixelStep()};
    });
}

// One colour, hard edges: a pixel is painted when mask pixel (2, 1) of its
// cell is set (bit 5 of the byte for the left pixel, bit 1 for the right).
void CompositeDraft(const FrameView& frame, const MaskView& mask, const RECT& rect, const uint8_t* stop,
                    int16_t colorIndex, const int32_t* backgroundColor) {
    const RECT visible = IntersectFrame(rect, frame.clip);
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    if (height <= 0) return;
    uint8_t color[4];
    std::memcpy(color, StopColor(stop, colorIndex), 4);
    const int16_t transparency = StopTransparency(stop);
    if (transparency < kTransparencyClear) {
        uint8_t background[4];
        std::memcpy(background, backgroundColor, 4);
        BlendStop(color, background, color, transparency, 100);
    }
    const uint32_t value = (static_cast<uint32_t>(color[0]) << 16) | (static_cast<uint32_t>(color[1]) << 8) | color[2];
    uint8_t* dst = frame.RowStart(visible);
    for (int r = 0; r < height; ++r, dst -= frame.rowBytes) {
        frame.PrepareRow(visible, r);
        const uint8_t* sampleRow = mask.Row(r) + mask.rowBytes;
        for (int x = 0; x < width; ++x) {
            const int bit = (x & 1) ? 1 : 5;
            if ((sampleRow[x >> 1] >> bit) & 1) std::memcpy(dst + 4 * static_cast<int64_t>(x), &value, 4);
        }
        frame.MarkChanged(visible, r);
    }
}

bool IsCornerKind(int16_t kind) {
    return kind == 2 || kind == 8 || kind == 16 || kind == 32 || kind == 64 || kind == 128;
}

void Dispatch(Handle frameHandle, const uint8_t* maskBits, int32_t maskRowBytes, const RECT* rect, uint8_t* paint,
              int16_t colorIndex, const int32_t* backgroundColor, uint8_t draft, MaskKind kind, const RECT* extent,
              const CompositeHooks& hooks) {
    NormalisePaint(paint);
    if (IsEmptyRect(*rect)) return;
    const FrameView frame(frameHandle, extent, hooks.background);
    const MaskView mask{maskBits, maskRowBytes, hooks.knownEmpty, hooks.knownFull};
    const uint8_t* start = PaintStartStop(paint);
    const uint8_t* end = PaintEndStop(paint);
    const int16_t gradientKind = PaintKind(paint);
    if (draft != 0) {
        CompositeDraft(frame, mask, *rect, start, colorIndex, backgroundColor);
    } else if (StopsEqual(start, end) || StopTransparency(start) == kTransparencyClear) {
        CompositeUniform(frame, mask, *rect, start, colorIndex, backgroundColor, kind);
    } else if (gradientKind == 4) {
        CompositeVertical(frame, mask, *rect, end, start, colorIndex, kind);
    } else if (IsCornerKind(gradientKind)) {
        CompositeCorner(frame, mask, *rect, paint, colorIndex, kind);
    } else {
        // Kind 1, and values the editor never stores, as a top-to-bottom gradient.
        CompositeVertical(frame, mask, *rect, start, end, colorIndex, kind);
    }
}

}  // namespace

void CompositeWithin(CompositeKind kind, Handle frame, const uint8_t* maskBits, int32_t maskRowBytes,
                     const RECT* rect, uint8_t* paint, int16_t colorIndex, const int32_t* backgroundColor,
                     uint8_t draft, const RECT& extent, const CompositeHooks& hooks) {
    Dispatch(frame, maskBits, maskRowBytes, rect, paint, colorIndex, backgroundColor, draft,
             kind == CompositeKind::Soft ? MaskKind::Soft : MaskKind::Cells, &extent, hooks);
}

}  // namespace render

void CompositeMask(Handle frame, const uint8_t* maskBits, int32_t maskRowBytes, const RECT* rect, uint8_t* paint,
                   int16_t colorIndex, const int32_t* backgroundColor, uint8_t draft) {
    render::Dispatch(frame, maskBits, maskRowBytes, rect, paint, colorIndex, backgroundColor, draft,
                     render::MaskKind::Cells, nullptr, render::CompositeHooks{});
}

void CompositeSoftMask(Handle frame, const uint8_t* maskBits, int32_t maskRowBytes, const RECT* rect,
                       uint8_t* paint, int16_t colorIndex, const int32_t* backgroundColor, uint8_t draft) {
    render::Dispatch(frame, maskBits, maskRowBytes, rect, paint, colorIndex, backgroundColor, draft,
                     render::MaskKind::Soft, nullptr, render::CompositeHooks{});
}
