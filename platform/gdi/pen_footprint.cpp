// A wide pen's footprint: the pen-sized ellipse's rows, cut into bands of
// rows with pixels.
#include "gdi/pen_footprint.h"

#include <algorithm>

#include "gdi/scan_convert.h"

namespace gdi {

// Turns a pen width into the table of rows the wide stroke sweeps: an ellipse is scan converted
// into one interval per row, empty end rows are trimmed, and the rest is cut into bands. The box
// has the point at its centre or just past it: width 5 covers offsets -2 to 2, width 4 covers -2
// to 1. Trimming has to precede the band search, which reads the shifted firstDy_ and rows_. Bands
// are built only when the footprint is sweepable, so Bands() stays empty otherwise.
Footprint::Footprint(int width) : width_(width), firstDy_(-(width / 2)), rows_(width) {
    SpanSet spans;
    EllipseSpans(spans, -(width / 2), -(width / 2), width - width / 2, width - width / 2);
    spans.Normalize();
    const size_t rows = static_cast<size_t>(width);
    left_.assign(rows, 0);
    right_.assign(rows, 0);
    present_.assign(rows, false);
    for (const Span& span : spans.Spans()) {
        // A row above the first wraps round to a huge size_t, so the one test below rejects rows
        // off either end.
        const size_t index = static_cast<size_t>(span.y - firstDy_);
        if (index >= rows) continue;
        left_[index] = span.x0;
        right_[index] = span.x1;
        present_[index] = true;
    }
    TrimEmptyEnds();
    sweepable_ = true;
    for (size_t r = 0; r < static_cast<size_t>(rows_); ++r)
        if (present_[r] && (left_[r] > 0 || right_[r] <= 0)) sweepable_ = false;
    if (sweepable_) FindBands();
}

// Drops the rows without pixels above the first with some and below the
// last: they add nothing wherever the footprint goes.
void Footprint::TrimEmptyEnds() {
    const auto first = std::find(present_.begin(), present_.end(), true);
    if (first == present_.end()) return;
    const auto r0 = static_cast<size_t>(first - present_.begin());
    size_t r1 = present_.size() - 1;
    while (!present_[r1]) --r1;
    // The tail goes first: erasing the front would shift the rows and make r1 stale.
    const auto keep = [&](auto& rows) {
        rows.erase(rows.begin() + static_cast<long>(r1 + 1), rows.end());
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(r0));
    };
    keep(left_);
    keep(right_);
    keep(present_);
    firstDy_ += static_cast<int>(r0);
    rows_ = static_cast<int>(r1 - r0 + 1);
}

void Footprint::FindBands() {
    int r = 0;
    while (r < rows_) {
        if (!Present(r)) {
            ++r;
            continue;
        }
        int end = r;
        while (end < rows_ && Present(end)) ++end;
        FootprintBand band;
        band.firstDy = firstDy_ + r;
        band.rows = end - r;
        // Reversed order, so index 0 is the band's bottom row; widestUp counts in this order too,
        // and a tie gives the lowest row.
        for (int k = end - 1; k >= r; --k) {
            band.leftUp.push_back(Left(k));
            band.rightUp.push_back(Right(k));
        }
        band.widestUp =
            static_cast<int>(std::min_element(band.leftUp.begin(), band.leftUp.end()) - band.leftUp.begin());
        if (band.rows >= kBoundedRows) {
            band.leftUpRanges = RangeExtremes(band.leftUp);
            band.rightUpRanges = RangeExtremes(band.rightUp);
        }
        bands_.push_back(std::move(band));
        r = end;
    }
}

}  // namespace gdi
