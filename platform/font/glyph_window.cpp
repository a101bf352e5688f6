// Glyphs too large to keep whole (extreme sizes and scale factors): only a
// strip across the drawing's clip is rasterised, in the whole glyph's pixel
// box, so the pixels that show are those of the whole glyph and the cost
// follows the clip instead of the glyph.
#include <algorithm>
#include <deque>

#include <ft2build.h>
#include FT_OUTLINE_H

#include "font/pixel_box.h"
#include "font/realised_font.h"

namespace vt::font {

namespace {

constexpr int kFreeTypeLargestBox = 0x7FFF;   // a larger pixel box is refused, drawing nothing
// Beyond any coordinate of a cell: the side of a strip that is not cut.
constexpr GlyphWindow kFarAway{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

using PixelBox = WholePixelBox;

bool TooLargeForFreeType(const PixelBox& box) {
    return box.left < -kFreeTypeLargestBox - 1 || box.right > kFreeTypeLargestBox ||
           box.bottom < -kFreeTypeLargestBox - 1 || box.top > kFreeTypeLargestBox;
}

}  // namespace

const GlyphBitmap& RealisedFont::GlyphWithin(const TextChar& c, const GlyphWindow& window) {
    const uint64_t key = uint64_t{c.codepoint} << 1 | (c.kind == CharWidthKind::DoubleByte ? 1 : 0);
    if (auto cached = glyphs_.find(key); cached != glyphs_.end())
        return cached->second;
    const GlyphPose pose = PoseOf(c);
    const bool cutColumns = pose != GlyphPose::RotatedClockwise;
    // A strip made for an earlier window serves every window whose part of
    // the glyph it holds (the copies of a solid shadow move a few pixels).
    const int wantedFrom = cutColumns ? window.left : window.top;
    const int wantedTo = cutColumns ? window.right : window.bottom;
    const unsigned index = GlyphIndex(c, pose);
    auto measured = hugeImages_.find(key);
    if (measured == hugeImages_.end()) {
        int penX = 0, penY = 0;
        PixelBox box{};
        if (!PlaceOutline(index, pose, &penX, &penY, &box))
            return Glyph(c);
        const int64_t glyphPixels =
            static_cast<int64_t>(box.right - box.left) * (box.top - box.bottom);
        const int64_t cellPixels =
            static_cast<int64_t>(std::max(Advance(c), 1)) * std::max<int>(metrics_.tmHeight, 1);
        if (std::max(glyphPixels, cellPixels) <= kLargestWholeGlyph)
            return Glyph(c);
        // Where the whole image would be; none when FreeType would refuse it.
        const GlyphWindow image =
            TooLargeForFreeType(box)
                ? GlyphWindow{0, 0, 0, 0}
                : GlyphWindow{static_cast<int>(penX + box.left), static_cast<int>(penY - box.top),
                              static_cast<int>(penX + box.right),
                              static_cast<int>(penY - box.bottom)};
        measured = hugeImages_.emplace(key, image).first;
    }
    const GlyphWindow& image = measured->second;
    if (std::max(image.left, window.left) >= std::min(image.right, window.right) ||
        std::max(image.top, window.top) >= std::min(image.bottom, window.bottom)) {
        // None of the image shows: the bars may.
        barsOnly_ = GlyphBitmap{};
        barsOnly_.advance = Advance(c);
        AddUnderline(barsOnly_, pose, &window);
        return barsOnly_;
    }
    if (auto kept = strips_.find(key); kept != strips_.end())
        for (const GlyphStrip& strip : kept->second)
            if (strip.covers(wantedFrom, wantedTo))
                return strip.glyph;
    GlyphStrip made = RasteriseStrip(index, pose, window);
    made.glyph.advance = Advance(c);
    AddUnderline(made.glyph, pose, &made.extent);
    if (stripBytes_ + made.glyph.bits.size() > kStripBudget) {
        strips_.clear();
        stripBytes_ = 0;
    }
    stripBytes_ += made.glyph.bits.size();
    // A few strips a glyph: the same letter stands at several places.
    std::deque<GlyphStrip>& kept = strips_[key];
    if (kept.size() >= kStripsPerGlyph) {
        stripBytes_ -= kept.front().glyph.bits.size();
        kept.pop_front();
    }
    kept.push_back(std::move(made));
    return kept.back().glyph;
}

GlyphStrip RealisedFont::RasteriseStrip(unsigned glyphIndex, GlyphPose pose,
                                        const GlyphWindow& window) {
    const bool cutColumns = pose != GlyphPose::RotatedClockwise;
    GlyphStrip strip;
    strip.from = cutColumns ? window.left : window.top;
    strip.to = cutColumns ? window.right : window.bottom;
    strip.extent = window; // until the glyph is known
    GlyphBitmap& glyph = strip.glyph;
    int penX = 0, penY = 0;
    PixelBox box{};
    if (!PlaceOutline(glyphIndex, pose, &penX, &penY, &box))
        return strip;
    FT_Outline& outline = face_->glyph->outline;
    if (box.Empty() || TooLargeForFreeType(box))
        return strip; // as FT_Render_Glyph: nothing
    // The whole glyph's image would sit at (imageLeft, imageTop), rows
    // downwards. Only one way is cut: the rasteriser's sweep and its dropout
    // pass each work in bands across the target, and the pixels stay exactly
    // the whole glyph's only when the bands of the pass that decides them
    // are kept (columns are cut for upright glyphs, rows for turned ones;
    // the glyph window tests hold this). A whole-pixel shift keeps the
    // sampling grid.
    const FT_Pos imageLeft = penX + box.left;
    const FT_Pos imageTop = penY - box.top;
    const FT_Pos imageRight = imageLeft + (box.right - box.left);
    const FT_Pos imageBottom = imageTop + (box.top - box.bottom);
    const FT_Pos imageFrom = cutColumns ? imageLeft : imageTop;
    const FT_Pos imageTo = cutColumns ? imageRight : imageBottom;
    const FT_Pos across = cutColumns ? imageBottom - imageTop : imageRight - imageLeft;
    // The strip reaches a window's length beyond it each way, where the
    // budget allows, for the windows that follow.
    const FT_Pos length = std::max<FT_Pos>(strip.to - strip.from, 1);
    const FT_Pos reach =
        std::min<FT_Pos>(length, kStripBudgetPixels / std::max<FT_Pos>(across, 1) / 3);
    const FT_Pos from = std::max<FT_Pos>(imageFrom, strip.from - reach);
    const FT_Pos to = std::min<FT_Pos>(imageTo, strip.to + reach);
    // Known from here on: the strip's pixels, and none of the glyph's ink
    // outside its image.
    strip.from = static_cast<int>(strip.from - reach);
    strip.to = static_cast<int>(strip.to + reach);
    strip.extent = cutColumns ? GlyphWindow{strip.from, kFarAway.top, strip.to, kFarAway.bottom}
                              : GlyphWindow{kFarAway.left, strip.from, kFarAway.right, strip.to};
    if (to <= from)
        return strip; // nothing of the glyph there
    const FT_Pos left = cutColumns ? from : imageLeft;
    const FT_Pos right = cutColumns ? to : imageRight;
    const FT_Pos top = cutColumns ? imageTop : from;
    const FT_Pos bottom = cutColumns ? imageBottom : to;
    const int width = static_cast<int>(right - left);
    const int height = static_cast<int>(bottom - top);
    FT_Outline_Translate(&outline, -(box.left + (left - imageLeft)) * 64,
                         -(box.top - (bottom - imageTop)) * 64);
    const int pitch = ((width + 15) >> 4) << 1; // FreeType's own row bytes for 1-bit images
    std::vector<unsigned char> rendered(static_cast<size_t>(pitch) * height, 0);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(height);
    target.width = static_cast<unsigned>(width);
    target.pitch = pitch;
    target.buffer = rendered.data();
    target.num_grays = 2;
    target.pixel_mode = FT_PIXEL_MODE_MONO;
    if (FT_Outline_Get_Bitmap(face_->glyph->library, &outline, &target) != 0)
        return strip;
    glyph.left = static_cast<int>(left);
    glyph.top = static_cast<int>(top);
    glyph.width = width;
    glyph.height = height;
    glyph.pitch = (width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(glyph.pitch) * height, 0);
    for (int row = 0; row < height; ++row)
        std::copy_n(rendered.begin() + static_cast<ptrdiff_t>(row) * pitch, glyph.pitch,
                    glyph.bits.begin() + static_cast<ptrdiff_t>(row) * glyph.pitch);
    return strip;
}

} // namespace vt::font
