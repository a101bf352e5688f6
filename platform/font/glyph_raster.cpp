// Glyph images of a realised font: monochrome-hinted outlines rendered to one
// bit, with synthesised bold and italic, the quarter turn of vertical fonts,
// underline and strike-out bars, placed relative to the cell's top-left.
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "font/pixel_box.h"
#include "font/realised_font.h"
#include "font/scaling.h"

namespace vt::font {

namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
// Synthesised italic leans the outline by a quarter of its height above the
// baseline (about 14 degrees), as the reference's synthesised italic does.
constexpr FT_Fixed kItalicShear = 0x4000;
// Synthesised bold thickens the outline by 1/24 of the em, as FreeType's own
// emboldening does, and widens the advance by one pixel.
constexpr int kEmboldenDivisor = 24;
constexpr int kEmboldenAdvance = 1;
constexpr FT_Fixed kOne = 0x10000;
// Glyph images one realised font keeps: a title's text at mask scale needs a
// few megabytes; a long Japanese text in a huge size would need far more, so
// past this the cache starts again.
constexpr size_t kGlyphCacheBudget = size_t{48} << 20;

struct PixelRect {
    int left, top, right, bottom;   // right and bottom exclusive
    bool Empty() const { return right <= left || bottom <= top; }
};

// A bar given in the unturned cell (columns along the line, rows down from
// the cell top) in the coordinates of the pose: a quarter turn clockwise
// about the cell origin sends (column, row) to (-row - 1, column).
PixelRect TurnBar(PixelRect bar, GlyphPose pose) {
    if (pose == GlyphPose::Horizontal) return bar;
    return {-bar.bottom, bar.left, -bar.top, bar.right};
}

// ORs `width` bits of a row (most significant bit first) into a row at bit
// `offset`.
void OrBitsAt(uint8_t* row, int offset, const uint8_t* source, int width) {
    const int bytes = (width + 7) / 8;
    const int shift = offset % 8;
    uint8_t* out = row + offset / 8;
    for (int i = 0; i < bytes; ++i) {
        uint8_t byte = source[i];
        if (i == bytes - 1 && width % 8 != 0) byte &= static_cast<uint8_t>(0xFF << (8 - width % 8));
        out[i] |= static_cast<uint8_t>(byte >> shift);
        if (shift != 0 && byte << (8 - shift) & 0xFF) out[i + 1] |= static_cast<uint8_t>(byte << (8 - shift));
    }
}

// Sets the bits from `from` to `to` (exclusive) of a row.
void SetBitRange(uint8_t* row, int from, int to) {
    while (from < to && from % 8 != 0) {
        row[from / 8] |= static_cast<uint8_t>(0x80 >> (from % 8));
        ++from;
    }
    const int wholeBytes = (to - from) / 8;
    if (wholeBytes > 0) std::memset(row + from / 8, 0xFF, static_cast<size_t>(wholeBytes));
    from += wholeBytes * 8;
    for (; from < to; ++from) row[from / 8] |= static_cast<uint8_t>(0x80 >> (from % 8));
}

// The glyph with bars added: a new image covering both.
void MergeBars(GlyphBitmap& glyph, const std::vector<PixelRect>& bars) {
    PixelRect box{glyph.left, glyph.top, glyph.left + glyph.width, glyph.top + glyph.height};
    if (glyph.width == 0 || glyph.height == 0) box = {0, 0, 0, 0};
    bool any = false;
    for (const PixelRect& bar : bars) {
        if (bar.Empty()) continue;
        if (box.Empty())
            box = bar;
        else
            box = {std::min(box.left, bar.left), std::min(box.top, bar.top),
                   std::max(box.right, bar.right), std::max(box.bottom, bar.bottom)};
        any = true;
    }
    if (!any) return;
    GlyphBitmap merged;
    merged.left = box.left;
    merged.top = box.top;
    merged.width = box.right - box.left;
    merged.height = box.bottom - box.top;
    merged.pitch = (merged.width + 7) / 8;
    merged.advance = glyph.advance;
    merged.bits.assign(static_cast<size_t>(merged.pitch) * merged.height, 0);
    // Row by row and byte by byte: huge glyphs (extreme scale factors) make
    // bars tens of thousands of pixels long.
    const int shift = glyph.left - merged.left;
    for (int row = 0; row < glyph.height; ++row)
        OrBitsAt(&merged.bits[static_cast<size_t>(glyph.top - merged.top + row) * merged.pitch], shift,
                 &glyph.bits[static_cast<size_t>(row) * glyph.pitch], glyph.width);
    for (const PixelRect& bar : bars) {
        if (bar.Empty()) continue;
        for (int y = bar.top; y < bar.bottom; ++y)
            SetBitRange(&merged.bits[static_cast<size_t>(y - merged.top) * merged.pitch], bar.left - merged.left,
                        bar.right - merged.left);
    }
    glyph = std::move(merged);
}

}  // namespace

// The design advance at the face's scale, rounded to whole pixels: Windows
// reports widths that hinting does not move. FreeType's 26.6 scaling is
// rounded first, as the reference rasteriser does, which moves a few
// widths just below a half up by one pixel.
int RealisedFont::DesignAdvancePixels(unsigned glyphIndex) const {
    FT_Fixed designAdvance = 0;
    if (FT_Get_Advance(face_, glyphIndex, FT_LOAD_NO_SCALE, &designAdvance) != 0) return 0;
    FT_Pos advance26 = FT_MulFix(designAdvance, face_->size->metrics.x_scale);
    return static_cast<int>((advance26 + 32) >> 6);
}

GlyphPose RealisedFont::PoseOf(const TextChar& c) const {
    if (!downward_) return GlyphPose::Horizontal;
    return vertical_ && c.kind == CharWidthKind::DoubleByte ? GlyphPose::UprightInColumn
                                                            : GlyphPose::RotatedClockwise;
}

unsigned RealisedFont::GlyphIndex(const TextChar& c, GlyphPose pose) {
    if (c.codepoint == 0) return 0;
    unsigned index = FT_Get_Char_Index(face_, c.codepoint);
    if (pose != GlyphPose::UprightInColumn || index == 0) return index;
    // Vertical forms (brackets, punctuation, long vowel marks) through the
    // face's vert/vrt2 substitutions; HarfBuzz applies them for a
    // top-to-bottom run.
    auto it = verticalForms_.find(c.codepoint);
    if (it != verticalForms_.end()) return it->second;
    unsigned vertical = index;
    if (hb_font_t* shaper = Shaper()) {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, &c.codepoint, 1, 0, 1);
        hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaper, buffer, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        if (count == 1 && info[0].codepoint != 0) vertical = info[0].codepoint;
        hb_buffer_destroy(buffer);
    }
    verticalForms_.emplace(c.codepoint, vertical);
    return vertical;
}

// In a fixed-pitch face the reference sets a glyph two average widths wide
// (a full-width character) at exactly two rounded average widths, stretched
// as the average is: IPA Gothic's full-width characters at 7 pixels are 8
// wide, two half-width ones of 4, not 7. None for other glyphs and faces.
std::optional<int> RealisedFont::FullWidthAdvance(int naturalPixels) const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (!os2 || (metrics_.tmPitchAndFamily & TMPF_FIXED_PITCH)) return std::nullopt;   // variable pitch
    const FT_Fixed emScale = FT_MulDiv(ppemY_, kOne, face_->units_per_EM);
    const FT_Long average = os2->xAvgCharWidth;
    if (FT_MulFix(average, emScale) <= 0 || naturalPixels != FT_MulFix(average * 2, emScale))
        return std::nullopt;
    return static_cast<int>(FT_MulFix(FT_MulFix(average, stretch_), emScale) * 2);
}

int RealisedFont::Advance(const TextChar& c) {
    unsigned index = GlyphIndex(c, GlyphPose::Horizontal);
    auto it = advances_.find(index);
    if (it != advances_.end()) return it->second;
    const int natural = DesignAdvancePixels(index);
    int advance = FullWidthAdvance(natural).value_or(Stretched(natural));
    if (synthesis_ & static_cast<unsigned>(Synthesis::Bold)) advance += kEmboldenAdvance;
    advances_.emplace(index, advance);
    return advance;
}

const GlyphBitmap& RealisedFont::Glyph(const TextChar& c) {
    uint64_t key = uint64_t{c.codepoint} << 1 | (c.kind == CharWidthKind::DoubleByte ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphPose pose = PoseOf(c);
    GlyphBitmap glyph = Rasterise(GlyphIndex(c, pose), pose);
    glyph.advance = Advance(c);
    AddUnderline(glyph, pose);
    if (glyphBytes_ + glyph.bits.size() > kGlyphCacheBudget) {
        glyphs_.clear();
        glyphBytes_ = 0;
    }
    glyphBytes_ += glyph.bits.size();
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

bool RealisedFont::LoadOutline(unsigned glyphIndex, GlyphPose pose) {
    // Upright glyphs of a column are placed by their vertical metrics.
    const FT_Int32 flags =
        pose == GlyphPose::UprightInColumn && FT_HAS_VERTICAL(face_) ? kLoadFlags | FT_LOAD_VERTICAL_LAYOUT
                                                                      : kLoadFlags;
    if (FT_Load_Glyph(face_, glyphIndex, flags) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    if (synthesis_ & static_cast<unsigned>(Synthesis::Bold)) {
        FT_Pos strength = FT_MulFix(face_->units_per_EM, face_->size->metrics.y_scale) /
                          kEmboldenDivisor;
        // The left and bottom edges stay put; the glyph grows to the right
        // and upwards, as the reference's synthesised bold does.
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    return true;
}

// The stretch of an average-width request, then the lean of synthesised
// italic, then the pose's quarter turn, as one matrix: the outline is
// transformed once, so its points are rounded once, as the reference does.
FT_Matrix RealisedFont::OutlineMatrix(GlyphPose pose) const {
    FT_Matrix matrix{stretch_, 0, 0, kOne};
    if (synthesis_ & static_cast<unsigned>(Synthesis::Italic)) {
        FT_Matrix shear{kOne, kItalicShear, 0, kOne};
        FT_Matrix_Multiply(&shear, &matrix);
    }
    if (pose == GlyphPose::RotatedClockwise) {
        FT_Matrix turn{0, kOne, -kOne, 0};   // (x, y) -> (y, -x): clockwise on screen
        FT_Matrix_Multiply(&turn, &matrix);
    }
    return matrix;
}

// The pen's row, below the cell's top, for an upright glyph of a column.
// The reference hangs such a glyph from its vertical metrics: its baseline
// lies the glyph's top (cut to the ascent) plus its top side bearing below
// the cell's top, rounded down, so that its top lies about its top side
// bearing below the cell's top; with synthesised italic that hang is
// leant as a point of the typographic descent is, and with synthesised bold
// the bearing centres the whole emboldened glyph in its vertical advance, as
// the reference recomputes it.
int RealisedFont::UprightPenRow(const FT_Glyph_Metrics& loaded) const {
    const FT_Pos ascent26 = FT_Pos{metrics_.tmAscent} * 64;
    FT_Pos top = std::min(loaded.horiBearingY, ascent26);
    FT_Pos topBearing = loaded.vertBearingY;
    if (synthesis_ & static_cast<unsigned>(Synthesis::Bold)) {
        FT_BBox control;
        FT_Outline_Get_CBox(&face_->glyph->outline, &control);
        top = std::min(control.yMax, ascent26);
        topBearing = (loaded.vertAdvance - (control.yMax - control.yMin)) / 2;
    }
    FT_Pos hang = top + topBearing;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if ((synthesis_ & static_cast<unsigned>(Synthesis::Italic)) && os2) {
        const FT_Fixed emScale = FT_MulDiv(ppemY_, kOne, face_->units_per_EM);
        const FT_Pos descent26 = FT_MulFix(os2->sTypoDescender, emScale) * 64;
        hang += FT_MulFix(descent26, kItalicShear);
    }
    return static_cast<int>(hang >> 6);
}

bool RealisedFont::PlaceOutline(unsigned glyphIndex, GlyphPose pose, int* outPenX, int* outPenY,
                                WholePixelBox* outBox) {
    if (!LoadOutline(glyphIndex, pose)) return false;
    FT_GlyphSlot slot = face_->glyph;
    int ascent = metrics_.tmAscent;
    // The image box is found before the outline is stretched, leant or
    // turned: the hinted glyph's whole-pixel box cut to the cell's rows,
    // then transformed.
    const FT_Glyph_Metrics loadedMetrics = slot->metrics;
    WholePixelBox box = WholePixelBoxOf(slot->outline);
    if (pose == GlyphPose::UprightInColumn && FT_HAS_VERTICAL(face_) &&
        !(synthesis_ & static_cast<unsigned>(Synthesis::Bold)))
        box = MetricsBoxOf(loadedMetrics);
    box = CutToCell(box, ascent, metrics_.tmDescent);
    const FT_Matrix matrix = OutlineMatrix(pose);
    if (matrix.xx != kOne || matrix.xy != 0 || matrix.yx != 0 || matrix.yy != kOne) {
        FT_Outline_Transform(&slot->outline, &matrix);
        box = TransformedBox(box, matrix);
    }
    // Where the pen starts relative to the cell's top-left: on the baseline
    // for horizontal text; a quarter turn clockwise moves the baseline to
    // the left of the origin; upright glyphs of a column end at the origin.
    int penX = 0;
    int penY = ascent;
    if (pose == GlyphPose::RotatedClockwise) {
        penX = -ascent;
        penY = 0;
    } else if (pose == GlyphPose::UprightInColumn) {
        penX = -Stretched(DesignAdvancePixels(glyphIndex));
        if (FT_HAS_VERTICAL(face_)) penY = UprightPenRow(loadedMetrics);
    }
    *outPenX = penX;
    *outPenY = penY;
    *outBox = box;
    return true;
}

GlyphBitmap RealisedFont::Rasterise(unsigned glyphIndex, GlyphPose pose) {
    GlyphBitmap glyph;
    int penX = 0, penY = 0;
    WholePixelBox box{};
    if (!PlaceOutline(glyphIndex, pose, &penX, &penY, &box)) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    const int width = static_cast<int>(box.right - box.left);
    const int height = static_cast<int>(box.top - box.bottom);
    if (width <= 0 || height <= 0) return glyph;
    glyph.left = penX + static_cast<int>(box.left);
    glyph.top = penY - static_cast<int>(box.top);
    glyph.width = width;
    glyph.height = height;
    glyph.pitch = (width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(glyph.pitch) * height, 0);
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.width = static_cast<unsigned>(width);
    target.rows = static_cast<unsigned>(height);
    target.pitch = glyph.pitch;
    target.pixel_mode = FT_PIXEL_MODE_MONO;
    target.num_grays = 2;
    target.buffer = glyph.bits.data();
    FT_Outline_Translate(&slot->outline, -box.left * 64, -box.bottom * 64);
    if (FT_Outline_Get_Bitmap(slot->library, &slot->outline, &target) != 0) return GlyphBitmap{};
    return glyph;
}

void RealisedFont::AddUnderline(GlyphBitmap& glyph, GlyphPose pose, const GlyphWindow* window) const {
    if (!underline_ && !strikeOut_) return;
    FT_F26Dot6 ppem26 = static_cast<FT_F26Dot6>(ppemY_) * 64;
    FT_Long upem = face_->units_per_EM;
    auto pixels = [ppem26, upem](FT_Long units) { return ScaleUnits(units, ppem26, upem); };
    // A bar's top is its position above the baseline (the post table's
    // underline position, the OS/2 strike-out position: the top of the
    // stroke) less half its thickness, as Windows centres the stroke there.
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    int baseline = metrics_.tmAscent;
    std::vector<PixelRect> bars;
    auto addBar = [&](FT_Long position, FT_Long size) {
        int thickness = std::max(1, pixels(size));
        int top = baseline - pixels(position) - thickness / 2;
        PixelRect bar = TurnBar({0, top, glyph.advance, top + thickness}, pose);
        if (window != nullptr)
            bar = {std::max(bar.left, window->left), std::max(bar.top, window->top),
                   std::min(bar.right, window->right), std::min(bar.bottom, window->bottom)};
        bars.push_back(bar);
    };
    if (underline_) {
        FT_Long size = post ? post->underlineThickness : face_->underline_thickness;
        FT_Long position = post ? post->underlinePosition : face_->underline_position + size / 2;
        addBar(position, size);
    }
    if (strikeOut_) {
        FT_Long position = os2 ? os2->yStrikeoutPosition : face_->units_per_EM / 4;
        FT_Long size = os2 ? os2->yStrikeoutSize : face_->underline_thickness;
        addBar(position, size);
    }
    MergeBars(glyph, bars);
}

}  // namespace vt::font
