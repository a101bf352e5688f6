// Private to titler/tools: the Ctrl resize of a text object by a corner
// handle. Two scratch copies of the text serve as the preview shown and the
// preview shown before, each drawn in exclusive-or through the text
// editor's drag image; the font's height and the advance of "W" give the
// text's own proportion for Shift.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace title {

// Multiplies a text record's scale factors by the new / old width and
// height of its box (a zero new extent counts as 1).
void ScaleTextFactors(uint8_t* object, const RECT& oldBounds, RECT newBounds);

class TextResize {
public:
    // Inactive for a null text; `dc` is the feedback DC, kept for the life
    // of the resize.
    TextResize(HWND window, HDC dc, const uint8_t* text);
    bool active() const { return !current_.empty(); }
    // The scratch copies could not be made: the resize must change nothing.
    bool failed() const { return failed_; }
    // The other side of the text's proportion, truncated toward zero.
    int WidthForHeight(int height) const;
    int HeightForWidth(int width) const;
    // The preview follows the rectangle (window coordinates).
    void Follow(const RECT& rect, bool shift);
    // Removes the preview shown.
    void Erase();

private:
    void Draw(const std::vector<uint8_t>& copy);

    HWND window_;
    HDC dc_;
    std::vector<uint8_t> current_;
    std::vector<uint8_t> earlier_;
    int fontHeight_ = 1;
    int wAdvance_ = 1;
    bool shown_ = false;
    bool failed_ = false;
};

}  // namespace title
