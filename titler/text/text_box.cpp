// Box sizes of stored text objects.
#include "text/text_box.h"

#include "platform/font.h"

#include <algorithm>

namespace text {

// Three lines at a pitch of 20 with no allowance are 60 thick. A vertical box keeps its right edge
// and moves the left one, while a horizontal box keeps its top and moves the bottom.
RECT FitStoredTextBox(const RECT& box, const StoredTextShape& shape, const LineMetrics& metrics,
                      const CharWidthTable& widths) {
    const int32_t thickness = shape.lines * metrics.pitch + metrics.negativeAllowance;
    // The full-width entry is set by BuildCharWidthTable only for a Shift-JIS font, so `widths`
    // must come from the font of this charset.
    const int16_t minimumLength = shape.charSet == SHIFTJIS_CHARSET
                                      ? widths.widths[kFullWidthEntry]
                                      : widths.widths[kWideLetterEntry];
    const int16_t minimumCell =
        std::max<int16_t>(static_cast<int16_t>(metrics.ascent + metrics.descent), shape.pointSize);
    RECT result = box;
    if (shape.orientation == kOrientVertical) {
        result.left = static_cast<int16_t>(box.right - thickness);
        if (box.bottom - box.top < minimumCell)
            result.bottom = static_cast<int16_t>(box.top + minimumCell);
    } else {
        result.bottom = static_cast<int16_t>(box.top + thickness);
        // The length is only ever raised to the minimum; a longer box keeps its right edge.
        if (box.right - box.left < minimumLength) {
            result.right = static_cast<int16_t>(box.left + minimumLength);
        }
    }
    return result;
}

} // namespace text
