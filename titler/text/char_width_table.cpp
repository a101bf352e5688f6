// BuildCharWidthTable: advance widths of codes 0..255 of the selected font.
#include "text/char_width_table.h"

#include "platform/font.h"

namespace text {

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
    // font's full width.
    if (metrics.tmCharSet == SHIFTJIS_CHARSET)
        table->widths[kFullWidthEntry] = metrics.tmMaxCharWidth;
    return block;
}

} // namespace text
