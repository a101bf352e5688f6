// BuildCharWidthTable: advance widths of codes 0..255 of the selected font.
#include "text/char_width_table.h"

#include "platform/font.h"

namespace text {

namespace {
// U+3000 as GetCharWidth names a double-byte code: lead byte high.
constexpr UINT kIdeographicSpace = 0x8140;
}  // namespace

Handle BuildCharWidthTable(HDC dc) {
    const Handle block = NewClearBlock(sizeof(CharWidthTable));
    if (block == nullptr)
        return nullptr;
    auto* table = reinterpret_cast<CharWidthTable*>(*block);
    GetCharWidth(dc, 0, kWidthTableEntries - 1, table->widths);
    table->widthScale = kUnitWidthScale;
    table->reserved = kUnitWidthScale;
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // Every double-byte character of a Shift-JIS font advances by the
    // font's full width: the advance of its full-width glyphs, which the
    // ideographic space has. The widest glyph's bounding box is wider still
    // (IPAGothic's spans half an em more), so it is used only when the font
    // gives the space no advance.
    if (metrics.tmCharSet == SHIFTJIS_CHARSET) {
        int16_t fullWidth = 0;
        GetCharWidth(dc, kIdeographicSpace, kIdeographicSpace, &fullWidth);
        table->widths[kFullWidthEntry] = fullWidth > 0 ? fullWidth : metrics.tmMaxCharWidth;
    }
    return block;
}

} // namespace text
