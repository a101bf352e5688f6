// PairKerning through the platform's kerning query. The platform answers for
// one ordered pair in device pixels of the selected font, which is what the
// kerning-table escapes would give after a search of the pair table.
#include "text/pair_kerning.h"

#include "platform/font.h"

namespace text {

Fixed PairKerning(HDC dc, uint16_t first, uint16_t second) {
    const int amount = GetPairKerning(dc, first, second);
    return static_cast<Fixed>(static_cast<int16_t>(amount)) * kFixedOne;
}

} // namespace text
