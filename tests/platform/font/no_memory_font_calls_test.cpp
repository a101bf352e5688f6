// Font calls whose allocations fail, one after another from each point on:
// each answers its failure value (FALSE, 0) and throws nothing, and works
// once memory is back.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocations_support.h"
#include "font/font_object.h"
#include "font_test_fonts_support.h"
#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using gdinomemtest::Call;
using gdinomemtest::ExpectFailureValuesWhateverAllocationFails;

TEST(NoMemoryFontCalls, AnswerTheirFailureValueAndThrowNothing) {
    if (!testing::ReferenceFontsInstalled())
        GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
    testing::MonoCanvas canvas(300, 80);
    ASSERT_TRUE(canvas.UseFont(testing::TestLogFont("Times New Roman", 31)));
    const HDC dc = canvas.Dc();
    const LOGFONT arial = testing::TestLogFont("Arial", 23);
    // Each call starts with no realised font, so that it has glyphs to make.
    const std::vector<Call> calls = {
        {"TextOut", [&] {
             TrimRealisedFontCache();
             return TextOut(dc, 4, 6, "Wavy text", 9) == FALSE;
         }},
        {"ExtTextOut", [&] {
             TrimRealisedFontCache();
             const RECT clip{0, 0, 120, 40};
             return ExtTextOut(dc, 2, 3, ETO_CLIPPED, &clip, "Clipped", 7, nullptr) == FALSE;
         }},
        {"GetTextExtent", [&] {
             TrimRealisedFontCache();
             return GetTextExtent(dc, "Measured", 8) == 0;
         }},
        {"DrawText", [&] {
             TrimRealisedFontCache();
             RECT box{0, 0, 200, 70};
             return DrawText(dc, "Two words and more", -1, &box, DT_WORDBREAK) == 0;
         }},
        {"CreateFontIndirect", [&] {
             const HFONT font = CreateFontIndirect(&arial);
             if (font != 0) DeleteObject(font);
             return font == 0;
         }},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        ExpectFailureValuesWhateverAllocationFails(call);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace vt::font
