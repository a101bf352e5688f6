// Pair kerning of a realised font in device pixels: from the face's 'kern'
// table when it has one (the table the Windows pair-kerning calls read),
// else from its GPOS kerning through HarfBuzz.
#include <hb.h>

#include "font/realised_font.h"
#include "font/scaling.h"

namespace vt::font {

namespace {

// The horizontal distance between the two glyphs of a shaped pair, in font
// units: the first glyph's advance plus the second's offset.
hb_position_t PairSpacing(hb_font_t* font, const uint32_t pair[2], hb_bool_t kern) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, pair, 2, 0, 2);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_feature_t feature{HB_TAG('k', 'e', 'r', 'n'), kern ? 1u : 0u, HB_FEATURE_GLOBAL_START,
                         HB_FEATURE_GLOBAL_END};
    hb_shape(font, buffer, &feature, 1);
    unsigned count = 0;
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    hb_position_t spacing = count == 2 ? positions[0].x_advance + positions[1].x_offset : 0;
    hb_buffer_destroy(buffer);
    return spacing;
}

}  // namespace

hb_font_t* RealisedFont::Shaper() {
    if (shaper_) return shaper_;
    hb_blob_t* blob = hb_blob_create_from_file(faceFile_.path.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceFile_.index));
    shaper_ = hb_font_create(face);   // scale: font units
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return shaper_;
}

int RealisedFont::PairKerning(uint32_t first, uint32_t second, KerningSource source) {
    if (first == 0 || second == 0) return 0;
    switch (source) {
    case KerningSource::KernTable: return KernTableAmount(first, second);
    case KerningSource::Gpos: return GposAmount(first, second);
    case KerningSource::Preferred: break;
    }
    return FT_HAS_KERNING(face_) ? KernTableAmount(first, second) : GposAmount(first, second);
}

int RealisedFont::KernTableAmount(uint32_t first, uint32_t second) {
    if (!FT_HAS_KERNING(face_)) return 0;
    FT_Vector amount{};
    unsigned left = FT_Get_Char_Index(face_, first);
    unsigned right = FT_Get_Char_Index(face_, second);
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &amount) != 0) return 0;
    return KernPixels(amount.x, ppemX26_, face_->units_per_EM);
}

int RealisedFont::GposAmount(uint32_t first, uint32_t second) {
    hb_font_t* shaper = Shaper();
    if (!shaper) return 0;
    const uint32_t pair[2] = {first, second};
    hb_position_t delta = PairSpacing(shaper, pair, 1) - PairSpacing(shaper, pair, 0);
    return KernPixels(delta, ppemX26_, face_->units_per_EM);
}

}  // namespace vt::font
