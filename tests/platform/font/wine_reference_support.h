// Reading the font metric cases and the reference numbers Wine's GDI gave
// for them (tests/fixtures/font, made by tools/fontref/run.sh).
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/font.h"

namespace vt::font::testing {

struct MetricCase {
    std::string requestFace;     // what a title names
    std::string referenceFace;   // the installed family Wine was asked for
    int height = 0;
    int width = 0;
    int weight = 0;
    int italic = 0;
    int charset = 0;
    int underline = 0;
    int strikeOut = 0;

    std::string Describe() const;
    bool Vertical() const { return !requestFace.empty() && requestFace[0] == '@'; }
    // The LOGFONT a title would realise for this case (the request face,
    // escapement 2700 for "@" faces).
    LOGFONT RequestLogFont() const;
};

// The box of a character's black pixels drawn at (x, y) into a white square
// bitmap (640 x 640 unless the reference says otherwise), right and bottom
// exclusive.
struct InkBox {
    std::string label;   // the character: itself, or its code in hex
    int x = 0;
    int y = 0;
    bool blank = true;
    int left = 0, top = 0, right = 0, bottom = 0;
    int count = 0;
    uint32_t hash = 0;   // FNV-1a of the box's pixels (see InkHash), 0 if not given
    std::string Bytes() const;   // the bytes to draw for the label
};

// The TEXTMETRIC fields in the order fontref prints them.
enum TmField {
    kHeight, kAscent, kDescent, kInternalLeading, kExternalLeading, kAveCharWidth,
    kMaxCharWidth, kWeight, kItalic, kUnderlined, kStruckOut, kFirstChar, kLastChar,
    kDefaultChar, kBreakChar, kPitchAndFamily, kCharSet, kOverhang, kAspectX, kAspectY,
    kTmFieldCount
};
std::array<int, kTmFieldCount> FieldsOf(const TEXTMETRIC& tm);
const char* FieldName(int field);

struct WineCase {
    MetricCase request;
    int canvas = 640;   // the side of the square bitmap fontref drew the ink into
    std::array<int, kTmFieldCount> tm{};
    std::string face;
    std::vector<int> widths;
    std::map<std::string, int> kerning;   // "AV" -> amount
    std::vector<InkBox> ink;
};

std::vector<WineCase> LoadWineReference();

// A DrawText case and what Wine's DrawText answered and drew for it.
struct DrawTextCase {
    std::string face;
    int em = 0;
    UINT format = 0;
    RECT rect{};
    std::string text;
    // Wine's answer:
    int result = 0;
    RECT rectAfter{};
    InkBox ink;
    std::string Describe() const;
};
std::vector<DrawTextCase> LoadDrawTextReference();
inline void PrintTo(const DrawTextCase& c, std::ostream* out) { *out << c.Describe(); }

// Failing parameterised tests name the case instead of dumping its bytes.
inline void PrintTo(const WineCase& c, std::ostream* out) { *out << c.request.Describe(); }

// Whether fontconfig has the families the cases use; tests skip otherwise.
bool ReferenceFontsInstalled();

}  // namespace vt::font::testing
