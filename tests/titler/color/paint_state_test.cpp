// The window's paint state: stores normalise start transparencies and kinds,
// the active paint follows the edited paint, and InvertPaint complements the
// stops with their safe forms.
#include <gtest/gtest.h>

#include "color/paint_ops.h"
#include "colour_test_support.h"
#include "document/title_format.h"

namespace {

using namespace title;
using colour_test::Hex;
using colour_test::MakePaint;

// Checks the 22 paint bytes the window holds after a store through the object, shadow and combined
// setters, and after edits that go to whichever paint is being edited. Expected bytes are built
// with MakePaint and compared as hex text, so a mismatch shows which bytes differ. The inversion
// test works on a bare paint and needs no window.
class PaintStateTest : public colour_test::ColourControlsTest {};

TEST_F(PaintStateTest, StoredPaintsHaveTheirStartTransparencyAndKindNormalised) {
    struct Case {
        int16_t start, end, kind;
        int16_t startAfter, endAfter, kindAfter;
    };
    // A start transparency outside 0 to 100 becomes 0, while the end is stored as given: 150 and
    // 150 give 0 and 150. A kind with exactly one bit set is kept, the sign bit of -32768
    // included; 0, 3 and 0x180 have none or two and become 1.
    const Case cases[] = {
        {150, 150, 3, 0, 150, 1}, {-1, 20, 0, 0, 20, 1},   {100, -5, 64, 100, -5, 64},
        {0, 0, 128, 0, 0, 128},   {101, 0, 256, 0, 0, 256}, {50, 50, -32768, 50, 50, -32768}, {50, 50, 0x180, 50, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end) + " " + std::to_string(c.kind));
        const auto paint = MakePaint(0x00102030, c.start, 0x00405060, c.end, c.kind);
        const auto expected = MakePaint(0x00102030, c.startAfter, 0x00405060, c.endAfter, c.kindAfter);
        SetObjectPaint(window(), paint.data());
        EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(expected.data(), 22));
        SetShadowPaint(window(), paint.data());
        EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(expected.data(), 22));
        SetPaints(window(), paint.data(), paint.data(), Redraw::kNo);
        EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(expected.data(), 22));
        EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(expected.data(), 22));
    }
}

TEST_F(PaintStateTest, TheActivePaintIsTheEditedOne) {
    const auto object = MakePaint(0x000000FF, 10, 0x0000FF00, 20, 4);
    const auto shadow = MakePaint(0x00FF0000, 30, 0x00404040, 40, 2);
    // SetWindowPaints puts both paints back on each pass, so the edits made to the object paint do
    // not reach the shadow pass.
    for (int16_t edited : {kEditObjectPaint, kEditShadowPaint}) {
        SCOPED_TRACE(edited);
        SetWindowPaints(object, shadow, edited);
        const int32_t yellow = 0x0000FFFF;
        SetActiveStartColour(window(), &yellow, kKeepTransparency, Redraw::kNo);
        SetActiveEndColour(window(), &yellow, 77, Redraw::kNo);
        SetActiveGradientKind(window(), 16, Redraw::kNo);
        const auto& before = edited == kEditObjectPaint ? object : shadow;
        // The start keeps its own transparency, 10 for the object and 30 for the shadow, because
        // of kKeepTransparency; the end's 20 or 40 gives way to 77. The read adds no kPaintStart,
        // so it relies on the start stop lying first in the paint.
        const auto expected = MakePaint(yellow, ReadShort(before.data() + kStopTransparency), yellow, 77, 16);
        const auto active = edited == kEditObjectPaint ? WindowObjectPaint() : WindowShadowPaint();
        const auto other = edited == kEditObjectPaint ? WindowShadowPaint() : WindowObjectPaint();
        EXPECT_EQ(Hex(active.data(), 22), Hex(expected.data(), 22));
        EXPECT_EQ(Hex(other.data(), 22), Hex((edited == kEditObjectPaint ? shadow : object).data(), 22));
        int16_t ts = 0, te = 0;
        GetActiveTransparencies(window(), &ts, &te);
        EXPECT_EQ(ts, ReadShort(before.data() + kStopTransparency));
        EXPECT_EQ(te, 77);
        EXPECT_EQ(GetActiveGradientKind(window()), 16);
    }
}

TEST(InvertPaint, ComplementsEachStopAndItsSafeFormKeepingTheRest) {
    auto paint = MakePaint(0x00000000, 30, 0x00FFFF00, 100, 8);
    // A plain complement of 0x7F000000 would be 0x80FFFFFF, so the expected 0x00FFFFFF tells the
    // two results apart.
    WriteLong(paint.data() + kPaintStart + kStopColor, 0x7F000000);   // byte 3 is cleared
    InvertPaint(paint.data());
    // Black becomes white; (0, 255, 255) becomes pure red, whose safe form is (201, 0, 0).
    const auto expected = MakePaint(0x00FFFFFF, 30, 0x000000FF, 100, 8);
    EXPECT_EQ(Hex(paint.data(), 22), Hex(expected.data(), 22));
    // 0xC9 is 201 in the red byte; the literal holds whatever MakePaint works out.
    EXPECT_EQ(ReadLong(paint.data() + kPaintEnd + kStopSafeColor), 0x000000C9);
}

}  // namespace
