// Win32 console program that prints the GDI's font metrics for a table of
// cases: TEXTMETRIC, GetCharWidth of 0..255, a few kerning pairs and the ink
// box of single characters drawn into a monochrome bitmap. Built with
// mingw-w64 and run under Wine by run.sh; its output is the reference that
// the font tests compare our engine against.
//
// Usage: fontref CASES_FILE [DRAWTEXT_CASES] > OUT   (formats described in them)
// FONTREF_CANVAS=N draws the glyphs into an N x N bitmap instead of 640 x 640.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prints font measurements as lines of text, so that two runs can be compared. The main function
// reads the cases into memory, then makes one font per case and selects it into a single memory DC
// that all the printing functions share. Those functions take no font of their own: they measure
// whatever is selected, so the font must be selected before they run and deselected before it is
// deleted. Drawing goes into a temporary bitmap that is read back and scanned for black pixels. An
// optional second pass does the same for whole DrawText calls, making its own font for each case.
struct Case {
    std::string requestFace;
    std::string referenceFace;
    int height = 0;
    int width = 0;
    int weight = 400;
    int italic = 0;
    int charset = 0;
    int underline = 0;
    int strikeOut = 0;
};

// Reads lines of the form request|reference|numbers. A file that cannot be opened gives an empty
// list, just like a file without cases.
std::vector<Case> ReadCases(const char* path) {
    std::vector<Case> cases;
    FILE* file = std::fopen(path, "r");
    if (!file) return cases;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        if (line[0] == '#' || line[0] == '\n' || line[0] == '\r') continue;
        char* bar1 = std::strchr(line, '|');
        char* bar2 = bar1 ? std::strchr(bar1 + 1, '|') : nullptr;
        // A line without two bars is skipped silently, so it takes no case number in the output.
        if (!bar2) continue;
        Case c;
        c.requestFace.assign(line, bar1);
        c.referenceFace.assign(bar1 + 1, bar2);
        // Five numbers are enough, up to the charset. The underline and strikeout numbers may be
        // left out and then keep their default of 0, as in "F|G|-12 0 400 0 0".
        if (std::sscanf(bar2 + 1, "%d %d %d %d %d %d %d", &c.height, &c.width, &c.weight,
                        &c.italic, &c.charset, &c.underline, &c.strikeOut) >= 5)
            cases.push_back(c);
    }
    std::fclose(file);
    return cases;
}

// Builds the font from the reference face; the request face plays no part here and is just echoed
// on the case line. The caller owns the handle and must delete it after deselecting it.
HFONT MakeFont(const Case& c, int escapement) {
    LOGFONTA lf = {};
    lf.lfHeight = c.height;
    lf.lfWidth = c.width;
    lf.lfEscapement = escapement;
    // Orientation follows escapement, so the characters turn together with the line they stand on.
    lf.lfOrientation = escapement;
    lf.lfWeight = c.weight;
    lf.lfItalic = static_cast<BYTE>(c.italic);
    lf.lfUnderline = static_cast<BYTE>(c.underline);
    lf.lfStrikeOut = static_cast<BYTE>(c.strikeOut);
    lf.lfCharSet = static_cast<BYTE>(c.charset);
    lf.lfQuality = PROOF_QUALITY;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays null-terminated; a longer one is cut.
    std::strncpy(lf.lfFaceName, c.referenceFace.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

void PrintMetrics(HDC dc) {
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // The order of the fields is the output format, so a reader of this line depends on it. The
    // character fields are bytes and print as numbers, not as characters.
    std::printf("tm %ld %ld %ld %ld %ld %ld %ld %ld %d %d %d %d %d %d %d %d %d %ld %ld %ld\n",
                tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading,
                tm.tmExternalLeading, tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight,
                tm.tmItalic, tm.tmUnderlined, tm.tmStruckOut, tm.tmFirstChar, tm.tmLastChar,
                tm.tmDefaultChar, tm.tmBreakChar, tm.tmPitchAndFamily, tm.tmCharSet,
                tm.tmOverhang, tm.tmDigitizedAspectX, tm.tmDigitizedAspectY);
    char face[LF_FACESIZE] = {};
    // Asks GDI for the face of the selected font, so the output shows it beside the name that was
    // requested.
    GetTextFaceA(dc, LF_FACESIZE, face);
    std::printf("face %s\n", face);
}

void PrintWidths(HDC dc) {
    INT widths[256] = {};
    // The range includes both ends, hence 256 entries; the position in the printed line is the
    // character code.
    GetCharWidthA(dc, 0, 255, widths);
    std::printf("widths");
    for (int w : widths) std::printf(" %d", w);
    std::printf("\n");
}

// The pairs the tests look at; amounts in device pixels, 0 when absent.
const char* const kKernPairs[] = {"AV", "AW", "AY", "AT", "LT", "LY", "PA", "To", "Te",
                                  "Yo", "VA", "WA", "Av", "P.", "F,", "AB"};

void PrintKerning(HDC dc) {
    // With a null buffer the call returns the number of pairs, which sizes the array for the
    // second call.
    DWORD count = GetKerningPairsA(dc, 0, nullptr);
    // At least one element is allocated, even for a font without kerning pairs; the loop below
    // still runs to count and so reads none of it.
    std::vector<KERNINGPAIR> pairs(count ? count : 1);
    if (count) GetKerningPairsA(dc, count, pairs.data());
    std::printf("kern %lu", count);
    for (const char* p : kKernPairs) {
        int amount = 0;
        for (DWORD i = 0; i < count; ++i)
            if (pairs[i].wFirst == static_cast<BYTE>(p[0]) &&
                pairs[i].wSecond == static_cast<BYTE>(p[1]))
                amount = pairs[i].iKernAmount;
        // Pairs that the font lacks are printed as 0, so the line has the same entries for each
        // font. If a pair were listed twice, the later amount would win.
        std::printf(" %s=%d", p, amount);
    }
    std::printf("\n");
}

// The side of the square bitmap glyphs are drawn into: 640, or FONTREF_CANVAS
// for sweeps of glyphs larger than that.
int inkSize = 640;
constexpr int kLowerRow = 300;
constexpr int kLowestRow = 530;
int inkRowBytes = 640 / 8;

// FNV-1a over the pixels of the ink box, row by row, one byte per pixel
// (1 = black): equal hashes mean pixel-identical glyphs.
unsigned InkHash(const std::vector<unsigned char>& bits, int left, int top, int right, int bottom) {
    unsigned hash = 2166136261u;
    for (int row = top; row < bottom; ++row)
        for (int col = left; col < right; ++col) {
            bool black = !(bits[row * inkRowBytes + col / 8] & (0x80 >> (col % 8)));
            hash = (hash ^ (black ? 1u : 0u)) * 16777619u;
        }
    return hash;
}

// Draws one character at (x, y) into a white monochrome bitmap with a
// transparent background and prints the box of its black pixels and their
// count, or "none" for a blank glyph.
void PrintInk(HDC dc, const char* label, const char* text, int length, int x, int y) {
    HBITMAP bitmap = CreateBitmap(inkSize, inkSize, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, inkSize, inkSize, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    ExtTextOutA(dc, x, y, 0, nullptr, text, length, nullptr);
    std::vector<unsigned char> bits(inkRowBytes * inkSize);
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    int left = inkSize, top = inkSize, right = -1, bottom = -1, count = 0;
    for (int row = 0; row < inkSize; ++row)
        for (int col = 0; col < inkSize; ++col) {
            bool black = !(bits[row * inkRowBytes + col / 8] & (0x80 >> (col % 8)));
            if (!black) continue;
            ++count;
            if (col < left) left = col;
            if (col > right) right = col;
            if (row < top) top = row;
            if (row > bottom) bottom = row;
        }
    if (count)
        std::printf("ink %s %d %d %d %d %d %d %d %08x\n", label, x, y, left, top, right + 1,
                    bottom + 1, count, InkHash(bits, left, top, right + 1, bottom + 1));
    else
        std::printf("ink %s %d %d none\n", label, x, y);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
}

void PrintInkSet(HDC dc, const Case& c, int escapement) {
    // Vertical text runs down and to the left of its origin: start at the
    // top right so the glyphs stay inside the bitmap.
    int x = escapement ? inkSize - 20 : 20;
    int y = 20;
    if (c.charset == SHIFTJIS_CHARSET) {
        PrintInk(dc, "A", "A", 1, x, y);
        PrintInk(dc, "8142", "\x81\x42", 2, x, y);   // ideographic full stop
        PrintInk(dc, "82A0", "\x82\xa0", 2, x, y);   // hiragana a
        PrintInk(dc, "889F", "\x88\x9f", 2, x, y);   // a kanji
        PrintInk(dc, "8175", "\x81\x75", 2, x, y);   // opening corner bracket
        // Lower down the line: where a line running down the page starts
        // moves its glyphs by a row for some ascents and not others.
        if (escapement) {
            PrintInk(dc, "A", "A", 1, x, kLowerRow);
            PrintInk(dc, "889F", "\x88\x9f", 2, x, kLowerRow);
            PrintInk(dc, "889F", "\x88\x9f", 2, x, kLowestRow);
        }
    } else {
        PrintInk(dc, "A", "A", 1, x, y);
        PrintInk(dc, "g", "g", 1, x, y);
        PrintInk(dc, "W", "W", 1, x, y);
        PrintInk(dc, "j", "j", 1, x, y);
        PrintInk(dc, "E9", "\xe9", 1, x, y);
    }
}

// One line of the form face|em|format|rectangle|text, where the format is hexadecimal.
struct DrawTextCase {
    std::string face;
    int em = 0;
    unsigned format = 0;
    RECT rect{};
    std::string text;
};

std::vector<DrawTextCase> ReadDrawTextCases(const char* path) {
    std::vector<DrawTextCase> cases;
    FILE* file = std::fopen(path, "r");
    if (!file) return cases;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        if (line[0] == '#' || line[0] == '\n' || line[0] == '\r') continue;
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        size_t bars[4];
        size_t at = 0;
        bool ok = true;
        // When a bar is missing, npos + 1 wraps to 0 and the next search starts over, but ok stays
        // false and the line is dropped.
        for (size_t& bar : bars) {
            bar = text.find('|', at);
            if (bar == std::string::npos) ok = false;
            at = bar + 1;
        }
        if (!ok) continue;
        DrawTextCase c;
        c.face = text.substr(0, bars[0]);
        c.em = std::atoi(text.c_str() + bars[0] + 1);
        c.format = static_cast<unsigned>(std::strtoul(text.c_str() + bars[1] + 1, nullptr, 16));
        long l, t, r, b;
        std::sscanf(text.c_str() + bars[2] + 1, "%ld %ld %ld %ld", &l, &t, &r, &b);
        c.rect = {l, t, r, b};
        // Everything after the fourth bar is text, further bars included.
        std::string raw = text.substr(bars[3] + 1);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                c.text.push_back('\n');
                ++i;
            } else {
                c.text.push_back(raw[i]);
            }
        }
        cases.push_back(c);
    }
    std::fclose(file);
    return cases;
}

// Each DrawText case: the result and the rectangle after the call, and the
// ink box of what it drew into a white monochrome bitmap.
void PrintDrawTextCases(HDC dc, const char* path) {
    std::vector<DrawTextCase> cases = ReadDrawTextCases(path);
    for (size_t i = 0; i < cases.size(); ++i) {
        const DrawTextCase& c = cases[i];
        Case font;
        font.referenceFace = c.face;
        font.height = -c.em;
        HFONT handle = MakeFont(font, 0);
        HGDIOBJ old = SelectObject(dc, handle);
        HBITMAP bitmap = CreateBitmap(inkSize, inkSize, 1, 1, nullptr);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, inkSize, inkSize, WHITENESS);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT rect = c.rect;
        int result = DrawTextA(dc, c.text.c_str(), -1, &rect, c.format);
        std::vector<unsigned char> bits(inkRowBytes * inkSize);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        int left = inkSize, top = inkSize, right = -1, bottom = -1, count = 0;
        for (int row = 0; row < inkSize; ++row)
            for (int col = 0; col < inkSize; ++col) {
                if (bits[row * inkRowBytes + col / 8] & (0x80 >> (col % 8))) continue;
                ++count;
                if (col < left) left = col;
                if (col > right) right = col;
                if (row < top) top = row;
                if (row > bottom) bottom = row;
            }
        std::printf("drawtext %zu %d %ld %ld %ld %ld", i, result, rect.left, rect.top, rect.right,
                    rect.bottom);
        if (count)
            std::printf(" ink %d %d %d %d %d\n", left, top, right + 1, bottom + 1, count);
        else
            std::printf(" ink none\n");
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        SelectObject(dc, old);
        DeleteObject(handle);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fontref CASES_FILE\n");
        return 2;
    }
    if (const char* canvas = std::getenv("FONTREF_CANVAS"); canvas && std::atoi(canvas) >= 640) {
        inkSize = std::atoi(canvas) / 16 * 16;   // whole words a row, as GetBitmapBits gives them
        inkRowBytes = inkSize / 8;
    }
    std::vector<Case> cases = ReadCases(argv[1]);
    HDC dc = CreateCompatibleDC(nullptr);
    std::printf("logpixels %d %d\n", GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
    std::printf("canvas %d\n", inkSize);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        bool vertical = c.referenceFace[0] == '@';
        int escapement = vertical ? 2700 : 0;
        std::printf("case %zu %s|%s|%d %d %d %d %d %d %d\n", i, c.requestFace.c_str(),
                    c.referenceFace.c_str(), c.height, c.width, c.weight, c.italic, c.charset,
                    c.underline, c.strikeOut);
        HFONT font = MakeFont(c, escapement);
        HGDIOBJ old = SelectObject(dc, font);
        PrintMetrics(dc);
        PrintWidths(dc);
        PrintKerning(dc);
        PrintInkSet(dc, c, escapement);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    if (argc > 2) PrintDrawTextCases(dc, argv[2]);
    DeleteDC(dc);
    return 0;
}
