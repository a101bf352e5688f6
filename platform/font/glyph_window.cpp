// Glyphs too large to keep whole (extreme sizes and scale factors): only the
// part inside the drawing's clip is rasterised, in the whole glyph's pixel
// box, so the pixels that show are those of the whole glyph and the cost
// follows the clip instead of the glyph.
#include <algorithm>

#include <ft2build.h>
#include FT_OUTLINE_H

#include "font/pixel_box.h"
#include "font/realised_font.h"

namespace vt::font {

namespace {

constexpr int kFreeTypeLargestBox = 0x7FFF;   // a larger pixel box is refused, drawing nothing

using PixelBox = WholePixelBox;

bool TooLargeForFreeType(const PixelBox& box) {
    return box.left < -kFreeTypeLargestBox - 1 || box.right > kFreeTypeLargestBox ||
           box.bottom < -kFreeTypeLargestBox - 1 || box.top > kFreeTypeLargestBox;
}

// Keeps the glyph's columns from x = left to right (exclusive), pixel by
// pixel: the cost is that of the part kept.
void KeepColumns(GlyphBitmap* glyph, int left, int right) {
    const int from = std::max(left, glyph->left);
    const int to = std::min(right, glyph->left + glyph->width);
    GlyphBitmap kept;
    kept.advance = glyph->advance;
    if (to > from) {
        kept.left = from;
        kept.top = glyph->top;
        kept.width = to - from;
        kept.height = glyph->height;
        kept.pitch = (kept.width + 7) / 8;
        kept.bits.assign(static_cast<size_t>(kept.pitch) * kept.height, 0);
        for (int row = 0; row < kept.height; ++row)
            for (int col = 0; col < kept.width; ++col)
                if (glyph->Ink(from - glyph->left + col, row))
                    kept.bits[static_cast<size_t>(row) * kept.pitch + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
    }
    *glyph = std::move(kept);
}

}  // namespace

const GlyphBitmap& RealisedFont::GlyphWithin(const TextChar& c, const GlyphWindow& window, GlyphBitmap* part) {
    const uint64_t key = uint64_t{c.codepoint} << 1 | (c.kind == CharWidthKind::DoubleByte ? 1 : 0);
    if (auto cached = glyphs_.find(key); cached != glyphs_.end()) return cached->second;
    const GlyphPose pose = PoseOf(c);
    const unsigned index = GlyphIndex(c, pose);
    int penX = 0, penY = 0;
    if (!PlaceOutline(index, pose, &penX, &penY)) return Glyph(c);
    const PixelBox box = WholePixelBoxOf(face_->glyph->outline);
    const int64_t glyphPixels = static_cast<int64_t>(box.right - box.left) * (box.top - box.bottom);
    const int64_t cellPixels = static_cast<int64_t>(std::max(Advance(c), 1)) * std::max<int>(metrics_.tmHeight, 1);
    if (std::max(glyphPixels, cellPixels) <= kLargestWholeGlyph) return Glyph(c);
    *part = RasteriseWithin(index, pose, window);
    part->advance = Advance(c);
    AddUnderline(*part, pose, &window);
    return *part;
}

GlyphBitmap RealisedFont::RasteriseWithin(unsigned glyphIndex, GlyphPose pose, const GlyphWindow& window) {
    GlyphBitmap glyph;
    int penX = 0, penY = 0;
    if (!PlaceOutline(glyphIndex, pose, &penX, &penY)) return glyph;
    FT_Outline& outline = face_->glyph->outline;
    const PixelBox box = WholePixelBoxOf(outline);
    if (TooLargeForFreeType(box)) return glyph;   // as FT_Render_Glyph: nothing
    // The whole glyph's image would sit at (penX + left, penY - top) with
    // rows downwards; its part inside the window is what is rendered.
    const FT_Pos imageLeft = penX + box.left;
    const FT_Pos imageTop = penY - box.top;
    const FT_Pos imageRight = imageLeft + (box.right - box.left);
    const FT_Pos imageBottom = imageTop + (box.top - box.bottom);
    if (std::max<FT_Pos>(imageLeft, window.left) >= std::min<FT_Pos>(imageRight, window.right) ||
        std::max<FT_Pos>(imageTop, window.top) >= std::min<FT_Pos>(imageBottom, window.bottom))
        return glyph;
    // Only one way is cut: the rasteriser's sweep and its dropout pass each
    // work in bands across the target, and the pixels stay exactly the whole
    // glyph's only when the bands of the pass that decides them are kept
    // (columns are cut for upright glyphs, rows for turned ones; the glyph
    // window tests hold this). A whole-pixel shift keeps the sampling grid.
    const bool cutColumns = pose != GlyphPose::RotatedClockwise;
    const FT_Pos left = cutColumns ? std::max<FT_Pos>(imageLeft, window.left) : imageLeft;
    const FT_Pos right = cutColumns ? std::min<FT_Pos>(imageRight, window.right) : imageRight;
    const FT_Pos top = cutColumns ? imageTop : std::max<FT_Pos>(imageTop, window.top);
    const FT_Pos bottom = cutColumns ? imageBottom : std::min<FT_Pos>(imageBottom, window.bottom);
    const int width = static_cast<int>(right - left);
    const int height = static_cast<int>(bottom - top);
    const FT_Pos originX = box.left + (left - imageLeft);
    const FT_Pos originY = box.top - (bottom - imageTop);
    FT_Outline_Translate(&outline, -originX * 64, -originY * 64);
    const int pitch = ((width + 15) >> 4) << 1;   // FreeType's own row bytes for 1-bit images
    std::vector<unsigned char> rendered(static_cast<size_t>(pitch) * height, 0);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(height);
    target.width = static_cast<unsigned>(width);
    target.pitch = pitch;
    target.buffer = rendered.data();
    target.num_grays = 2;
    target.pixel_mode = FT_PIXEL_MODE_MONO;
    if (FT_Outline_Get_Bitmap(face_->glyph->library, &outline, &target) != 0) return glyph;
    // The rows outside the window go now; the columns were never made.
    const FT_Pos firstRow = std::max<FT_Pos>(top, window.top) - top;
    const FT_Pos endRow = std::min<FT_Pos>(bottom, window.bottom) - top;
    glyph.left = static_cast<int>(left);
    glyph.top = static_cast<int>(top + firstRow);
    glyph.width = width;
    glyph.height = static_cast<int>(endRow - firstRow);
    glyph.pitch = (width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(glyph.pitch) * glyph.height, 0);
    for (int row = 0; row < glyph.height; ++row)
        std::copy_n(rendered.begin() + static_cast<ptrdiff_t>(firstRow + row) * pitch, glyph.pitch,
                    glyph.bits.begin() + static_cast<ptrdiff_t>(row) * glyph.pitch);
    if (!cutColumns) KeepColumns(&glyph, window.left, window.right);
    return glyph;
}

}  // namespace vt::font
