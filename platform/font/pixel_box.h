// Private to platform/font: the pixel box a glyph's image covers.
#pragma once

#include <ft2build.h>
#include FT_OUTLINE_H

namespace vt::font {

struct WholePixelBox {
    FT_Pos left, bottom, right, top;   // pixels, y up; right and top exclusive
};

// The outline's control box widened to whole pixels (left and bottom down,
// right and top up): the scan converter draws into exactly that, as the
// reference does. FreeType's own glyph rendering rounds the box's edges to
// the nearest pixel instead, which cuts or adds an edge column or row of
// thin serifs and descenders (Courier New at 9 and 23 pixels, bold Times New
// Roman's "j" at 17).
inline WholePixelBox WholePixelBoxOf(const FT_Outline& outline) {
    FT_BBox control;
    FT_Outline_Get_CBox(&outline, &control);
    constexpr FT_Pos kWholePixel = 64;   // 26.6
    return WholePixelBox{control.xMin >> 6, control.yMin >> 6, (control.xMax + kWholePixel - 1) >> 6,
                         (control.yMax + kWholePixel - 1) >> 6};
}

}  // namespace vt::font
