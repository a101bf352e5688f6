// The row-swept wide strokes against the slow per-point reference, on random
// paths (figure outlines, random walks, far-apart points) and random clip
// windows, pixel for pixel inside the window, with the AVX2 routines and
// with the baseline ones.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/cpu_routines.h"
#include "gdi/ellipse_path_near.h"
#include "gdi/pen_footprint.h"
#include "gdi/scan_convert.h"
#include "slow_wide_path_support.h"

namespace {

using gdi::ClipWindow;
using gdi::SpanSet;

// The spans clipped to the window, merged, as text rows "y:x0-x1" for a
// readable first difference.
std::vector<std::string> ClippedRows(SpanSet spans, const ClipWindow& window) {
    spans.Normalize();
    std::vector<std::string> rows;
    for (const gdi::Span& span : spans.Spans()) {
        if (span.y < window.top || span.y >= window.bottom) continue;
        const int x0 = std::max(span.x0, window.left), x1 = std::min(span.x1, window.right);
        if (x0 < x1) rows.push_back(std::to_string(span.y) + ":" + std::to_string(x0) + "-" + std::to_string(x1));
    }
    return rows;
}

std::string Describe(const std::vector<POINT>& path, int width, const ClipWindow& window) {
    std::ostringstream text;
    text << "width " << width << " window [" << window.left << "," << window.top << ")-("
         << window.right << "," << window.bottom << ") path";
    for (const POINT& p : path) text << " (" << p.x << "," << p.y << ")";
    return text.str();
}

// `fast` against the slow stroke of `path`, inside the window.
void ExpectSameRowsAsSlow(const SpanSet& fast, const std::vector<POINT>& path, int width, const ClipWindow& window) {
    SpanSet slow;
    gdireftest::SlowWidePathSpans(slow, path, width);
    const auto fastRows = ClippedRows(fast, window), slowRows = ClippedRows(slow, window);
    const bool unclipped = window.left == ClipWindow{}.left;
    ASSERT_FALSE(unclipped && slowRows.empty()) << "the stroke draws nothing: " << Describe(path, width, window);
    if (fastRows == slowRows) return;
    size_t i = 0;
    while (i < fastRows.size() && i < slowRows.size() && fastRows[i] == slowRows[i]) ++i;
    FAIL() << Describe(path, width, window) << "\nfirst difference: fast "
           << (i < fastRows.size() ? fastRows[i] : "(end)") << ", slow "
           << (i < slowRows.size() ? slowRows[i] : "(end)");
}

void ExpectSameAsSlow(const std::vector<POINT>& path, int width, const ClipWindow& window) {
    SpanSet fast;
    gdi::WidePathSpans(fast, path, width, window);
    ExpectSameRowsAsSlow(fast, path, width, window);
}

ClipWindow Everywhere() { return ClipWindow{}; }

void ExpectFigureOutlinesSameAsSlow() {
    std::mt19937 random(20261223);
    for (int trial = 0; trial < 300; ++trial) {
        const int left = static_cast<int>(random() % 40) - 20, top = static_cast<int>(random() % 40) - 20;
        const int right = left + 3 + static_cast<int>(random() % 120);
        const int bottom = top + 3 + static_cast<int>(random() % 120);
        const int width = 2 + static_cast<int>(random() % 40);
        const std::vector<POINT> path =
            trial % 2 == 0 ? gdi::EllipsePath(left, top, right, bottom)
                           : gdi::RoundRectPath(left, top, right, bottom, 3 + static_cast<int>(random() % 60),
                                                3 + static_cast<int>(random() % 60));
        ExpectSameAsSlow(path, width, Everywhere());
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(GdiWideStroke, FigureOutlinesMatchTheSlowStroke) { ExpectFigureOutlinesSameAsSlow(); }

TEST(GdiWideStroke, RandomWalksAndJumpsMatchTheSlowStroke) {
    // Walks of neighbouring steps that turn back in y, with occasional
    // jumps that need a parallelogram body, and repeated points.
    std::mt19937 random(7744);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<POINT> path;
        int x = static_cast<int>(random() % 60), y = static_cast<int>(random() % 60);
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            path.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
            if (random() % 8 == 0) {
                x += static_cast<int>(random() % 61) - 30;
                y += static_cast<int>(random() % 61) - 30;
            } else {
                x += static_cast<int>(random() % 3) - 1;
                y += static_cast<int>(random() % 3) - 1;
            }
        }
        const int width = 2 + static_cast<int>(random() % 30);
        ExpectSameAsSlow(path, width, Everywhere());
        if (HasFatalFailure()) return;
    }
}

TEST(GdiWideStroke, ClippedStrokesMatchTheSlowStrokeInsideTheWindow) {
    // Windows that cut the figure, lie beside it, or sit within one pen
    // width of points far outside them.
    std::mt19937 random(4384);
    for (int trial = 0; trial < 300; ++trial) {
        const int width = 2 + static_cast<int>(random() % 50);
        const std::vector<POINT> path =
            gdi::EllipsePath(-100, -80, 100 + static_cast<int>(random() % 100), 60 + static_cast<int>(random() % 100));
        ClipWindow window;
        window.left = static_cast<int>(random() % 300) - 170;
        window.top = static_cast<int>(random() % 300) - 150;
        window.right = window.left + 1 + static_cast<int>(random() % 120);
        window.bottom = window.top + 1 + static_cast<int>(random() % 120);
        ExpectSameAsSlow(path, width, window);
        if (HasFatalFailure()) return;
    }
}

void ExpectWidePensSameAsSlow() {
    // Hundreds of footprint rows per output row: the sweep goes in blocks
    // and stops early where a row spans the window.
    std::mt19937 random(1920);
    for (int trial = 0; trial < 12; ++trial) {
        const int width = 260 + static_cast<int>(random() % 700);
        const int right = 20 + static_cast<int>(random() % 300), bottom = 300 + static_cast<int>(random() % 500);
        const std::vector<POINT> path = trial % 2 ? gdi::EllipsePath(0, 0, right, bottom)
                                                  : gdi::RoundRectPath(0, 0, right, bottom, 40, 30);
        ClipWindow window;
        if (trial % 3 != 0) {
            window.left = static_cast<int>(random() % 600) - 300;
            window.top = static_cast<int>(random() % 600) - 300;
            window.right = window.left + 1 + static_cast<int>(random() % 400);
            window.bottom = window.top + 1 + static_cast<int>(random() % 200);
        }
        ExpectSameAsSlow(path, width, window);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(GdiWideStroke, PensWiderThanTheirFigureMatchTheSlowStroke) { ExpectWidePensSameAsSlow(); }

// The AVX2 routines off for one scope, as on a processor without them.
class BaselineRoutines {
public:
    BaselineRoutines() { gdi::SetAvx2Routines(false); }
    ~BaselineRoutines() { gdi::SetAvx2Routines(true); }
    BaselineRoutines(const BaselineRoutines&) = delete;
    BaselineRoutines& operator=(const BaselineRoutines&) = delete;
};

TEST(GdiWideStroke, TheBaselineRoutinesMatchTheSlowStrokeToo) {
    const BaselineRoutines baseline;
    ExpectFigureOutlinesSameAsSlow();
    if (HasFatalFailure()) return;
    ExpectWidePensSameAsSlow();
}

TEST(GdiWideStroke, PensThousandsOfRowsHighMatchTheSlowStroke) {
    // Output rows that meet thousands of footprint rows, where blocks of
    // them are passed over by their bounds: ellipse arcs, walks that turn
    // back in y and jump, windows that cut the stroke or lie beside it, with
    // the AVX2 routines and the baseline ones.
    std::mt19937 random(6002);
    for (int trial = 0; trial < 16; ++trial) {
        const int width = 1000 + static_cast<int>(random() % 2600);
        std::vector<POINT> path;
        if (trial % 2 == 0) {
            const int right = 10 + static_cast<int>(random() % 3000), bottom = 10 + static_cast<int>(random() % 3000);
            path = gdi::EllipsePath(-static_cast<int>(random() % 2000), -static_cast<int>(random() % 2000), right, bottom);
        } else {
            int x = static_cast<int>(random() % 200), y = static_cast<int>(random() % 200);
            for (int i = 0; i < 1500; ++i) {
                path.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
                if (random() % 200 == 0) {
                    x += static_cast<int>(random() % 2001) - 1000;
                    y += static_cast<int>(random() % 2001) - 1000;
                } else {
                    x += static_cast<int>(random() % 3) - 1;
                    y += static_cast<int>(random() % 3) - 1;
                }
            }
        }
        ClipWindow window;
        if (trial % 4 != 0) {
            window.left = static_cast<int>(random() % 4000) - 2500;
            window.top = static_cast<int>(random() % 4000) - 2500;
            window.right = window.left + 1 + static_cast<int>(random() % 1500);
            window.bottom = window.top + 1 + static_cast<int>(random() % 1500);
        }
        gdi::SetAvx2Routines(trial % 3 != 0);
        ExpectSameAsSlow(path, width, window);
        gdi::SetAvx2Routines(true);
        if (HasFatalFailure()) return;
    }
}

TEST(GdiWideStroke, PensWhoseFootprintHasRowsWithoutPixelsStrokeTheirFootprints) {
    // Past 32768 pixels the pen's ellipse leaves rows without pixels, at
    // its ends and between, and the footprint is swept band by band. (The
    // slow stroke is no reference here: bodies this wide are cut at the
    // 16-bit limits.) A point's stroke is the pen's ellipse around it, and
    // a walk of steps along the axes, which adds no bodies, strokes as the
    // union of its points' strokes.
    const int widths[] = {5000, 32769, 35064, 36000};
    std::mt19937 random(35064);
    int banded = 0;
    for (const int width : widths) {
        const gdi::Footprint footprint(width);
        ASSERT_TRUE(footprint.Sweepable()) << width;
        const std::vector<gdi::FootprintBand>& bands = footprint.Bands();
        banded += bands.size() > 1 ? 1 : 0;
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<POINT> path;
            int x = static_cast<int>(random() % 400), y = static_cast<int>(random() % 400);
            for (int i = 0; i < 80; ++i) {
                path.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
                if (random() % 2 == 0) {
                    x += static_cast<int>(random() % 3) - 1;
                } else {
                    y += trial == 0 ? 1 : static_cast<int>(random() % 3) - 1;
                }
            }
            // A window across the rows where the first band ends, where
            // there is one, else about the top or bottom of the pen.
            const int edge = bands.size() > 1 ? bands[0].firstDy + bands[0].rows
                                              : (trial % 2 == 0 ? footprint.FirstDy() : -footprint.FirstDy());
            const ClipWindow window{path[0].x - 350, path[0].y + edge - 450, path[0].x + 350, path[0].y + edge + 450};
            SpanSet stroke, points, pen;
            gdi::WidePathSpans(stroke, path, width, window);
            for (const POINT& p : path) gdi::WidePathSpans(points, std::vector<POINT>{p}, width, window);
            const int half = width / 2;
            gdi::EllipseSpans(pen, path[0].x - half, path[0].y - half, path[0].x + width - half,
                              path[0].y + width - half);
            SpanSet first;
            gdi::WidePathSpans(first, std::vector<POINT>{path[0]}, width, window);
            const auto penRows = ClippedRows(pen, window);
            ASSERT_FALSE(penRows.empty()) << Describe(path, width, window);
            ASSERT_EQ(ClippedRows(first, window), penRows) << "one point: " << Describe(path, width, window);
            ASSERT_EQ(ClippedRows(stroke, window), ClippedRows(points, window)) << Describe(path, width, window);
        }
    }
    EXPECT_GT(banded, 0) << "some footprint should have rows without pixels between rows with them";
}

TEST(GdiWideStroke, AHugePenFarOutsideStillReachesIntoTheWindow) {
    // A 3000-pixel pen on a line well outside a small window covers it.
    const std::vector<POINT> path{{-1400, -1400}, {-1400, 30000}};
    const ClipWindow window{0, 0, 64, 64};
    SpanSet fast;
    gdi::WidePathSpans(fast, path, 3000, window);
    const auto rows = ClippedRows(fast, window);
    ASSERT_EQ(rows.size(), 64u);
    EXPECT_EQ(rows.front(), "0:0-64");
    ExpectSameAsSlow(path, 3000, window);
}

TEST(GdiEllipsePath, OffsetsPlacedAnywhereGiveThePath) {
    // Boxes within 16 bits, and boxes whose path is cut to 16 bits where
    // it passes +-32768 along x, y or both, and boxes wider than 2^16.
    struct Case {
        int left, top, width, height;
    };
    const Case cases[] = {{0, 0, 5, 7},           {-20, -10, 120, 80},       {32700, 100, 150, 90},
                          {-32800, 32700, 90, 150}, {-45600, -48000, 49156, 50132}, {-40000, 100, 70000, 300},
                          {10, -69000, 300, 70000}};
    for (const Case& c : cases) {
        const std::vector<POINT> path = gdi::EllipsePath(c.left, c.top, c.left + c.width, c.top + c.height);
        std::vector<POINT> placed;
        for (const gdi::PathOffset& p : gdi::EllipsePathOffsets(c.width, c.height))
            placed.push_back(POINT{static_cast<int16_t>(c.left + p.x), static_cast<int16_t>(c.top + p.y)});
        ASSERT_GT(path.size(), 4u);
        ASSERT_EQ(placed.size(), path.size()) << c.left << "," << c.top << " " << c.width << "x" << c.height;
        for (size_t i = 0; i < path.size(); ++i)
            ASSERT_TRUE(placed[i].x == path[i].x && placed[i].y == path[i].y)
                << "point " << i << " of " << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

TEST(GdiWideStroke, EllipseStretchesNearTheWindowStrokeAsTheWholePath) {
    // Windows that cut the outline, lie inside it or beside it; boxes whose
    // path wraps at the 16-bit limits, the window on either side of the cut.
    std::mt19937 random(6402);
    const int places[][2] = {{-60, -50}, {32700, 20}, {-32790, 32690}, {32720, 32700}};
    int drawn = 0;
    for (int trial = 0; trial < 240; ++trial) {
        const int* place = places[trial % 4];
        const int left = place[0] + static_cast<int>(random() % 40), top = place[1] + static_cast<int>(random() % 40);
        const int right = left + 3 + static_cast<int>(random() % 200);
        const int bottom = top + 3 + static_cast<int>(random() % 200);
        const int width = 2 + static_cast<int>(random() % 40);
        ClipWindow window;
        const bool farSide = random() % 2 == 0;
        window.left = (farSide && left > 30000 ? -32768 : left - 40) + static_cast<int>(random() % 240);
        window.top = (farSide && top > 30000 ? -32768 : top - 40) + static_cast<int>(random() % 240);
        window.right = window.left + 1 + static_cast<int>(random() % 90);
        window.bottom = window.top + 1 + static_cast<int>(random() % 90);
        SpanSet near, whole;
        gdi::WideStretchesSpans(near, gdi::EllipsePathNear(left, top, right - left, bottom - top, width + 1, window),
                                width, window);
        const std::vector<POINT> path = gdi::EllipsePath(left, top, right, bottom);
        gdi::WidePathSpans(whole, path, width, window);
        const auto rows = ClippedRows(whole, window);
        drawn += rows.empty() ? 0 : 1;
        ASSERT_EQ(ClippedRows(near, window), rows) << Describe(path, width, window);
        // Bodies whose corners pass the 16-bit limits are cut there too,
        // where the slow stroke is not.
        if (trial % 4 == 0) ExpectSameRowsAsSlow(near, path, width, window);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(drawn, 60) << "most windows should see part of the stroke";
}

TEST(GdiWideStroke, AHugeEllipseNearTheWindowStrokesAsItsWholePath) {
    // Outlines tens of thousands of pixels long, cut at the 16-bit limits,
    // under a wide pen, seen through a small window: the stretches found
    // from the blocks' boxes stroke as the whole path does.
    struct Case {
        int left, top, width, height, pen;
    };
    const Case cases[] = {{-45600, -48000, 49156, 50132, 1504}, {-44000, -46000, 49156, 50132, 1504},
                          {-6000, -2000, 7000, 5000, 376},      {-20000, 200, 40000, 900, 60},
                          {-32000, 200, 33000, 600, 3}};
    const ClipWindow window{0, 0, 1280, 960};
    for (const Case& c : cases) {
        SpanSet near, whole;
        gdi::WideStretchesSpans(near, gdi::EllipsePathNear(c.left, c.top, c.width, c.height, c.pen + 1, window), c.pen,
                                window);
        gdi::WidePathSpans(whole, gdi::EllipsePath(c.left, c.top, c.left + c.width, c.top + c.height), c.pen, window);
        const auto nearRows = ClippedRows(near, window), wholeRows = ClippedRows(whole, window);
        ASSERT_FALSE(wholeRows.empty()) << c.left << "," << c.top << " " << c.width << "x" << c.height;
        EXPECT_EQ(nearRows, wholeRows) << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

}  // namespace

TEST(GdiWideStroke, DiagonalStepsOfPensWithRowsWithoutPixelsStrokeAsUnclippedInsideAnyWindow) {
    // A diagonal step's body fills the rows a huge pen's footprint leaves
    // empty; a window keeps only some of those rows, and what it shows is
    // the unclipped stroke's rows inside it, windows cutting across the
    // band ends and the body's first and last rows.
    const int widths[] = {32769, 35064, 36000};
    std::mt19937 random(32769);
    for (const int width : widths) {
        const gdi::Footprint footprint(width);
        const std::vector<gdi::FootprintBand>& bands = footprint.Bands();
        for (int trial = 0; trial < 3; ++trial) {
            std::vector<POINT> path;
            int x = static_cast<int>(random() % 400), y = static_cast<int>(random() % 400);
            for (int i = 0; i < 60; ++i) {
                path.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
                x += random() % 2 == 0 ? 1 : -1;
                y += trial == 0 ? 1 : (random() % 2 == 0 ? 1 : -1);
            }
            SpanSet whole;
            gdi::WidePathSpans(whole, path, width, Everywhere());
            const int edges[] = {bands.front().firstDy + bands.front().rows, bands.back().firstDy,
                                 footprint.FirstDy(), footprint.FirstDy() + footprint.Rows()};
            for (const int edge : edges) {
                const int top = path[0].y + edge - 40 + static_cast<int>(random() % 60);
                const ClipWindow window{path[0].x - 300, top, path[0].x + 300, top + 1 + static_cast<int>(random() % 90)};
                SpanSet clipped;
                gdi::WidePathSpans(clipped, path, width, window);
                const auto rows = ClippedRows(whole, window);
                ASSERT_EQ(ClippedRows(clipped, window), rows) << Describe(path, width, window);
            }
        }
    }
}
