// The hit test of lines, shapes and polygons in title coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/memory.h"
#include "render/hit_test.h"

namespace render_test {
namespace {

// A title block holding one record.
class OneObjectTitle {
public:
    // Takes over `record`: its block is disposed here, so the caller must not use it afterwards.
    // The total size starts as the header alone because no record is in the title yet when
    // AppendRecord runs.
    explicit OneObjectTitle(Handle record) : title_(NewClearBlock(title::kHeaderSize)) {
        title::WriteLong(*title_ + title::kHdrTag, title::kTitleTag);
        title::WriteLong(*title_ + title::kHdrTotalSize, title::kHeaderSize);
        title::WriteShort(*title_ + title::kHdrVersion, title::kFormatVersion);
        EXPECT_EQ(title::AppendRecord(title_, record), 0);
        DisposeBlock(record);
    }
    ~OneObjectTitle() { DisposeBlock(title_); }
    Handle handle() const { return title_; }
    uint8_t* record() const { return title::RecordAt(title_, 0); }

private:
    Handle title_;
};

struct Probe {
    int16_t x, y;
    uint8_t hit;
};

void ExpectProbes(const OneObjectTitle& t, const char* what, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        EXPECT_EQ(HitTestShape(t.handle(), POINT{p.x, p.y}, 0), p.hit) << what << " at " << p.x << "," << p.y;
    }
}

TEST(HitTestShape, ThinFrameIsHitJustOutsideAndTwoPixelsInside) {
    const OneObjectTitle t(title::NewShapeRecord(4, RECT{10, 10, 30, 30}));
    // On row 20 the left edge at 10 is hit from 9 to 11. The band is not symmetric: 9 beside the
    // left edge hits, but 31 beside the right edge at 30 does not.
    ExpectProbes(t, "framed rectangle",
                 {{9, 20, 1}, {10, 20, 1}, {11, 20, 1}, {12, 20, 0}, {20, 20, 0}, {28, 20, 1}, {30, 20, 1},
                  {31, 20, 0}, {20, 9, 1}, {20, 11, 1}, {20, 12, 0}, {20, 30, 1}, {8, 20, 0}});
}

TEST(HitTestShape, FilledShapesAreHitInsideOnly) {
    const OneObjectTitle rect(title::NewShapeRecord(5, RECT{10, 10, 30, 30}));
    ExpectProbes(rect, "filled rectangle", {{20, 20, 1}, {10, 10, 1}, {9, 20, 0}, {31, 20, 0}});
    const OneObjectTitle oval(title::NewShapeRecord(9, RECT{10, 10, 50, 30}));
    // (11, 11) and (48, 28) are inside the bounding rectangle but outside the ellipse, so a plain
    // rectangle test would fail here.
    ExpectProbes(oval, "filled oval", {{30, 20, 1}, {11, 11, 0}, {48, 28, 0}});
}

TEST(HitTestShape, LinesAreHitAlongTheirPen) {
    // The rectangle has no height (top and bottom are both 20), so a hit can come only from the
    // thickness of the pen, which reaches row 21.
    const OneObjectTitle t(title::NewShapeRecord(3, RECT{10, 20, 50, 20}));
    ExpectProbes(t, "line", {{30, 20, 1}, {30, 21, 1}, {30, 25, 0}, {5, 20, 0}});
}

TEST(HitTestShape, PolygonsFilledOrFramed) {
    // The first point is repeated at the end, so the outline is already closed for both the filled
    // and the framed record.
    const std::vector<POINT> triangle{{10, 10}, {50, 10}, {30, 40}, {10, 10}};
    const OneObjectTitle filled(title::NewPolygonRecord(11, triangle));
    ExpectProbes(filled, "filled polygon", {{30, 20, 1}, {30, 45, 0}});
    const OneObjectTitle framed(title::NewPolygonRecord(10, triangle));
    ExpectProbes(framed, "framed polygon", {{30, 20, 0}, {30, 10, 1}, {30, 11, 1}});
}

TEST(HitTestShape, OtherTypesAndIndicesAreNeverHit) {
    const OneObjectTitle t(title::NewShapeRecord(5, RECT{10, 10, 30, 30}));
    EXPECT_EQ(HitTestShape(t.handle(), POINT{20, 20}, 1), 0) << "no such index";
    // The type is overwritten in place while the rectangle stays; (20, 20) is a hit for the same
    // rectangle as type 5, so the type alone decides the result.
    title::WriteShort(t.record() + title::kObjType, title::kTypeAnimatedText);
    EXPECT_EQ(HitTestShape(t.handle(), POINT{20, 20}, 0), 0) << "animated text";
}

}  // namespace
}  // namespace render_test
