// Characters drawn with ExtTextOut land where Wine's GDI puts them: the
// cell's top-left at (x, y), the glyph's top row at y + tmAscent - its
// bitmap top; vertical "@" faces turn the line down the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using testing::InkBox;
using testing::WineCase;

// Glyphs come from the same outlines through the same monochrome rasteriser
// as Wine's, with the same horizontal scale and drawn into the same boxes
// cut to the cell, so their boxes, pixel counts and pixels agree exactly, on
// horizontal and on vertical lines, stretched or not.
int BoxTolerance(const WineCase&) { return 0; }

int CountTolerance(const WineCase&, int) { return 0; }

// Upright double-byte glyphs of a stretched vertical face have Wine's shape
// (stretched across the column) but not its place: Wine draws them with the
// unstretched advance and a stretched hang from the cell's top, so that they
// reach past the origin into the next column (past the canvas's edge at the
// widest stretches) and sink by the stretch of the hang. Ours
// end at the origin and keep the unstretched ascent, as the rotated
// single-byte glyphs of the same line do.
bool StretchedUprightGlyph(const WineCase& c, const InkBox& box) {
    return c.request.Vertical() && c.request.width && box.label.size() == 4;
}

class GlyphPlacement : public ::testing::TestWithParam<WineCase> {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
    }
};

TEST_P(GlyphPlacement, InkBoxMatchesWine) {
    const WineCase& ref = GetParam();
    testing::MonoCanvas canvas(ref.canvas, ref.canvas);   // as fontref drew
    ASSERT_TRUE(canvas.UseFont(ref.request.RequestLogFont())) << ref.request.Describe();
    int tolerance = BoxTolerance(ref);
    for (const InkBox& expected : ref.ink) {
        canvas.Clear();
        std::string bytes = expected.Bytes();
        ASSERT_TRUE(ExtTextOut(canvas.Dc(), expected.x, expected.y, 0, nullptr, bytes.data(),
                               static_cast<UINT>(bytes.size()), nullptr));
        testing::InkMeasure ink = canvas.Ink();
        std::string what = "char " + expected.label + " of " + ref.request.Describe() + ": ours " +
                           ink.Describe();
        ASSERT_EQ(ink.blank, expected.blank) << what;
        if (ink.blank) continue;
        if (StretchedUprightGlyph(ref, expected)) {
            EXPECT_EQ(ink.right - ink.left, expected.right - expected.left) << what << ", Wine width";
            EXPECT_EQ(ink.bottom - ink.top, expected.bottom - expected.top) << what << ", Wine height";
            EXPECT_EQ(ink.count, expected.count) << what << ", Wine " << expected.count;
            EXPECT_LE(ink.right, expected.x) << what << ": past the column's origin";
            continue;
        }
        EXPECT_LE(std::abs(ink.left - expected.left), tolerance) << what << ", Wine left " << expected.left;
        EXPECT_LE(std::abs(ink.top - expected.top), tolerance) << what << ", Wine top " << expected.top;
        EXPECT_LE(std::abs(ink.right - expected.right), tolerance) << what << ", Wine right " << expected.right;
        EXPECT_LE(std::abs(ink.bottom - expected.bottom), tolerance) << what << ", Wine bottom " << expected.bottom;
        EXPECT_NEAR(ink.count, expected.count, CountTolerance(ref, expected.count))
            << what << ", Wine " << expected.count;
        if (expected.hash) {
            EXPECT_EQ(ink.hash, expected.hash) << what << ": not the reference's pixels";
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<WineCase>& info) {
    return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Fixture, GlyphPlacement, ::testing::ValuesIn(testing::LoadWineReference()),
                         CaseName);

}  // namespace
}  // namespace vt::font
