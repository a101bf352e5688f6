// Parser of the shared case table and of fontref's output.
#include "wine_reference_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <cstdlib>
#include <cstring>

#include "font/face_lookup.h"

namespace vt::font::testing {

namespace {

// LOGFONT angles are in tenths of a degree, counted counterclockwise, so 2700 is 270 degrees: a
// baseline that runs down the page.
constexpr int kEscapementVertical = 2700;

// The committed references; tools/fontref/compare.sh points the tests at a
// wider table of its own through VT_FONT_REFERENCE_DIR.
std::string FixturePath(const char* name) {
    // A variable set to the empty string counts as unset; otherwise the name would turn into a
    // path at the filesystem root.
    if (const char* folder = std::getenv("VT_FONT_REFERENCE_DIR"); folder && *folder)
        return std::string(folder) + "/" + name;
    return std::string(VT_SOURCE_DIR) + "/tests/fixtures/font/" + name;
}

// A line is the two face names, each ended by a bar, then numbers split by blanks; the bars let
// face names hold spaces. "Arial|Liberation Sans|-23 0 400 0 0" gives height -23, width 0, weight
// 400, upright, charset 0, with underline and strikeOut left at 0.
MetricCase ParseCase(const std::string& text) {
    MetricCase c;
    size_t bar1 = text.find('|');
    // When the first bar is missing, npos + 1 wraps to 0 and this search finds nothing either, so
    // testing both results afterwards is enough.
    size_t bar2 = text.find('|', bar1 + 1);
    if (bar1 == std::string::npos || bar2 == std::string::npos)
        throw std::runtime_error("bad case line: " + text);
    c.requestFace = text.substr(0, bar1);
    c.referenceFace = text.substr(bar1 + 1, bar2 - bar1 - 1);
    std::istringstream rest(text.substr(bar2 + 1));
    rest >> c.height >> c.width >> c.weight >> c.italic >> c.charset;
    // The last two columns are optional.
    if (!(rest >> c.underline)) c.underline = 0;
    // After a missing underline the stream has already failed, so this read fails too and both
    // flags end up 0.
    if (!(rest >> c.strikeOut)) c.strikeOut = 0;
    return c;
}

InkBox ParseInk(std::istringstream& in) {
    InkBox box;
    in >> box.label >> box.x >> box.y;
    // Read as text because this column holds either the word "none" or the left edge; "none"
    // returns the box still blank with zero edges.
    std::string next;
    in >> next;
    if (next == "none") return box;
    box.blank = false;
    box.left = std::stoi(next);
    in >> box.top >> box.right >> box.bottom >> box.count;
    std::string hash;
    if (in >> hash) box.hash = static_cast<uint32_t>(std::stoul(hash, nullptr, 16));
    return box;
}

}  // namespace

std::string MetricCase::Describe() const {
    std::ostringstream out;
    out << requestFace << " (Wine: " << referenceFace << ") h=" << height << " w=" << width
        << " weight=" << weight << " italic=" << italic << " charset=" << charset
        << (underline ? " underlined" : "") << (strikeOut ? " struck out" : "");
    return out.str();
}

LOGFONT MetricCase::RequestLogFont() const {
    LOGFONT lf{};
    lf.lfHeight = static_cast<int16_t>(height);
    lf.lfWidth = static_cast<int16_t>(width);
    lf.lfWeight = static_cast<int16_t>(weight);
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfQuality = PROOF_QUALITY;
    // Both angles are set, so that the glyphs' orientation agrees with the direction of the line.
    if (Vertical()) lf.lfEscapement = lf.lfOrientation = kEscapementVertical;
    // At most LF_FACESIZE - 1 bytes are copied into the zeroed structure, so a longer name is cut
    // and still ends in a zero.
    std::strncpy(lf.lfFaceName, requestFace.c_str(), LF_FACESIZE - 1);
    return lf;
}

// The label's length decides its meaning: "8" is the character itself, "41" the single byte 0x41,
// and "889F" the two bytes 0x88 0x9F, lead byte first.
std::string InkBox::Bytes() const {
    if (label.size() == 1) return label;
    unsigned code = std::stoul(label, nullptr, 16);
    if (label.size() == 2) return std::string(1, static_cast<char>(code));
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The order must stay that of TmField: callers index the result with its enumerators, and
// FieldName's list runs parallel to it.
std::array<int, kTmFieldCount> FieldsOf(const TEXTMETRIC& tm) {
    return {tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading,
            tm.tmExternalLeading, tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight,
            tm.tmItalic, tm.tmUnderlined, tm.tmStruckOut, tm.tmFirstChar, tm.tmLastChar,
            tm.tmDefaultChar, tm.tmBreakChar, tm.tmPitchAndFamily, tm.tmCharSet,
            tm.tmOverhang, tm.tmDigitizedAspectX, tm.tmDigitizedAspectY};
}

// The field must lie in 0 to kTmFieldCount - 1; the index is not checked here.
const char* FieldName(int field) {
    static const char* const names[kTmFieldCount] = {
        "tmHeight", "tmAscent", "tmDescent", "tmInternalLeading", "tmExternalLeading",
        "tmAveCharWidth", "tmMaxCharWidth", "tmWeight", "tmItalic", "tmUnderlined",
        "tmStruckOut", "tmFirstChar", "tmLastChar", "tmDefaultChar", "tmBreakChar",
        "tmPitchAndFamily", "tmCharSet", "tmOverhang", "tmDigitizedAspectX",
        "tmDigitizedAspectY"};
    return names[field];
}

namespace {

// The cases of one fontref output, appended to `cases`.
void ReadWineCases(std::istream& in, std::vector<WineCase>& cases) {
    // Marks where this file's cases begin, so that result lines ahead of its first case are not
    // credited to the last case of a file read earlier.
    const size_t first = cases.size();
    std::string line;
    // A canvas line holds for the cases after it until the next such line; each file starts again
    // from the default of 640.
    int canvas = WineCase{}.canvas;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "canvas") {
            words >> canvas;
        } else if (tag == "case") {
            int index = 0;
            words >> index;
            std::string rest;
            std::getline(words, rest);
            cases.push_back({});
            cases.back().request = ParseCase(rest.substr(rest.find_first_not_of(' ')));
            cases.back().canvas = canvas;
        } else if (cases.size() == first) {
            // With no case yet in this file there is nothing for back() to refer to that the line
            // could belong to.
            continue;
        } else if (tag == "tm") {
            for (int& v : cases.back().tm) words >> v;
        } else if (tag == "face") {
            std::getline(words, cases.back().face);
            cases.back().face.erase(0, cases.back().face.find_first_not_of(' '));
        } else if (tag == "widths") {
            int w = 0;
            while (words >> w) cases.back().widths.push_back(w);
        } else if (tag == "kern") {
            // Read only to step past it, so that the loop below starts at the first pair; the loop
            // itself runs to the end of the line.
            int count = 0;
            words >> count;
            std::string pair;
            while (words >> pair) {
                // "AV=-2" is stored as kerning["AV"] = -2; a pair listed twice keeps its last
                // amount.
                size_t eq = pair.find('=');
                cases.back().kerning[pair.substr(0, eq)] = std::stoi(pair.substr(eq + 1));
            }
        } else if (tag == "ink") {
            cases.back().ink.push_back(ParseInk(words));
        }
    }
}

}  // namespace

// The committed table, then the large sizes drawn on a larger canvas when
// that table is there.
std::vector<WineCase> LoadWineReference() {
    std::ifstream in(FixturePath("wine_metrics.txt"));
    if (!in) throw std::runtime_error("missing fixture wine_metrics.txt");
    std::vector<WineCase> cases;
    ReadWineCases(in, cases);
    // Unlike the main table, this one may be absent without an error.
    if (std::ifstream large(FixturePath("wine_metrics_large.txt")); large) ReadWineCases(large, cases);
    return cases;
}

std::string DrawTextCase::Describe() const {
    std::ostringstream out;
    out << face << " " << em << " format 0x" << std::hex << format << std::dec << " rect ("
        << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ") \"";
    // A line break is shown as \n to keep the description on one line.
    for (char ch : text) out << (ch == '\n' ? std::string("\\n") : std::string(1, ch));
    out << "\"";
    return out.str();
}

// Works in two passes: the inputs come from the case table, then Wine's answers are matched to
// them by position. Blank lines and # lines are not counted, so the first real case is index 0.
std::vector<DrawTextCase> LoadDrawTextReference() {
    std::ifstream in(FixturePath("drawtext_cases.txt"));
    if (!in) throw std::runtime_error("missing fixture drawtext_cases.txt");
    std::vector<DrawTextCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t at = 0;
        // Only the first four bars separate fields; everything after them is text, which may
        // therefore contain bars of its own.
        for (int i = 0; i < 4; ++i) {
            size_t bar = line.find('|', at);
            if (bar == std::string::npos) throw std::runtime_error("bad drawtext case: " + line);
            fields.push_back(line.substr(at, bar - at));
            at = bar + 1;
        }
        DrawTextCase c;
        c.face = fields[0];
        c.em = std::stoi(fields[1]);
        c.format = static_cast<UINT>(std::stoul(fields[2], nullptr, 16));
        std::istringstream rect(fields[3]);
        int l, t, r, b;
        rect >> l >> t >> r >> b;
        c.rect = {static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                  static_cast<int16_t>(b)};
        std::string raw = line.substr(at);
        for (size_t i = 0; i < raw.size(); ++i) {
            // Only a backslash followed by n is an escape; other backslashes, including one at the
            // very end, are kept as they are.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                c.text.push_back('\n');
                ++i;
            } else {
                c.text.push_back(raw[i]);
            }
        }
        cases.push_back(c);
    }
    std::ifstream ref(FixturePath("wine_metrics.txt"));
    while (std::getline(ref, line)) {
        std::istringstream words(line);
        std::string tag;
        size_t index = 0;
        words >> tag;
        // The same file also holds the metric results, so other tags are passed over, as is an
        // index beyond the table, which keeps the access below in range.
        if (tag != "drawtext" || !(words >> index) || index >= cases.size()) continue;
        DrawTextCase& c = cases[index];
        int l, t, r, b;
        words >> c.result >> l >> t >> r >> b;
        c.rectAfter = {static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                       static_cast<int16_t>(b)};
        std::string inkTag, next;
        words >> inkTag >> next;
        // The ink box keeps its blank default, while the result and rectangle read above stay
        // recorded.
        if (next == "none") continue;
        c.ink.blank = false;
        c.ink.left = std::stoi(next);
        words >> c.ink.top >> c.ink.right >> c.ink.bottom >> c.ink.count;
    }
    return cases;
}

// One missing family is enough to answer false, which skips even tests that use only the others.
bool ReferenceFontsInstalled() {
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "IPAGothic"})
        if (!IsFamilyInstalled(family)) return false;
    return true;
}

}  // namespace vt::font::testing
