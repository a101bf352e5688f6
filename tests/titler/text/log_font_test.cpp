// The LOGFONT a text object's attributes ask for.
#include "text/log_font.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Fills a LOGFONT from a face name, point size, style bits, character set and orientation, and
// checks its fields one group at a time. The height is points × dpi / 72, cut toward zero and
// negated: 10 points at 96 dpi is 13.33, so -13. Negative heights ask GDI for a character height
// without the internal leading.
TEST(LogFontTest, HeightUsesTheHorizontalResolutionTruncated) {
    struct Case {
        int16_t points;
        int dpi;
        int16_t height;
    };
    // 400 points at 600 dpi makes a product of 240000 before the division, more than 16 bits hold,
    // though the result fits in the int16_t.
    for (const Case c : {Case{400, 120, -666}, Case{36, 96, -48}, Case{10, 96, -13},
                         Case{4, 72, -4}, Case{400, 600, -3333}}) {
        const LOGFONT lf = text::LogFontFor({"Arial", c.points, 0, 0, 0}, c.dpi);
        EXPECT_EQ(lf.lfHeight, c.height) << c.points << " points at " << c.dpi;
        EXPECT_EQ(lf.lfWidth, 0);
    }
}

// Bit 0 selects the bold weight, bits 1 and 2 italic and underline. The latter two reach the
// LOGFONT as the masked bit, 2 or 4 and not 1, so the comparison is with those values. 0x87 sets
// all three, and its top bit changes nothing, as 0x80 alone shows.
TEST(LogFontTest, StyleBits) {
    struct Case {
        uint8_t style;
        int16_t weight;
        BYTE italic, underline;
    };
    for (const Case c : {Case{0x00, 400, 0, 0}, Case{0x01, 700, 0, 0}, Case{0x02, 400, 2, 0},
                         Case{0x04, 400, 0, 4}, Case{0x87, 700, 2, 4}, Case{0x80, 400, 0, 0}}) {
        const LOGFONT lf = text::LogFontFor({"Arial", 12, c.style, 0, 0}, 96);
        EXPECT_EQ(lf.lfWeight, c.weight) << "style " << int{c.style};
        EXPECT_EQ(lf.lfItalic, c.italic) << "style " << int{c.style};
        EXPECT_EQ(lf.lfUnderline, c.underline) << "style " << int{c.style};
        EXPECT_EQ(lf.lfStrikeOut, 0);
        EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
        EXPECT_EQ(lf.lfOutPrecision, OUT_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfPitchAndFamily, 0);
    }
}

TEST(LogFontTest, OnlyVerticalShiftJisTextTurnsItsFont) {
    struct Case {
        const char* face;
        uint8_t charSet;
        int16_t orientation;
        const char* expectedFace;
        int16_t escapement;
    };
    // Turning needs both the Shift-JIS character set and orientation 1. The face then gets an "@"
    // in front, unless it already has one, and the escapement is 2700 tenths of a degree.
    const Case cases[] = {
        {"MS Gothic", SHIFTJIS_CHARSET, 1, "@MS Gothic", 2700},
        {"@MS Gothic", SHIFTJIS_CHARSET, 1, "@MS Gothic", 2700},
        {"MS Gothic", SHIFTJIS_CHARSET, 0, "MS Gothic", 0},
        {"Arial", ANSI_CHARSET, 1, "Arial", 0},
    };
    for (const Case& c : cases) {
        const LOGFONT lf = text::LogFontFor({c.face, 24, 0, c.charSet, c.orientation}, 96);
        EXPECT_STREQ(lf.lfFaceName, c.expectedFace) << c.face << " orientation " << c.orientation;
        EXPECT_EQ(lf.lfEscapement, c.escapement) << c.face;
        EXPECT_EQ(lf.lfOrientation, c.escapement) << c.face;
        EXPECT_EQ(lf.lfCharSet, c.charSet);
    }
}

// LF_FACESIZE counts the terminating null, so an upright face keeps LF_FACESIZE - 1 characters.
// The "@" of a turned face takes one of these places, which leaves one less for the name.
TEST(LogFontTest, LongFaceNamesAreCutToTheLogFontField) {
    const std::string longFace(60, 'x');
    const LOGFONT upright = text::LogFontFor({longFace.c_str(), 24, 0, 0, 0}, 96);
    EXPECT_EQ(std::string(upright.lfFaceName), std::string(LF_FACESIZE - 1, 'x'));
    const LOGFONT turned = text::LogFontFor({longFace.c_str(), 24, 0, SHIFTJIS_CHARSET, 1}, 96);
    EXPECT_EQ(std::string(turned.lfFaceName), "@" + std::string(LF_FACESIZE - 2, 'x'));
}

} // namespace
