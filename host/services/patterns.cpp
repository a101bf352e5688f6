// The host's pattern list 1000 and brushes made from its patterns. Entry 3
// is the 50 % grey that frames edited text; entry 10, its opposite phase,
// is inverted along the safe-title guides.
#include <array>
#include <cstring>

#include "host/drawing.h"
#include "platform/gdi.h"

namespace {

using Rows = std::array<uint8_t, 8>;

// Entries 1 to kPatternCount.
constexpr std::array<Rows, kPatternCount> kPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},   // 1 paper
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},   // 2 ink
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},   // 3 50 % grey
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},   // 4 25 % grey
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},   // 5 75 % grey
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},   // 6 12.5 % dots
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},   // 7 horizontal lines
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},   // 8 vertical lines
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // 9 diagonal lines
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},   // 10 50 % grey, other phase
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // 11 the other diagonal
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},   // 12 grid
}};

}  // namespace

BOOL GetIndexedPattern(HostPattern* pattern, int16_t list, int16_t index) {
    if (pattern == nullptr) return FALSE;
    const bool known = list == kHostPatternList && index >= 1 && index <= kPatternCount;
    if (!known) {
        std::memset(pattern->rows, 0, sizeof pattern->rows);
        return FALSE;
    }
    std::memcpy(pattern->rows, kPatterns[static_cast<size_t>(index - 1)].data(), sizeof pattern->rows);
    return TRUE;
}

HBRUSH NewPatternBrush(const HostPattern* pattern) {
    if (pattern == nullptr) return 0;
    // A monochrome bitmap's set bits are white, so ink is a clear bit; rows
    // of a 1-bit bitmap are padded to 16 bits.
    uint8_t bits[16] = {};
    for (int row = 0; row < 8; ++row) bits[row * 2] = static_cast<uint8_t>(~pattern->rows[row]);
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, bits);
    if (bitmap == 0) return 0;
    const HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}
