// The ellipse's spans within a window's rows against the whole ellipse's
// spans on those rows: boxes of every small size, boxes far taller than the
// window, windows above, below, across and inside the figure.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gdi/scan_convert.h"

namespace {

using gdi::ClipWindow;
using gdi::Span;
using gdi::SpanSet;

// Both sides of the comparison come through here, so each is normalized before its spans are read.
// `bottom` is exclusive: with rows 3 to 5, a span at y 5 is dropped.
std::vector<Span> RowsWithin(SpanSet spans, int top, int bottom) {
    spans.Normalize();
    std::vector<Span> rows;
    for (const Span& s : spans.Spans())
        if (s.y >= top && s.y < bottom) rows.push_back(s);
    return rows;
}

// Compares span by span in order, so equal coverage cut up differently counts as a difference. The
// size check comes first to keep `b[i]` in range.
bool Same(const std::vector<Span>& a, const std::vector<Span>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].y != b[i].y || a[i].x0 != b[i].x0 || a[i].x1 != b[i].x1) return false;
    return true;
}

TEST(GdiEllipseSpans, RowsWithinTheWindowAreThoseOfTheWholeEllipse) {
    std::mt19937 random(1080);
    int seen = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // Every fourth trial shifts the box far up and left and lets it grow to 150000, so a top
        // of -70000 with height 150000 ends at row 80000 and the window sees only a sliver.
        const bool huge = trial % 4 == 0;
        const int left = static_cast<int>(random() % 200) - 100 - (huge ? 60000 : 0);
        const int top = static_cast<int>(random() % 200) - 100 - (huge ? 70000 : 0);
        const int width = 1 + static_cast<int>(random() % (huge ? 150000 : 120));
        const int height = 1 + static_cast<int>(random() % (huge ? 150000 : 120));
        ClipWindow window;
        window.left = static_cast<int>(random() % 300) - 150;
        window.top = static_cast<int>(random() % 300) - 150;
        window.right = window.left + 1 + static_cast<int>(random() % 200);
        window.bottom = window.top + 1 + static_cast<int>(random() % 200);
        SpanSet whole, within;
        gdi::EllipseSpans(whole, left, top, left + width, top + height);
        gdi::EllipseSpans(within, left, top, left + width, top + height, window);
        const std::vector<Span> want = RowsWithin(whole, window.top, window.bottom);
        // Nothing outside the window's rows comes back either.
        const std::vector<Span> got = RowsWithin(within, INT32_MIN, INT32_MAX);
        // `want` is cut by rows alone, so the windowed call must return spans at full width even
        // where they run past the window's left or right.
        ASSERT_TRUE(Same(got, want)) << "box " << left << "," << top << " " << width << "x" << height << " window rows "
                                     << window.top << "-" << window.bottom << ": " << got.size() << " spans, want "
                                     << want.size();
        // Two empty lists also compare equal, so trials with something to draw are counted to keep
        // the test from passing on nothing.
        seen += want.empty() ? 0 : 1;
    }
    EXPECT_GT(seen, 100) << "most windows should meet the ellipse";
}

}  // namespace
