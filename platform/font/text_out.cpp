// Text output: each character's cached one-bit glyph drawn through the DC's
// clip in the text colour, the cell's top-left at the pen position, the pen
// moving along the line (down the page for escapement 2700).
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "font/font_object.h"
#include "gdi/no_memory_guard.h"

using vt::font::GlyphBitmap;
using vt::font::RealisedFont;
using vt::font::TextChar;

namespace {

struct Pen {
    int x;
    int y;
};

// The part of a glyph inside a logical rectangle, as its own bitmap;
// ETO_CLIPPED clips to the rectangle on top of the DC's clip.
GlyphBitmap CropGlyph(const GlyphBitmap& glyph, int originX, int originY, const RECT& clip) {
    int left = std::max<int>(originX + glyph.left, clip.left);
    int top = std::max<int>(originY + glyph.top, clip.top);
    int right = std::min<int>(originX + glyph.left + glyph.width, clip.right);
    int bottom = std::min<int>(originY + glyph.top + glyph.height, clip.bottom);
    GlyphBitmap cropped;
    if (right <= left || bottom <= top) return cropped;
    cropped.left = left - originX;
    cropped.top = top - originY;
    cropped.width = right - left;
    cropped.height = bottom - top;
    cropped.pitch = (cropped.width + 7) / 8;
    cropped.bits.assign(static_cast<size_t>(cropped.pitch) * cropped.height, 0);
    for (int row = 0; row < cropped.height; ++row)
        for (int col = 0; col < cropped.width; ++col)
            if (glyph.Ink(cropped.left - glyph.left + col, cropped.top - glyph.top + row))
                cropped.bits[static_cast<size_t>(row) * cropped.pitch + col / 8] |=
                    static_cast<uint8_t>(0x80 >> (col % 8));
    return cropped;
}

void DrawGlyph(HDC dc, const GlyphBitmap& glyph, Pen pen, const RECT* clip) {
    if (clip) {
        GlyphBitmap cropped = CropGlyph(glyph, pen.x, pen.y, *clip);
        if (cropped.width > 0) DrawGlyph(dc, cropped, pen, nullptr);
        return;
    }
    if (glyph.width == 0 || glyph.height == 0) return;
    gdi::DrawMonoBits(dc, pen.x + glyph.left, pen.y + glyph.top, glyph.bits.data(), glyph.pitch,
                      glyph.width, glyph.height, gdi::GlyphBackground::Transparent);
}

// The row the glyphs of a line running down the page are drawn from, for a
// line starting at row y. The reference moves its reference point from the
// cell's top to the baseline along the escapement in floating point and
// truncates the result: the cosine of 270 degrees is not quite 0 there, so
// the glyphs rise one row where the ascent times it reaches half a unit in
// the last place of y (ascents above 9 at y = 20, above 155 at y = 300, never
// at y <= 0) and stay on y elsewhere.
int DownwardGlyphRow(int y, int ascent) {
    constexpr double kTenthsPerHalfTurn = 1800;
    const double cosine = std::cos(vt::font::kEscapementDownward * std::numbers::pi / kTenthsPerHalfTurn);
    return static_cast<int>(y + ascent * cosine);
}

// The character cell at the pen: advance × tmHeight along the line; a line
// running down the page has its cells to the left of the pen.
RECT CellAt(const RealisedFont& font, Pen pen, int advance) {
    int height = font.Metrics().tmHeight;
    if (font.RunsDownward())
        return {static_cast<int16_t>(pen.x - height), static_cast<int16_t>(pen.y),
                static_cast<int16_t>(pen.x), static_cast<int16_t>(pen.y + advance)};
    return {static_cast<int16_t>(pen.x), static_cast<int16_t>(pen.y),
            static_cast<int16_t>(pen.x + advance), static_cast<int16_t>(pen.y + height)};
}

// Where glyphs can show: the DC's clip box, within the ETO_CLIPPED rectangle.
RECT VisibleBox(HDC dc, const RECT* clip) {
    RECT box{};
    if (GetClipBox(dc, &box) == ERROR) box = {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    if (clip != nullptr && !IntersectRect(&box, &box, clip)) box = {0, 0, 0, 0};
    return box;
}

}  // namespace

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                UINT count, const int16_t* dx) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        gdi::DcState* state = gdi::GetDcState(dc);
        RealisedFont* font = vt::font::SelectedFont(dc);
        if (!state || !font) return FALSE;
        if ((options & ETO_OPAQUE) && rect) gdi::FillRectWithColor(dc, *rect, state->attributes.backgroundColor);
        const RECT* clip = (options & ETO_CLIPPED) && rect ? rect : nullptr;
        if (!text || count == 0) return TRUE;
        std::vector<TextChar> chars = vt::font::DecodeText(font->Charset(), text, count);
        bool opaqueCells = state->attributes.backgroundMode == OPAQUE;
        const RECT visible = VisibleBox(dc, clip);
        Pen pen{x, y};
        const int glyphRowShift = font->RunsDownward() ? DownwardGlyphRow(y, font->Metrics().tmAscent) - y : 0;
        size_t byteIndex = 0;
        for (const TextChar& c : chars) {
            const Pen glyphPen{pen.x, pen.y + glyphRowShift};
            const vt::font::GlyphWindow window{visible.left - glyphPen.x, visible.top - glyphPen.y,
                                               visible.right - glyphPen.x, visible.bottom - glyphPen.y};
            const GlyphBitmap& glyph = font->GlyphWithin(c, window);
            // dx holds one advance per byte; a double-byte character moves by
            // the sum of its two.
            size_t bytes = c.kind == vt::font::CharWidthKind::DoubleByte ? 2 : 1;
            int advance = glyph.advance;
            if (dx) {
                advance = 0;
                for (size_t b = byteIndex; b < byteIndex + bytes && b < count; ++b) advance += dx[b];
            }
            byteIndex += bytes;
            if (opaqueCells) {
                RECT cell = CellAt(*font, pen, advance);
                if (clip) IntersectRect(&cell, &cell, clip);
                gdi::FillRectWithColor(dc, cell, state->attributes.backgroundColor);
            }
            DrawGlyph(dc, glyph, glyphPen, clip);
            if (font->RunsDownward())
                pen.y += advance;
            else
                pen.x += advance;
        }
        return TRUE;
    });
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        if (count < 0) return FALSE;
        return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
    });
}
