// Text attributes to LOGFONT.
#include "text/log_font.h"

#include "document/title_format.h"
#include "text/text_measure.h"

#include <cstring>

namespace text {
namespace {

// The prefix takes one of the 31 characters that fit, leaving 30 for the name. A face that already
// begins with it is not given a second one.
void CopyFaceName(LOGFONT* logFont, const char* face, bool rotated) {
    char* out = logFont->lfFaceName;
    int room = LF_FACESIZE - 1;
    if (rotated && face[0] != kVerticalFacePrefix) {
        *out++ = kVerticalFacePrefix;
        --room;
    }
    const size_t length = strnlen(face, static_cast<size_t>(room));
    std::memcpy(out, face, length);
    out[length] = '\0';
}

} // namespace

LOGFONT LogFontFor(const FontAttributes& attributes, int pixelsPerInch) {
    LOGFONT logFont{};
    // 12 points at 96 pixels per inch give -16; 10 points give -13, as the division drops the
    // fraction.
    logFont.lfHeight = static_cast<int16_t>(
        -(static_cast<int32_t>(attributes.pointSize) * pixelsPerInch / kPointsPerInch));
    // Zero lets the system choose the width that suits the height; RealiseFont reads it from the
    // probe and sets a scaled one.
    logFont.lfWidth = 0;
    logFont.lfWeight = (attributes.style & title::kStyleBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = attributes.style & title::kStyleItalic;
    logFont.lfUnderline = attributes.style & title::kStyleUnderline;
    logFont.lfStrikeOut = 0;
    logFont.lfCharSet = attributes.charSet;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = 0;
    logFont.lfQuality = PROOF_QUALITY;
    logFont.lfPitchAndFamily = 0;
    // Only Shift-JIS text turns its font for vertical lines; other vertical
    // text stacks upright characters.
    const bool rotated =
        attributes.orientation == kOrientVertical && attributes.charSet == SHIFTJIS_CHARSET;
    // 270 degrees counterclockwise makes the baseline run downwards. The orientation is set equal
    // so that the glyphs turn with it.
    logFont.lfEscapement = rotated ? kVerticalEscapement : 0;
    logFont.lfOrientation = logFont.lfEscapement;
    CopyFaceName(&logFont, attributes.face, rotated);
    return logFont;
}

} // namespace text
