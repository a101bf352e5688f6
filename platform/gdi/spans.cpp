// Filling spans and rectangles of device pixels through a DC's clip region,
// and drawing 1-bit glyph bitmaps for text output.
#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <vector>

#include "gdi/dc_internal.h"

namespace gdi {

void SpanSet::AddRect(int left, int top, int right, int bottom) {
    if (right <= left) return;
    for (int y = top; y < bottom; ++y) spans_.push_back({y, left, right});
}

void SpanSet::Normalize() {
    // Scan conversion mostly yields spans already in order: one pass joins
    // them while they are, and only spans found out of order are sorted.
    // The pass notes the columns they lie in as it goes. Most come apart
    // too, each after the one before and not touching it: those are only
    // read, up to the first that is not, from which the pass writes.
    const size_t count = spans_.size();
    int left = INT_MAX, right = INT_MIN;
    size_t apart = 0;
    if (count > 0) {
        left = spans_[0].x0;
        right = spans_[0].x1;
        for (apart = 1; apart < count; ++apart) {
            const Span& last = spans_[apart - 1];
            const Span& span = spans_[apart];
            const bool after = (span.y > last.y) | ((span.y == last.y) & (span.x0 > last.x1));
            if (!after) break;
            left = std::min(left, span.x0);
            right = std::max(right, span.x1);
        }
    }
    size_t out = apart;
    for (size_t i = apart; i < count; ++i) {
        const Span span = spans_[i];
        left = std::min(left, span.x0);
        right = std::max(right, span.x1);
        if (out > 0) {
            Span& last = spans_[out - 1];
            const bool sameRow = span.y == last.y;
            if (span.y < last.y || (sameRow && span.x0 < last.x0)) {
                spans_.erase(spans_.begin() + static_cast<long>(out), spans_.begin() + static_cast<long>(i));
                SortAndJoin();
                return;
            }
            if (sameRow && span.x0 <= last.x1) {
                last.x1 = std::max(last.x1, span.x1);
                continue;
            }
        }
        spans_[out++] = span;
    }
    spans_.resize(out);
    boundsCount_ = out;
    boundsLeft_ = left;
    boundsRight_ = right;
}

bool SpanSet::KnownWithin(int left, int top, int right, int bottom) const {
    // Empty sets take the count apart from a Normalize that left none.
    if (spans_.empty() || boundsCount_ != spans_.size()) return false;
    return boundsLeft_ >= left && boundsRight_ <= right && spans_.front().y >= top &&
           spans_.back().y < bottom;
}

void SpanSet::SortAndJoin() {
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    Normalize();   // in order now: one joining pass
}

void SpanSet::Offset(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    boundsLeft_ += dx;
    boundsRight_ += dx;
    for (Span& span : spans_) {
        span.y += dy;
        span.x0 += dx;
        span.x1 += dx;
    }
}

void FillSpans(DcState& dc, const SpanSet& spans, const RopPaint& paint) {
    if (!dc.surface || spans.Empty()) return;
    const auto boxes = dc.EffectiveClip().Boxes();
    // The clipped runs go to the surface in batches, so that it works the
    // paint out once a batch rather than once a span.
    constexpr size_t kBatch = 512;
    std::array<PixelRun, kBatch> runs;
    size_t count = 0;
    auto add = [&](int y, int x0, int x1) {
        runs[count++] = PixelRun{y, x0, x1};
        if (count == kBatch) {
            dc.surface->FillRuns(std::span<const PixelRun>(runs.data(), count), paint);
            count = 0;
        }
    };
    if (boxes.size() == 1) {
        // One clip box, as a bitmap's DC has without a clip region: each
        // span is only cut to it.
        const pixman_box32_t& box = boxes[0];
        // Spans sorted by row that all lie inside it go as they are.
        if (spans.KnownWithin(box.x1, box.y1, box.x2, box.y2)) {
            dc.surface->FillRuns(spans.Spans(), paint);
            return;
        }
        for (const Span& span : spans.Spans()) {
            if (span.y < box.y1 || span.y >= box.y2) continue;
            const int x0 = std::max(span.x0, box.x1);
            const int x1 = std::min(span.x1, box.x2);
            if (x0 < x1) add(span.y, x0, x1);
        }
        if (count > 0) dc.surface->FillRuns(std::span<const PixelRun>(runs.data(), count), paint);
        return;
    }
    // Spans and boxes are both sorted by row: walk them together, starting
    // each span's search at the first box that has not ended above it.
    size_t firstBox = 0;
    for (const Span& span : spans.Spans()) {
        while (firstBox < boxes.size() && boxes[firstBox].y2 <= span.y) ++firstBox;
        for (size_t i = firstBox; i < boxes.size() && boxes[i].y1 <= span.y; ++i) {
            if (boxes[i].y2 <= span.y) continue;
            const int x0 = std::max(span.x0, boxes[i].x1);
            const int x1 = std::min(span.x1, boxes[i].x2);
            if (x0 < x1) add(span.y, x0, x1);
        }
    }
    if (count > 0) dc.surface->FillRuns(std::span<const PixelRun>(runs.data(), count), paint);
}

void FillDeviceRect(DcState& dc, int left, int top, int right, int bottom, const RopPaint& paint) {
    if (!dc.surface || right <= left || bottom <= top) return;
    for (const pixman_box32_t& box : dc.EffectiveClip().Boxes()) {
        const int x0 = std::max(left, box.x1), x1 = std::min(right, box.x2);
        const int y0 = std::max(top, box.y1), y1 = std::min(bottom, box.y2);
        if (x0 >= x1 || y0 >= y1) continue;
        dc.surface->FillRect(x0, y0, x1, y1, paint);
    }
}

void DrawMonoBits(HDC handle, int x, int y, const uint8_t* bits, int stride, int width,
                  int height, GlyphBackground background) {
    DcState* dc = GetDcState(handle);
    if (!dc || !dc->surface || !bits || width <= 0 || height <= 0) return;
    const uint32_t ink = dc->surface->PixelFromColor(dc->attributes.textColor);
    const uint32_t paper = dc->surface->PixelFromColor(dc->attributes.backgroundColor);
    const ZeroBits zeros = background == GlyphBackground::Opaque ? ZeroBits::Paint : ZeroBits::Keep;
    // Text ignores the ROP2: ink and paper are copied. Each clip box takes
    // its part of the bitmap's rows.
    const int left = x + dc->origin.x, top = y + dc->origin.y;
    for (const pixman_box32_t& box : dc->EffectiveClip().Boxes()) {
        const int x0 = std::max(left, box.x1), x1 = std::min(left + width, box.x2);
        const int y0 = std::max(top, box.y1), y1 = std::min(top + height, box.y2);
        if (x0 >= x1 || y0 >= y1) continue;
        for (int row = y0; row < y1; ++row)
            dc->surface->DrawMonoRow(row, x0, x1 - x0, bits + static_cast<size_t>(row - top) * stride,
                                     x0 - left, ink, paper, zeros);
    }
}

void FillRectWithColor(HDC handle, const RECT& rect, COLORREF color) {
    DcState* dc = GetDcState(handle);
    if (!dc || !dc->surface) return;
    RopPaint paint;
    const uint32_t pixel = dc->surface->PixelFromColor(color);
    for (auto& row : paint.xorBits)
        for (auto& cell : row) cell = pixel;
    FillDeviceRect(*dc, rect.left + dc->origin.x, rect.top + dc->origin.y,
                   rect.right + dc->origin.x, rect.bottom + dc->origin.y, paint);
}

}  // namespace gdi
