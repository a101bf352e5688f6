// The rasteriser's layout of a stored text: breaks it into lines again and
// places each visible character, in title pixels, at the cell's top-left
// (horizontal) or centred on its column (vertical).
#pragma once

#include "platform/font.h"
#include "platform/types.h"
#include "text/char_width_table.h"
#include "text/text_chars.h"
#include "text/text_measure.h"

#include <cstdint>

namespace text {

struct PlacementInput {
    const CharWidthTable* widths;
    TEXTMETRIC metrics;     // of the font realised at the document's scale
    int16_t leadingPercent; // the record's leading (spacing)
    int16_t orientation;
    int16_t justification;
    uint8_t charSet;
    RECT bounds;
    TextChars chars;
};

enum class PlacementMode { kCountOnly, kPlace };

// Receives each drawn character and its origin in title pixels.
class CharPlacementSink {
  public:
    virtual void Place(TextChar c, POINT origin) = 0;

  protected:
    ~CharPlacementSink() = default;
};

// Lays the text out line by line and returns the number of lines; an empty
// text has none, and a final line break adds no empty line. In kPlace mode
// every visible character (a line's last break character is not) goes to
// the sink.
int16_t PlaceTextChars(const PlacementInput& input, PlacementMode mode, CharPlacementSink* sink);

} // namespace text
