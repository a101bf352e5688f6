// Realising a text object's font: its attributes become a LOGFONT, a probe
// font gives the em height and average width at the resolution of the DC,
// and the final font is asked for at those sizes times the scale factors.
#pragma once

#include <cstdint>

#include "document/fixed_point.h"
#include "platform/font.h"
#include "platform/types.h"

namespace text {

constexpr int16_t kMinPointSize = 4;
constexpr int16_t kMaxPointSize = 400;
constexpr int16_t kPointsPerInch = 72;
constexpr int16_t kVerticalEscapement = 2700;   // tenths of a degree
constexpr char kVerticalFacePrefix = '@';

// The Text attributes that go into a font.
struct FontAttributes {
    const char* face;
    int16_t pointSize;
    uint8_t style;
    uint8_t charSet;
    int16_t orientation;
};

// Step 1 and 2 of realisation: the LOGFONT asked for at `pixelsPerInch`
// (the horizontal resolution of the DC).
LOGFONT LogFontFor(const FontAttributes& attributes, int pixelsPerInch);

// The font of a text record at its scale factors times xNum/xDen and
// yNum/yDen, or 0. The caller selects it and deletes it.
HFONT CreateObjectFont(const uint8_t* record, HDC dc, int16_t xNum, int16_t yNum, int16_t xDen,
                       int16_t yDen);

// The same realisation from explicit attributes with 16.16 scales, or 0.
HFONT CreateEditFont(HDC dc, const char* face, int16_t pointSize, uint8_t style, uint8_t charSet,
                     Fixed horizontalScale, Fixed verticalScale, int16_t orientation);

// Selects a font into a DC for the life of the guard.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace text
