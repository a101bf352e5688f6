// A logical font realised on an installed face: a FreeType face at the
// requested size with the Windows text metrics derived from its tables, the
// hinted advance widths, cached one-bit glyphs and pair kerning.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "font/char_mapping.h"
#include "font/face_lookup.h"
#include "font/pixel_box.h"
#include "platform/font.h"

struct hb_font_t;

namespace vt::font {

// The one escapement other than 0 that text here uses: a line running down
// the page (270 degrees counter-clockwise, in tenths).
constexpr int16_t kEscapementDownward = 2700;

// How a glyph stands in its cell. Vertical "@" fonts (escapement 2700) turn
// the line a quarter turn clockwise: single-byte characters lie on their
// side, double-byte characters stand upright in their vertical forms.
enum class GlyphPose { Horizontal, RotatedClockwise, UprightInColumn };

// A one-bit glyph image placed relative to the cell origin of the text-out
// call: its top-left pixel is at (x + left, y + top).
// A part of a character cell (pen at 0, 0; columns along x, rows down);
// right and bottom exclusive.
struct GlyphWindow {
    int left, top, right, bottom;
};

struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;                 // bytes per row
    std::vector<uint8_t> bits;     // 1 = ink, most significant bit leftmost
    int advance = 0;               // along the line, in pixels

    bool Ink(int col, int row) const {
        return (bits[static_cast<size_t>(row) * pitch + col / 8] >> (7 - col % 8)) & 1;
    }
};

// A strip of a glyph too large to keep whole: the glyph's pixels from
// `from` to `to` along the cut axis (columns for upright glyphs, rows for
// turned ones), all of them across; `extent` is that strip as a window.
struct GlyphStrip {
    GlyphBitmap glyph;
    int from = 0, to = 0;
    GlyphWindow extent{};
    bool covers(int wantedFrom, int wantedTo) const { return from <= wantedFrom && wantedTo <= to; }
};

enum class Synthesis : unsigned { None = 0, Bold = 1, Italic = 2 };

class RealisedFont {
public:
    // The font for the LOGFONT, or nothing when no face can be found or
    // loaded. Realised fonts are shared through a cache (RealiseCached).
    static std::shared_ptr<RealisedFont> Realise(const LOGFONT& logFont);
    ~RealisedFont();
    RealisedFont(const RealisedFont&) = delete;
    RealisedFont& operator=(const RealisedFont&) = delete;

    const TEXTMETRIC& Metrics() const { return metrics_; }
    const FaceFile& Face() const { return faceFile_; }
    const std::string& FaceName() const { return faceName_; }
    BYTE Charset() const { return metrics_.tmCharSet; }
    // Escapement 2700: the line runs down the page, glyphs turned with it.
    bool RunsDownward() const { return downward_; }
    // An "@" face: its double-byte characters stand upright in the column.
    bool IsVerticalFace() const { return vertical_; }
    int PixelsPerEm() const { return ppemY_; }

    // Advance in pixels of a character (hinted, as GetCharWidth reports it).
    int Advance(const TextChar& c);
    // The glyph of a character as text-out draws it in this font, cached;
    // the reference holds until the next call.
    const GlyphBitmap& Glyph(const TextChar& c);
    // The glyph as far as it can show inside `window`: a glyph whose image
    // or cell would exceed kLargestWholeGlyph pixels is rasterised only in a
    // strip across the window (kept for the windows that follow), so its
    // cost follows what is visible; every pixel it holds is the whole
    // glyph's. Any other glyph is Glyph(c). The reference holds until the
    // next call.
    const GlyphBitmap& GlyphWithin(const TextChar& c, const GlyphWindow& window);
    static constexpr int64_t kLargestWholeGlyph = int64_t{2048} * 2048;
    static constexpr int64_t kStripBudgetPixels = int64_t{64} << 20;
    // Pair kerning in device pixels for two Unicode characters, 0 if none:
    // from the 'kern' table when the face has one (what the Windows pair
    // kerning calls read), else from GPOS; or from the source named.
    enum class KerningSource { Preferred, KernTable, Gpos };
    int PairKerning(uint32_t first, uint32_t second,
                    KerningSource source = KerningSource::Preferred);

    // How many glyph images the cache holds (for the cache's own tests).
    size_t CachedGlyphCount() const { return glyphs_.size(); }

private:
    RealisedFont() = default;
    bool Load(const LOGFONT& logFont);
    void DeriveMetrics(const LOGFONT& logFont);
    unsigned GlyphIndex(const TextChar& c, GlyphPose pose);
    GlyphPose PoseOf(const TextChar& c) const;
    int DesignAdvancePixels(unsigned glyphIndex) const;
    // A width at the em stretched by an average-width request, rounded up.
    int Stretched(int pixels) const;
    std::optional<int> FullWidthAdvance(int naturalPixels) const;
    GlyphBitmap Rasterise(unsigned glyphIndex, GlyphPose pose);
    // Loads the outline with its synthesis and pose applied; the pen offset
    // from the cell's top-left to the outline's origin, and the pixel box
    // (relative to the origin, y up) its image is drawn into.
    bool PlaceOutline(unsigned glyphIndex, GlyphPose pose, int* penX, int* penY, WholePixelBox* box);
    FT_Matrix OutlineMatrix(GlyphPose pose) const;
    int UprightPenRow(const FT_Glyph_Metrics& loaded) const;
    GlyphStrip RasteriseStrip(unsigned glyphIndex, GlyphPose pose, const GlyphWindow& window);
    bool LoadOutline(unsigned glyphIndex, GlyphPose pose);
    // Underline and strike-out bars; with a window, only their part inside it.
    void AddUnderline(GlyphBitmap& glyph, GlyphPose pose, const GlyphWindow* window = nullptr) const;
    int KernTableAmount(uint32_t first, uint32_t second);
    int GposAmount(uint32_t first, uint32_t second);
    hb_font_t* Shaper();

    FT_Face face_ = nullptr;
    FaceFile faceFile_;
    std::string faceName_;
    TEXTMETRIC metrics_{};
    bool vertical_ = false;
    bool downward_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    unsigned synthesis_ = 0;
    int ppemY_ = 0;
    static constexpr FT_Fixed kUnstretched = 0x10000;
    FT_Fixed stretch_ = kUnstretched;   // horizontal scale of an lfWidth request, 16.16
    FT_F26Dot6 ppemX26_ = 0;            // horizontal pixels per em, 26.6
    hb_font_t* shaper_ = nullptr;
    std::unordered_map<unsigned, int> advances_;                  // by glyph index
    std::unordered_map<uint64_t, GlyphBitmap> glyphs_;            // by codepoint and kind
    size_t glyphBytes_ = 0;                                       // bits held in glyphs_
    std::unordered_map<uint64_t, std::deque<GlyphStrip>> strips_; // parts of huge glyphs, by key
    static constexpr size_t kStripsPerGlyph = 8;
    std::unordered_map<uint64_t, GlyphWindow> hugeImages_;        // where huge glyphs' images lie
    GlyphBitmap barsOnly_;                                        // a huge glyph whose image is out of view
    size_t stripBytes_ = 0;
    static constexpr size_t kStripBudget = size_t{128} << 20;     // bytes of strips one font keeps
    std::unordered_map<uint32_t, unsigned> verticalForms_;        // by codepoint
};

// The shared realisation of a LOGFONT: equal LOGFONTs give the same realised
// font while it is cached, so glyphs drawn once are not rasterised again.
std::shared_ptr<RealisedFont> RealiseCached(const LOGFONT& logFont);

// Drops every cached realisation that no font object holds.
void TrimRealisedFontCache();

}  // namespace vt::font
