// Realising a text object's font: a probe font from its LOGFONT gives the em
// height and average width at the resolution of the DC, and the final font
// is asked for at those sizes times the scale factors.
#pragma once

#include "document/fixed_point.h"
#include "platform/font.h"
#include "platform/types.h"
#include "text/log_font.h"

#include <cstdint>

namespace text {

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

} // namespace text
