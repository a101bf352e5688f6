// The layers and mask passes of a text rendering.
#include "document/title_format.h"
#include "render/text/text_render_plan.h"
#include "text_record_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using text_render::LayerComposite;
using text_render::LayerRole;
using text_render_test::MakeTextRecord;
using text_render_test::RectText;
using text_render_test::TextRecordSpec;

namespace {

// Builds text records in memory, asks the planner for their layers and compares the answer with
// rectangles worked out by hand. Plan packs the record, the optional mapping rectangles, the draft
// flag and the emboss depth into the planner's input; PassesText then turns a layer's mask passes
// into one string, so that order, offsets, clearing and refreshing are checked in a single
// comparison. Layers are expected back to front, with a shadow or the reliefs before the text.
// Pass rectangles are in mask pixels, four to an output pixel, counted from the corner of the
// enlarged bounds; composite rectangles are in output pixels.
text_render::TextRenderPlan Plan(const std::vector<uint8_t>& record, int16_t embossDepth = 0,
                                 uint8_t draft = 0, const RECT* title = nullptr,
                                 const RECT* output = nullptr) {
    return text_render::PlanTextRendering(
        text_render::PlanInput{record.data(), title, output, 0, draft, embossDepth});
}

// Passes are joined in order, each closed by a semicolon, and the clear rectangle and refresh mark
// appear only where set. An expected string therefore also proves that the other passes neither
// clear nor refresh.
std::string PassesText(const text_render::TextLayer& layer) {
    std::string out;
    for (const auto& p : layer.passes) {
        out += "D" + RectText(p.dest);
        if (p.clear)
            out += " clear" + RectText(*p.clear);
        if (p.refreshBits)
            out += " refresh";
        out += ";";
    }
    return out;
}

// Bounds (100, 50, 300, 110): margin 20, B+ = (80, 30, 320, 130), D = (0, 0, 960, 400).
TEST(TextRenderPlanTest, PlainTextIsOneLayerClearedWithSlack) {
    const auto record = MakeTextRecord(TextRecordSpec{});
    const auto plan = Plan(record);
    ASSERT_EQ(plan.layers.size(), 1u);
    const auto& text = plan.layers[0];
    EXPECT_EQ(text.role, LayerRole::kText);
    // B+ is 240 by 100, so four mask pixels to one give 960 by 400. The text's clear rectangle
    // reaches 32 further on the right and bottom, to 992 and 432.
    EXPECT_EQ(PassesText(text), "D(0,0,960,400) clear(0,0,992,432) refresh;");
    EXPECT_EQ(RectText(text.composite), "(80,30,320,130)");
    EXPECT_EQ(text.kind, LayerComposite::kHard);
    EXPECT_EQ(0, std::memcmp(text.paint.data(), record.data() + title::kObjPaint, 22));
}

TEST(TextRenderPlanTest, CompositeRectanglesAreMarginLargerThanTheBounds) {
    struct Case {
        RECT bounds;
        const char* composite;
    };
    // The margin follows the height but does not fall below 16 here: a box 30 high gets 16, not
    // 10, while one 90 high gets a third of it, 30.
    for (const Case& c : {Case{{100, 100, 200, 130}, "(84,84,216,146)"},
                          Case{{100, 100, 200, 190}, "(70,70,230,220)"}}) {
        TextRecordSpec spec;
        spec.bounds = c.bounds;
        EXPECT_EQ(RectText(Plan(MakeTextRecord(spec)).layers.back().composite), c.composite)
            << RectText(c.bounds);
    }
}

TEST(TextRenderPlanTest, ShadowLayers) {
    struct Case {
        const char* name;
        POINT offset;
        int16_t style;
        uint8_t draft;
        const char* passes;
        const char* composite;
        LayerComposite kind;
    };
    // An offset of (4, 2) is (16, 8) in the mask, so a single pass lands at D(16,8,976,408) and
    // clears 3 pixels beyond its far edges, to 979 and 411. The composite rectangle keeps the left
    // and top of B+ and moves only its right and bottom by the offset: 320 + 4 = 324, 130 + 2 =
    // 132, or 320 - 3 = 317 for a negative one.
    const Case cases[] = {
        {"single",
         {4, 2},
         0,
         0,
         "D(16,8,976,408) clear(0,0,979,411) refresh;",
         "(80,30,324,132)",
         LayerComposite::kHard},
        // The soft compositor's samples reach 32 mask pixels further.
        {"soft",
         {4, 2},
         2,
         0,
         "D(32,24,992,424) clear(0,0,1011,443) refresh;",
         "(80,30,324,132)",
         LayerComposite::kSoft},
        {"soft in draft is single",
         {4, 2},
         2,
         1,
         "D(16,8,976,408) clear(0,0,979,411) refresh;",
         "(80,30,324,132)",
         LayerComposite::kHard},
        {"solid (4, 2): four copies, first clears, last refreshes",
         {4, 2},
         1,
         0,
         "D(0,0,960,400) clear(0,0,979,411);D(4,2,964,402);D(8,4,968,404);"
         "D(12,6,972,406) refresh;",
         "(80,30,324,132)",
         LayerComposite::kHard},
        {"solid (1, -1) is single",
         {1, -1},
         1,
         0,
         "D(4,-4,964,396) clear(0,0,967,399) refresh;",
         "(80,30,321,129)",
         LayerComposite::kHard},
        {"negative offset shrinks the clear rectangle",
         {-3, 0},
         0,
         0,
         "D(-12,0,948,400) clear(0,0,951,403) refresh;",
         "(80,30,317,130)",
         LayerComposite::kHard},
    };
    for (const Case& c : cases) {
        TextRecordSpec spec;
        spec.shadowOffset = c.offset;
        spec.shadowStyle = c.style;
        const auto record = MakeTextRecord(spec);
        const auto plan = Plan(record, 0, c.draft);
        ASSERT_EQ(plan.layers.size(), 2u) << c.name;
        const auto& shadow = plan.layers[0];
        EXPECT_EQ(shadow.role, LayerRole::kShadow) << c.name;
        EXPECT_EQ(PassesText(shadow), c.passes) << c.name;
        EXPECT_EQ(RectText(shadow.composite), c.composite) << c.name;
        EXPECT_EQ(shadow.kind, c.kind) << c.name;
        EXPECT_EQ(0, std::memcmp(shadow.paint.data(), record.data() + title::kObjShadowPaint, 22))
            << c.name;
        EXPECT_EQ(plan.layers[1].role, LayerRole::kText) << c.name;
    }
}

TEST(TextRenderPlanTest, NoShadowForAZeroOffset) {
    TextRecordSpec spec;
    // The solid style is set on purpose: without an offset even a style that asks for copies must
    // add no layer.
    spec.shadowStyle = 1;
    EXPECT_EQ(Plan(MakeTextRecord(spec)).layers.size(), 1u);
}

TEST(TextRenderPlanTest, MappedSolidShadowDoublesItsCopies) {
    const RECT title{0, 0, 320, 240};
    const RECT output{0, 0, 640, 480};
    TextRecordSpec spec;
    spec.shadowOffset = {4, 2};
    spec.shadowStyle = 1;
    const auto plan = Plan(MakeTextRecord(spec), 0, 0, &title, &output);
    // v = (32, 16): copies at 4k along x for 4k < 32.
    EXPECT_EQ(plan.layers[0].passes.size(), 8u);
    // The last copy is k = 7, at (28, 14). Taking that off leaves (-640, -240, 1920, 1680), the
    // whole 640 by 480 output at four mask pixels to one, seen from the composite corner (160,
    // 60).
    EXPECT_EQ(RectText(plan.layers[0].passes.back().dest), "(-612,-226,1948,1694)");
    EXPECT_EQ(RectText(plan.layers[0].composite), "(160,60,648,264)");
    EXPECT_EQ(RectText(plan.layers[1].composite), "(160,60,640,260)");
}

TEST(TextRenderPlanTest, EmbossAddsDarkThenLightReliefBeforeTheText) {
    TextRecordSpec spec;
    spec.color = 0x00806040; // red 0x40, green 0x60, blue 0x80
    spec.transparency = 30;
    const auto record = MakeTextRecord(spec);
    const auto plan = Plan(record, 3);
    ASSERT_EQ(plan.layers.size(), 3u);
    const auto& dark = plan.layers[0];
    const auto& light = plan.layers[1];
    EXPECT_EQ(dark.role, LayerRole::kDarkRelief);
    EXPECT_EQ(light.role, LayerRole::kLightRelief);
    EXPECT_EQ(plan.layers[2].role, LayerRole::kText);
    // Depth 3 gives three copies, 4 mask pixels apart: the dark ones go from the far offset
    // inwards, the light ones from the near offset outwards. Both clear the same area, 960 + 12 +
    // 3 = 975 by 400 + 12 + 3 = 415.
    EXPECT_EQ(PassesText(dark),
              "D(12,12,972,412) clear(0,0,975,415);D(8,8,968,408);D(4,4,964,404) refresh;");
    EXPECT_EQ(PassesText(light),
              "D(-4,-4,956,396) clear(0,0,975,415);D(-8,-8,952,392);D(-12,-12,948,388) refresh;");
    EXPECT_EQ(RectText(dark.composite), "(80,30,323,133)");
    EXPECT_EQ(RectText(light.composite), "(80,30,323,133)");
    for (int stop : {title::kPaintStart, title::kPaintEnd}) {
        // Dark relief halves each channel, 0x80 to 0x40. Light relief goes halfway to white, (0x80
        // + 0xFF) / 2 = 0xBF, rounded down.
        EXPECT_EQ(title::ReadLong(dark.paint.data() + stop), 0x00403020) << stop;
        EXPECT_EQ(title::ReadLong(light.paint.data() + stop), 0x00BFAF9F) << stop;
        EXPECT_EQ(title::ReadShort(dark.paint.data() + stop + title::kStopTransparency), 30);
        // The safe colour (index 1) is not the one in use: unchanged.
        EXPECT_EQ(title::ReadLong(dark.paint.data() + stop + 4), 0x00806040);
    }
}

} // namespace
