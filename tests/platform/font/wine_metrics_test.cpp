// The realised fonts' metrics, advance widths, kerning and glyph placement
// against Wine's GDI on the same font files (tests/fixtures/font).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "font/realised_font.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using testing::LoadWineReference;
using testing::WineCase;

class WineMetrics : public ::testing::TestWithParam<WineCase> {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
        font_ = RealisedFont::Realise(GetParam().request.RequestLogFont());
        ASSERT_TRUE(font_) << GetParam().request.Describe();
    }
    std::shared_ptr<RealisedFont> font_;
};

// Every field but the internal leading matches Wine exactly.
TEST_P(WineMetrics, TextMetricsMatchWine) {
    const WineCase& ref = GetParam();
    auto ours = testing::FieldsOf(font_->Metrics());
    for (int f = 0; f < testing::kTmFieldCount; ++f) {
        if (f == testing::kInternalLeading) continue;
        EXPECT_EQ(ours[f], ref.tm[f]) << testing::FieldName(f) << " for " << ref.request.Describe();
    }
}

// Our internal leading is tmHeight less the em, so that a font realised
// again from tmHeight - tmInternalLeading has the same em. Wine rounds the
// leading on its own, which can differ from that by one pixel.
TEST_P(WineMetrics, InternalLeadingLeavesTheEm) {
    const WineCase& ref = GetParam();
    const TEXTMETRIC& tm = font_->Metrics();
    if (ref.request.height < 0) {
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -ref.request.height) << ref.request.Describe();
    }
    EXPECT_LE(std::abs(tm.tmInternalLeading - ref.tm[testing::kInternalLeading]), 1)
        << ref.request.Describe();
}

// Widths match Wine exactly, also for an average-width request, where each
// is the width at the em stretched and rounded up.
int WidthTolerance(const testing::MetricCase&) { return 0; }

TEST_P(WineMetrics, CharWidthsMatchWine) {
    const WineCase& ref = GetParam();
    ASSERT_EQ(ref.widths.size(), 256u);
    std::ostringstream differences;
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        TextChar c{SingleByteToUnicode(font_->Charset(), static_cast<BYTE>(code)),
                   CharWidthKind::SingleByte};
        if (font_->Charset() == kCharsetShiftJis && IsShiftJisLeadByte(static_cast<BYTE>(code)))
            c.codepoint = 0;
        int ours = font_->Advance(c);
        if (std::abs(ours - ref.widths[code]) > WidthTolerance(ref.request)) {
            ++count;
            differences << " " << code << ":" << ours << "/" << ref.widths[code];
        }
    }
    EXPECT_EQ(count, 0) << ref.request.Describe() << " code:ours/wine" << differences.str();
}

// Kerning amounts are the kern table's values scaled to the em and rounded
// as Wine rounds them, exactly at every size. With an average-width request Wine keeps the
// unstretched amounts while ours narrow with the glyphs, so there the
// expectation is Wine's amount times the stretch (the request over the
// face's own average width, which the metrics tests check against Wine).
TEST_P(WineMetrics, KerningMatchesWine) {
    const WineCase& ref = GetParam();
    const testing::MetricCase& c = ref.request;
    double stretch = 1.0;
    if (c.width) {
        LOGFONT plain = c.RequestLogFont();
        plain.lfWidth = 0;
        auto unstretched = RealisedFont::Realise(plain);
        ASSERT_TRUE(unstretched) << c.Describe();
        stretch = static_cast<double>(c.width) / unstretched->Metrics().tmAveCharWidth;
    }
    // Wine's amount a is some exact k rounded, so k lies within a +- 0.5; ours
    // is k times the stretch, rounded: within 0.5 * stretch + 0.5 of a's.
    double tolerance = 0;
    if (c.width) tolerance += 0.5 * stretch + 0.5;
    for (const auto& [pair, amount] : ref.kerning) {
        int ours = font_->PairKerning(static_cast<unsigned char>(pair[0]),
                                      static_cast<unsigned char>(pair[1]));
        double expected = amount * stretch;
        EXPECT_LE(std::abs(ours - expected), tolerance)
            << "pair " << pair << ": ours " << ours << ", Wine " << amount << " for " << c.Describe();
    }
}

std::string CaseName(const ::testing::TestParamInfo<WineCase>& info) {
    return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Fixture, WineMetrics, ::testing::ValuesIn(LoadWineReference()), CaseName);

}  // namespace
}  // namespace vt::font

namespace vt::font {
namespace {

// Realising again at the em height read back from the metrics (tmHeight -
// tmInternalLeading, as font scaling does) gives the same font at every
// size: the em does not creep by a pixel per round trip.
TEST(EmRoundTrip, MetricsGiveBackTheEm) {
    if (!testing::ReferenceFontsInstalled()) GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic";
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "MS Gothic"}) {
        for (int em = 4; em <= 600; em += (em < 60 ? 1 : 7)) {
            LOGFONT lf = testing::MetricCase{face, face, -em, 0, 400, 0,
                                             std::string(face) == "MS Gothic" ? 128 : 0}
                             .RequestLogFont();
            auto font = RealisedFont::Realise(lf);
            ASSERT_TRUE(font) << face;
            const TEXTMETRIC& tm = font->Metrics();
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, em) << face << " at em " << em;
        }
    }
}

}  // namespace
}  // namespace vt::font

namespace vt::font {
namespace {

// Faces without a 'kern' table are kerned from GPOS. Liberation Sans has
// both, made from the same data: GPOS must give the kern table's amounts.
TEST(GposKerning, AgreesWithTheKernTable) {
    if (!testing::ReferenceFontsInstalled()) GTEST_SKIP() << "needs fonts-liberation2";
    using Source = RealisedFont::KerningSource;
    for (int em : {16, 48, 144}) {
        auto font = RealisedFont::Realise(
            testing::MetricCase{"Arial", "Arial", -em, 0, 400, 0, 0}.RequestLogFont());
        ASSERT_TRUE(font);
        for (const char* pair : {"AV", "To", "P.", "Yo", "LT", "AB", "oo"}) {
            int table = font->PairKerning(pair[0], pair[1], Source::KernTable);
            int gpos = font->PairKerning(pair[0], pair[1], Source::Gpos);
            EXPECT_EQ(gpos, table) << pair << " at em " << em;
        }
    }
}

}  // namespace
}  // namespace vt::font
