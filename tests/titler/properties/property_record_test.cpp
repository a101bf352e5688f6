// Every property code on the bytes of a record: exactly the documented
// fields change, the rest of the record stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "host/memory.h"
#include "tools/property_setter.h"

namespace {

using namespace title;
using Bytes = std::vector<uint8_t>;

// Applies property codes to the bytes of single records, without a window, and compares the whole
// record afterwards. Rectangle, Polygon and Text build a record, copy it out of its block and fill
// it with recognisable values. A Case names such a builder, a code, its value, the patches
// expected and the effect reported; Check lays the patches over an untouched copy, so a stray
// write fails as surely as a missing one. Results that depend on the earlier value or on the
// geometry, such as clamped steps, turned bounds and moves, have tests of their own.
constexpr int32_t kRed = 0x000000FF;
// The colour codes write this form of kRed as well, into the long right after the colour itself.
constexpr int32_t kSafeRed = 0x000000C9;

// Takes over the block: the bytes are copied out first, then the block is disposed of, so the
// caller must not use the handle again.
Bytes BlockBytes(Handle block) {
    Bytes bytes(*block, *block + GetBlockSize(block));
    DisposeBlock(block);
    return bytes;
}

// Records whose paint and pen bytes are all distinct, so a change to the
// wrong field shows.
Bytes Patterned(Bytes record) {
    // Runs from the shadow paint up to the bounds and leaves what lies before and after as the
    // builder made it. The byte value follows the offset, so data copied from or to a neighbouring
    // field is noticed.
    for (int i = kObjShadowPaint; i < kObjBounds; ++i) record[i] = static_cast<uint8_t>(0x30 + i);
    // Known values over the pattern, chosen to differ from what the cases write: pen 2 by 3
    // becomes 7 by 9, and style 1 becomes 2. A code that did nothing would therefore fail.
    WriteShort(record.data() + kObjPenWidth, 2);
    WriteShort(record.data() + kObjPenHeight, 3);
    WriteLong(record.data() + kObjShadowOffset, 0x00050004);
    WriteShort(record.data() + kObjShadowStyle, 1);
    return record;
}

Bytes Rectangle() { return Patterned(BlockBytes(NewShapeRecord(kTypeFramedRect, RECT{10, 20, 110, 70}))); }
Bytes Polygon() {
    // The last point repeats the first, which makes the polygon closed with four stored points.
    const POINT points[] = {{10, 10}, {50, 10}, {30, 40}, {10, 10}};
    return Patterned(BlockBytes(NewPolygonRecord(kTypeFramedPolygon, points)));
}
Bytes Text(int16_t type = kTypeText) {
    const TextCharacter characters[] = {{'H', 0}, {'i', 0}};
    // The step cases start from size 36 and leading 10: 36 + 5 = 41, 36 - 1 = 35 and 10 - 25 =
    // -15.
    const TextContent content{0, 36, 0, 0, "Liberation Sans", 0, 10, characters};
    Bytes record = Patterned(BlockBytes(NewTextRecord(type, RECT{10, 20, 110, 70}, content)));
    WriteShort(record.data() + kTextFontSize, 36);
    // Neither scale is the 0x10000 that setting a size writes, and the two differ, so the reset of
    // each one shows.
    WriteLong(record.data() + kTextHorizontalScale, 0x00018000);
    WriteLong(record.data() + kTextVerticalScale, 0x00008000);
    // A known point for the move test, which expects it to shift in animated text and to stay in
    // plain text.
    WritePoint(record.data() + kTextReservedBlock, POINT{100, 200});
    return record;
}

// Bytes expected at an offset of the record after the change. Offset plus length has to stay
// within the record, because Check copies them in without a bounds test.
struct Patch {
    int offset;
    Bytes bytes;
};
Patch Short(int offset, int16_t v) {
    Bytes b(2);
    // Uses the format's own writer, so the expected bytes have the same order as those in a
    // record.
    WriteShort(b.data(), v);
    return {offset, b};
}
Patch Long(int offset, int32_t v) {
    Bytes b(4);
    WriteLong(b.data(), v);
    return {offset, b};
}

// Data the pointer codes point at.
struct Data {
    int32_t penSize = PackHalves(7, 9);
    int32_t offset = PackHalves(-3, 6);
    int32_t colour = kRed;
    uint8_t paint[kPaintSize];
    uint8_t twoPaints[2 * kPaintSize];
    uint8_t stop[kStopSize];
    Data() {
        for (int i = 0; i < kPaintSize; ++i) paint[i] = static_cast<uint8_t>(0xA0 + i);
        // The count runs on through the second paint, so the two halves differ and swapping object
        // and shadow paint is caught. The three arrays start at 0x60, 0xA0 and 0xE0 to tell their
        // sources apart.
        for (int i = 0; i < 2 * kPaintSize; ++i) twoPaints[i] = static_cast<uint8_t>(0x60 + i);
        for (int i = 0; i < kStopSize; ++i) stop[i] = static_cast<uint8_t>(0xE0 + i);
    }
};

Patch Copy(int offset, const uint8_t* data, int count) { return {offset, Bytes(data, data + count)}; }

// Returns "same" or a short message naming the first byte that differs, which tells more about the
// field concerned than a failed comparison of two vectors. Lengths are compared first, so the loop
// can index both safely.
std::string FirstDifference(const Bytes& got, const Bytes& want) {
    if (got.size() != want.size()) return "length " + std::to_string(got.size()) + " vs " + std::to_string(want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            std::ostringstream out;
            out << "first difference at byte " << i << ": got " << int(got[i]) << ", want " << int(want[i]);
            return out.str();
        }
    }
    return "same";
}

struct Case {
    const char* what;
    // A function rather than a finished record, so each case starts from fresh bytes.
    Bytes (*record)();
    int16_t code;
    // For pointer codes this holds only an address; what it points at has to live until Check has
    // run.
    PropertyValue value;
    // An empty list means that no byte of the record may change.
    std::vector<Patch> patches;
    PropertyEffect effect;
};

void Check(const Case& c) {
    Bytes record = c.record();
    Bytes want = record;
    // Laid over the copy in list order, so a later patch wins where two overlap.
    for (const Patch& p : c.patches) std::memcpy(want.data() + p.offset, p.bytes.data(), p.bytes.size());
    const PropertyEffect effect = ApplyPropertyToRecord(record.data(), c.code, c.value);
    EXPECT_EQ(FirstDifference(record, want), "same") << "code " << c.code << ": " << c.what;
    EXPECT_EQ(effect, c.effect) << "code " << c.code << ": " << c.what;
}

// Text takes a parameter, and its default value does not make it fit the pointer type in Case, so
// this wrapper does.
Bytes TextRecord() { return Text(); }

TEST(PropertyRecord, CommonAndPaintCodesChangeExactlyTheirFields) {
    // Declared before the table because the cases keep pointers into it.
    const Data d;
    const auto P = [](const void* p) { return PropertyPointer(p); };
    const auto N = [](int32_t n) { return PropertyNumber(n); };
    const PropertyEffect other = PropertyEffect::kOther;
    // Offsets of the start and end stops of the object paint, with those of the shadow below.
    // Within a stop the cases use +0 for the colour, +4 for its safe form and +8 for the
    // transparency.
    const int os = kObjPaint + kPaintStart, oe = kObjPaint + kPaintEnd;
    const int ss = kObjShadowPaint + kPaintStart, se = kObjShadowPaint + kPaintEnd;
    // Codes that set a colour list only the two longs of each stop, so the transparency and the
    // kind must survive. For 0x70002 only the low half, 2, is stored.
    const Case cases[] = {
        {"pen size halves", Rectangle, 0, P(&d.penSize), {Short(kObjPenWidth, 7), Short(kObjPenHeight, 9)}, other},
        {"shadow offset", Rectangle, 1, P(&d.offset), {Long(kObjShadowOffset, d.offset)}, other},
        {"shadow style", Rectangle, 2, N(2), {Short(kObjShadowStyle, 2)}, other},
        {"shadow style uses the low 16 bits", Rectangle, 2, N(0x70002), {Short(kObjShadowStyle, 2)}, other},
        {"both paints, object first", Rectangle, 13, P(d.twoPaints),
         {Copy(kObjPaint, d.twoPaints, kPaintSize), Copy(kObjShadowPaint, d.twoPaints + kPaintSize, kPaintSize)}, other},
        {"object paint", Rectangle, 14, P(d.paint), {Copy(kObjPaint, d.paint, kPaintSize)}, other},
        {"object start stop", Rectangle, 15, P(d.stop), {Copy(os, d.stop, kStopSize)}, other},
        {"object end stop", Rectangle, 16, P(d.stop), {Copy(oe, d.stop, kStopSize)}, other},
        {"object start colour", Rectangle, 17, P(&d.colour), {Long(os, kRed), Long(os + 4, kSafeRed)}, other},
        {"object end colour", Rectangle, 18, P(&d.colour), {Long(oe, kRed), Long(oe + 4, kSafeRed)}, other},
        {"both object colours, transparencies and kind kept", Rectangle, 19, P(&d.colour),
         {Long(os, kRed), Long(os + 4, kSafeRed), Long(oe, kRed), Long(oe + 4, kSafeRed)}, other},
        {"object start transparency", Rectangle, 20, N(40), {Short(os + 8, 40)}, other},
        {"object end transparency", Rectangle, 21, N(60), {Short(oe + 8, 60)}, other},
        {"both object transparencies", Rectangle, 22, N(70), {Short(os + 8, 70), Short(oe + 8, 70)}, other},
        {"object gradient kind", Rectangle, 23, N(8), {Short(kObjPaint + kPaintKind, 8)}, other},
        {"shadow paint", Rectangle, 24, P(d.paint), {Copy(kObjShadowPaint, d.paint, kPaintSize)}, other},
        {"shadow start stop", Rectangle, 25, P(d.stop), {Copy(ss, d.stop, kStopSize)}, other},
        {"shadow end stop", Rectangle, 26, P(d.stop), {Copy(se, d.stop, kStopSize)}, other},
        {"shadow start colour", Rectangle, 27, P(&d.colour), {Long(ss, kRed), Long(ss + 4, kSafeRed)}, other},
        {"shadow end colour", Rectangle, 28, P(&d.colour), {Long(se, kRed), Long(se + 4, kSafeRed)}, other},
        {"shadow start transparency", Rectangle, 29, N(40), {Short(ss + 8, 40)}, other},
        {"shadow end transparency", Rectangle, 30, N(60), {Short(se + 8, 60)}, other},
        {"both shadow colours", Rectangle, 31, P(&d.colour),
         {Long(ss, kRed), Long(ss + 4, kSafeRed), Long(se, kRed), Long(se + 4, kSafeRed)}, other},
        {"both shadow transparencies", Rectangle, 32, N(70), {Short(ss + 8, 70), Short(se + 8, 70)}, other},
        {"shadow gradient kind", Rectangle, 33, N(16), {Short(kObjShadowPaint + kPaintKind, 16)}, other},
        {"values are stored unchecked", Rectangle, 20, N(150), {Short(os + 8, 150)}, other},
        {"codes above 33 change nothing", Rectangle, 34, N(1), {}, other},
        {"nor negative ones", Rectangle, -1, N(1), {}, other},
        {"text codes leave other types alone", Rectangle, 5, N(80), {}, other},
        {"the step codes as well", Rectangle, 9, N(5), {}, other},
        {"smoothing a rectangle changes nothing", Rectangle, 11, N(1), {}, other},
    };
    for (const Case& c : cases) Check(c);
}

TEST(PropertyRecord, TextCodesOnText) {
    // An array, so sizeof counts the terminator: 16 characters and one zero, 17 bytes. What
    // follows in the name field has to stay as it was.
    static const char face[] = "Liberation Serif";
    const auto N = [](int32_t n) { return PropertyNumber(n); };
    // The effect depends on the code and the record type, not on whether a byte changed: setting
    // the orientation it already has still reports this one, while smoothing a text reports
    // kOther.
    const PropertyEffect text = PropertyEffect::kTextAttributes;
    const Case cases[] = {
        {"face name and its terminator", TextRecord, 3, PropertyPointer(face),
         {Copy(kTextFontName, reinterpret_cast<const uint8_t*>(face), sizeof face)}, text},
        {"style", TextRecord, 4, N(kStyleBold | kStyleEmboss), {{kTextStyle, {0x81}}}, text},
        {"size resets both scales", TextRecord, 5, N(48),
         {Short(kTextFontSize, 48), Long(kTextHorizontalScale, 0x10000), Long(kTextVerticalScale, 0x10000)}, text},
        {"size is not checked", TextRecord, 5, N(1000),
         {Short(kTextFontSize, 1000), Long(kTextHorizontalScale, 0x10000), Long(kTextVerticalScale, 0x10000)}, text},
        {"justification", TextRecord, 6, N(-1), {Short(kTextJustification, -1)}, text},
        {"same orientation changes nothing", TextRecord, 7, N(0), {}, text},
        {"character set", TextRecord, 8, N(128), {{kTextCharSet, {128}}}, text},
        {"size step up", TextRecord, 9, N(5), {Short(kTextFontSize, 41)}, text},
        {"size step down", TextRecord, 9, N(-1), {Short(kTextFontSize, 35)}, text},
        {"leading step", TextRecord, 10, N(-25), {Short(kTextLeading, -15)}, text},
        {"smoothing is for polygons only", TextRecord, 11, N(1), {}, PropertyEffect::kOther},
    };
    for (const Case& c : cases) Check(c);
}

TEST(PropertyRecord, SizeAndLeadingStepsAreClamped) {
    struct Case {
        int field;
        int16_t before, step, after;
    };
    // Sizes stay within 4 to 400 and leading within -50 to 100. For example 398 + 5 = 403 is cut
    // to 400, 6 - 5 = 1 is raised to 4, and -40 - 25 = -65 is raised to -50.
    const Case cases[] = {
        {kTextFontSize, 398, 5, 400}, {kTextFontSize, 6, -5, 4},     {kTextFontSize, 400, 1, 400},
        {kTextFontSize, 4, -1, 4},    {kTextFontSize, 200, 5, 205},  {kTextLeading, -40, -25, -50},
        {kTextLeading, 90, 25, 100},  {kTextLeading, 0, -5, -5},     {kTextLeading, 100, 5, 100},
    };
    for (const Case& c : cases) {
        Bytes record = Text();
        WriteShort(record.data() + c.field, c.before);
        // The table names only the field; the code that steps it is derived here.
        const int16_t code = c.field == kTextFontSize ? kPropFontSizeStep : kPropLeadingStep;
        ApplyPropertyToRecord(record.data(), code, PropertyNumber(c.step));
        EXPECT_EQ(ReadShort(record.data() + c.field), c.after)
            << (code == kPropFontSizeStep ? "size " : "leading ") << c.before << " stepped by " << c.step;
    }
}

TEST(PropertyRecord, LongFaceNameIsCutToItsField) {
    const std::string longName(100, 'x');
    Bytes record = Text();
    const Bytes before = record;
    ApplyPropertyToRecord(record.data(), kPropFontName, PropertyPointer(longName.c_str()));
    // Of the 100 characters 63 are kept, and reading them as a C string also shows that a
    // terminator follows.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + kTextFontName)), std::string(63, 'x'));
    // The string check stops at the terminator, so bytes written beyond the field would escape it.
    // This compares everything from the end of the field to the end of the record.
    EXPECT_TRUE(std::equal(record.begin() + kTextFontName + kTextFontNameSize, record.end(),
                           before.begin() + kTextFontName + kTextFontNameSize))
        << "bytes after the face name field were overwritten";
}

TEST(PropertyRecord, OrientationTurnsTheBoundsAboutTheirTopRightCorner) {
    Bytes record = Text();   // bounds (10, 20, 110, 70): 100 wide, 50 high
    // A turn has an effect value of its own, unlike the other text codes and unlike setting the
    // same orientation again.
    EXPECT_EQ(ApplyPropertyToRecord(record.data(), kPropOrientation, PropertyNumber(1)),
              PropertyEffect::kTextOrientationTurned);
    const RECT b = ReadRect(record.data() + kObjBounds);
    // Width and height swap while the right and top sides stay: left is 110 - 50 = 60 and bottom
    // is 20 + 100 = 120.
    EXPECT_EQ(b.left, 60);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.right, 110);
    EXPECT_EQ(b.bottom, 120);
    EXPECT_EQ(ReadShort(record.data() + kTextOrientation), 1);
}

TEST(PropertyRecord, SmoothFlagFollowsTheValueOnPolygons) {
    Bytes record = Polygon();
    // Sets a bit that has nothing to do with smoothing, which has to survive all three calls.
    record[kObjFlags] = 0x80;
    // Only the low byte counts, so 0x100 means off although the number is not zero.
    ApplyPropertyToRecord(record.data(), kPropSmooth, PropertyNumber(0x100));   // low byte 0
    EXPECT_EQ(record[kObjFlags], 0x80);
    // Any low byte other than zero sets just the lowest bit: 7 gives 0x81, not 0x87.
    ApplyPropertyToRecord(record.data(), kPropSmooth, PropertyNumber(7));
    EXPECT_EQ(record[kObjFlags], 0x81);
    ApplyPropertyToRecord(record.data(), kPropSmooth, PropertyNumber(0));
    EXPECT_EQ(record[kObjFlags], 0x80);
}

TEST(PropertyRecord, MoveShiftsBoundsPolygonPointsAndTheMotionPointOnly) {
    const int32_t offset = PackHalves(5, -3);
    {
        Bytes record = Polygon();
        // The expected record is moved by hand from the untouched copy. Comparing it whole shows
        // that the shadow offset and other fields were not shifted along with the coordinates.
        Bytes want = record;
        ApplyPropertyToRecord(record.data(), kPropMove, PropertyPointer(&offset));
        const RECT b = ReadRect(want.data() + kObjBounds);
        WriteRect(want.data() + kObjBounds, RECT{static_cast<int16_t>(b.left + 5), static_cast<int16_t>(b.top - 3),
                                                 static_cast<int16_t>(b.right + 5), static_cast<int16_t>(b.bottom - 3)});
        for (int i = 0; i < 4; ++i) {   // the closing point too
            const POINT p = ReadPoint(want.data() + kPolyPoints + 4 * i);
            WritePoint(want.data() + kPolyPoints + 4 * i, POINT{static_cast<int16_t>(p.x + 5), static_cast<int16_t>(p.y - 3)});
        }
        EXPECT_EQ(FirstDifference(record, want), "same") << "polygon";
    }
    for (const int16_t type : {kTypeText, kTypeAnimatedText}) {
        Bytes record = Text(type);
        // Calls the move directly, with the packed offset by value, where the property code above
        // takes a pointer to it.
        MoveObject(record.data(), offset);
        const RECT b = ReadRect(record.data() + kObjBounds);
        // Left is 10 + 5 = 15 and bottom 70 - 3 = 67, the same for both text types.
        EXPECT_EQ(b.left, 15);
        EXPECT_EQ(b.bottom, 67);
        const POINT motion = ReadPoint(record.data() + kTextReservedBlock);
        // The same bytes are a coordinate in one type only: animated text moves (100, 200) to
        // (105, 197), and plain text must leave them alone.
        if (type == kTypeAnimatedText) {
            EXPECT_EQ(motion.x, 105);
            EXPECT_EQ(motion.y, 197);
        } else {
            EXPECT_EQ(motion.x, 100) << "only animated text has a motion point";
        }
    }
}

}  // namespace
