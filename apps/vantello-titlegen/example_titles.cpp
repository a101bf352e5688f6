// The example titles, covering every object type: shapes framed and filled
// with solid and gradient paints and the three shadow styles, lines and
// polygons (smoothed too), text and animated text, transparent and opaque
// backgrounds and a title that uses the NTSC-safe colours.
#include "example_titles.h"

#include <cstring>
#include <vector>

#include "document/new_title.h"
#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "example_paint.h"

namespace titlegen {

namespace {

// Builds five sample titles in memory, each by its own function, and offers them as a table of
// file name, description and builder. A builder makes an empty title, then adds records one by
// one: Shape, Text or Polygon creates a record with its paints, Shadowed may give it a shadow, and
// Add copies it into the title and disposes of it. A record must therefore be finished before it
// goes to Add and not be used afterwards. The finished title is returned as a handle for the
// caller to deal with.
constexpr int32_t kBlack = 0x00000000;
constexpr int32_t kWhite = 0x00FFFFFF;
constexpr int32_t kNavy = 0x00602010;
// Colours are 0x00BBGGRR, with red in the low byte: this one is red F0, green C0, blue 20.
constexpr int32_t kGold = 0x0020C0F0;
constexpr int32_t kRed = 0x002020D0;
constexpr int32_t kTeal = 0x00909020;
constexpr int32_t kGrey = 0x00CCCCCC;
constexpr int32_t kSky = 0x00F0C080;

// Black at 50 percent transparency. The helpers give it to every record, while offset and style
// are set only through Shadowed.
constexpr Paint kDefaultShadow = Solid(kBlack, 50);

Handle Title(int16_t width, int16_t height, int32_t background, uint8_t transparent,
             uint8_t safeColors = 0) {
    // The one background colour fills two settings in a row, so the order of this positional list
    // matters.
    return title::NewTitle(title::NewTitleSettings{width, height, background, background,
                                                   transparent, 0, safeColors});
}

// Appends the record to the title and disposes of it.
void Add(Handle title, Handle record) {
    if (record == nullptr) return;
    title::AppendRecord(title, record);
    // Disposal has to follow the append, which still reads the record.
    DisposeBlock(record);
}

Handle Shape(int16_t type, RECT bounds, const Paint& paint, int16_t pen = 1) {
    Handle record = title::NewShapeRecord(type, bounds);
    SetObjectPaint(record, paint);
    SetShadowPaint(record, kDefaultShadow);
    // One value serves for both pen width and height; filled shapes here keep the default of 1.
    SetPen(record, pen, pen);
    return record;
}

Handle Shadowed(Handle record, int16_t dx, int16_t dy, int16_t style) {
    // Changes the record in place and returns the same handle, so the call can be nested inside
    // Add without a second owner.
    SetShadow(record, dx, dy, style);
    return record;
}

// Characters of a plain single-byte text, tracking 0; "\n" is a line break.
std::vector<title::TextCharacter> Characters(const char* text) {
    std::vector<title::TextCharacter> characters;
    // A line break is stored as 13. Other bytes go through uint8_t first, so E9 becomes 233 and
    // not -23 where char is signed.
    for (const char* c = text; *c != '\0'; ++c)
        characters.push_back({static_cast<int16_t>(*c == '\n' ? 13 : static_cast<uint8_t>(*c)), 0});
    return characters;
}

Handle Text(int16_t type, RECT bounds, const char* text, int16_t size, uint8_t style,
            int16_t justification, const Paint& paint) {
    const std::vector<title::TextCharacter> characters = Characters(text);
    // The record takes its characters from the vector built above, one entry per byte of the text.
    Handle record = title::NewTextRecord(
        type, bounds, title::TextContent{justification, size, style, 0, "Arial", 0, 0, characters});
    SetObjectPaint(record, paint);
    SetShadowPaint(record, kDefaultShadow);
    return record;
}

Handle Polygon(int16_t type, std::initializer_list<POINT> points, const Paint& paint, int16_t pen,
               bool smooth) {
    Handle record = title::NewPolygonRecord(type, std::vector<POINT>(points));
    SetObjectPaint(record, paint);
    SetShadowPaint(record, kDefaultShadow);
    SetPen(record, pen, pen);
    // The flag is added with OR, so flags already set by NewPolygonRecord survive.
    if (smooth) (*record)[title::kObjFlags] |= title::kFlagSmooth;
    return record;
}

// Each shape type gets a cell in a grid of three columns, with a wide bar below. Between them the
// cells use gradient kinds 1, 8 and 128 and all three shadow styles; one shadow has a negative x
// offset and so falls to the left.
Handle ShapesTitle() {
    Handle title = Title(320, 240, kNavy, 1);
    Add(title, Shadowed(Shape(title::kTypeFramedRect, {16, 16, 104, 80}, Solid(kWhite), 3), 3, 3, title::kShadowSingle));
    Add(title, Shadowed(Shape(title::kTypeFilledRect, {120, 16, 208, 80}, Paint{{kGold, 0}, {kRed, 0}, 1}), 4, 4, title::kShadowSolid));
    Add(title, Shadowed(Shape(title::kTypeFramedRoundRect, {224, 16, 304, 80}, Solid(kSky), 4), 4, 4, title::kShadowSoft));
    Add(title, Shape(title::kTypeFilledRoundRect, {16, 100, 104, 164}, Paint{{kTeal, 0}, {kWhite, 0}, 8}));
    Add(title, Shadowed(Shape(title::kTypeFramedOval, {120, 100, 208, 164}, Solid(kGold), 5), -3, 3, title::kShadowSingle));
    Add(title, Shadowed(Shape(title::kTypeFilledOval, {224, 100, 304, 164}, Paint{{kRed, 0}, {kGold, 40}, 128}), 5, 5, title::kShadowSoft));
    // Both stops are white, so only transparency changes, from 0 to 100 percent: the bar fades out
    // over the transparent background.
    Add(title, Shape(title::kTypeFilledRect, {16, 184, 304, 224}, Paint{{kWhite, 0}, {kWhite, 100}, 8}));
    return title;
}

Handle LinesAndPolygonsTitle() {
    Handle title = Title(320, 240, kBlack, 1);
    Add(title, Shape(title::kTypeLine, {20, 20, 300, 20}, Solid(kWhite), 2));
    Add(title, Shadowed(Shape(title::kTypeLine, {20, 40, 300, 90}, Solid(kGold), 6), 3, 3, title::kShadowSingle));
    Add(title, Shape(title::kTypeLine, {300, 40, 20, 90}, Solid(kSky), 1));
    Handle triangle = Polygon(title::kTypeFramedPolygon, {{40, 200}, {100, 110}, {160, 200}}, Solid(kWhite), 3, false);
    // The triangle is given as three points and closed here, before Add disposes of the record.
    // The filled polygons below repeat their first point as the last instead.
    title::ClosePolygon(triangle);
    Add(title, triangle);
    Add(title, Shadowed(Polygon(title::kTypeFilledPolygon, {{180, 120}, {300, 110}, {280, 210}, {200, 220}, {180, 120}},
                                Paint{{kRed, 0}, {kGold, 0}, 16}, 1, false), 4, 4, title::kShadowSolid));
    Add(title, Polygon(title::kTypeFilledPolygon, {{120, 150}, {160, 230}, {200, 150}, {160, 180}, {120, 150}},
                       Solid(kTeal, 30), 1, true));
    return title;
}

Handle TextTitle() {
    // The 0 makes the background opaque, unlike the shape and line titles, which pass 1.
    Handle title = Title(320, 240, kWhite, 0);
    Add(title, Shadowed(Text(title::kTypeText, {20, 40, 300, 100}, "Vantello", 48, title::kStyleBold, 1,
                             Paint{{kNavy, 0}, {kSky, 0}, 1}), 3, 3, title::kShadowSoft));
    Add(title, Text(title::kTypeText, {20, 120, 300, 180}, "A title in two\nlines of text", 20, title::kStyleItalic, 0,
                    Solid(kBlack)));
    Add(title, Text(title::kTypeAnimatedText, {20, 190, 300, 230}, "Rolling credits", 18, 0, 0, Solid(kRed)));
    return title;
}

Handle LowerThirdTitle() {
    // The last 1 turns on the safe colours, which the other examples leave at their default of 0.
    Handle title = Title(640, 480, kBlack, 1, 1);
    // The band spans y 360 to 440 and fades from 10 to 100 percent transparency. It is added
    // first, ahead of the line at 368 and the text box from 376 to 432 that lie within it.
    Add(title, Shape(title::kTypeFilledRect, {0, 360, 640, 440}, Paint{{kNavy, 10}, {kNavy, 100}, 8}));
    Add(title, Shape(title::kTypeLine, {32, 368, 608, 368}, Solid(kGold), 2));
    Add(title, Shadowed(Text(title::kTypeText, {48, 376, 600, 432}, "Jane Doe, Director", 32, title::kStyleBold, 0,
                             Solid(kWhite)), 2, 2, title::kShadowSingle));
    return title;
}

Handle AnimatedOnlyTitle() {
    Handle title = Title(320, 240, kGrey, 0);
    Add(title, Text(title::kTypeAnimatedText, {10, 90, 310, 150}, "Scrolling text", 36, 0, 1, Solid(kBlack)));
    return title;
}

// Holds function pointers, so no title is built until a caller invokes an entry's builder. A new
// example needs only its function and a row here, as the count is taken from the array.
const ExampleTitle kExamples[] = {
    {"shapes.vnt", "rectangles, rounded rectangles and ovals, framed and filled, gradients and all shadow styles", ShapesTitle},
    {"lines-and-polygons.vnt", "lines of several pens, a closed framed polygon, filled and smoothed polygons", LinesAndPolygonsTitle},
    {"text.vnt", "text objects in Arial and an animated text, over an opaque white background", TextTitle},
    {"lower-third.vnt", "a 640 x 480 lower third with NTSC-safe colours on", LowerThirdTitle},
    {"animated-only.vnt", "only animated text: renders as its opaque background", AnimatedOnlyTitle},
};

}  // namespace

const ExampleTitle* ExampleTitles(int* count) {
    *count = static_cast<int>(std::size(kExamples));
    // The table has static storage, so the pointer stays valid for the whole run and must not be
    // freed.
    return kExamples;
}

}  // namespace titlegen
