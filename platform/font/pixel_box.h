// Private to platform/font: the pixel box a glyph's image covers.
#pragma once

#include <algorithm>

#include <ft2build.h>
#include FT_OUTLINE_H

namespace vt::font {

struct WholePixelBox {
    FT_Pos left, bottom, right, top;   // pixels, y up; right and top exclusive
    bool Empty() const { return right <= left || top <= bottom; }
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

// The box a glyph's loaded metrics give, widened to whole pixels: with the
// vertical layout FreeType fits the height to the vertical bearing, which
// can reach a row below the outline.
inline WholePixelBox MetricsBoxOf(const FT_Glyph_Metrics& metrics) {
    constexpr FT_Pos kWholePixel = 64;
    const FT_Pos bottom = metrics.horiBearingY - metrics.height;
    return WholePixelBox{metrics.horiBearingX >> 6, bottom >> 6,
                         (metrics.horiBearingX + metrics.width + kWholePixel - 1) >> 6,
                         (metrics.horiBearingY + kWholePixel - 1) >> 6};
}

// The box cut to the cell's rows, ascent above the baseline and descent
// below it: ink beyond them is not drawn (Times New Roman's "g" and "j" from
// 85 pixels reach a row below the descent, Courier New's accents at 9 pixels
// a row above the ascent).
inline WholePixelBox CutToCell(WholePixelBox box, int ascent, int descent) {
    box.top = std::min<FT_Pos>(box.top, ascent);
    box.bottom = std::max<FT_Pos>(box.bottom, -descent);
    return box;
}

// The box that holds the image of `box` under `matrix` (stretch, slant,
// turn): its four corners transformed, widened to whole pixels.
inline WholePixelBox TransformedBox(const WholePixelBox& box, const FT_Matrix& matrix) {
    const FT_Pos xs[2] = {box.left * 64, box.right * 64};
    const FT_Pos ys[2] = {box.bottom * 64, box.top * 64};
    FT_BBox out{};
    bool first = true;
    for (FT_Pos x : xs)
        for (FT_Pos y : ys) {
            FT_Vector corner{x, y};
            FT_Vector_Transform(&corner, &matrix);
            if (first) {
                out = {corner.x, corner.y, corner.x, corner.y};
                first = false;
                continue;
            }
            out.xMin = std::min(out.xMin, corner.x);
            out.xMax = std::max(out.xMax, corner.x);
            out.yMin = std::min(out.yMin, corner.y);
            out.yMax = std::max(out.yMax, corner.y);
        }
    constexpr FT_Pos kWholePixel = 64;
    return WholePixelBox{out.xMin >> 6, out.yMin >> 6, (out.xMax + kWholePixel - 1) >> 6,
                         (out.yMax + kWholePixel - 1) >> 6};
}

}  // namespace vt::font
