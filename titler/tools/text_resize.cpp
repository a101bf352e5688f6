// The Ctrl resize of a text box: its scratch previews and the text's own
// proportion.
#include "tools/text_resize.h"

#include <cstring>
#include <new>

#include "document/fixed_point.h"
#include "document/title_format.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "text/editing/text_editing.h"
#include "text/font_realisation.h"
#include "window/title_window.h"

namespace title {

namespace {

// Previews a text being stretched by redrawing scratch copies of its record, leaving the caller's
// record untouched. The constructor copies the record, draws the first preview and measures the
// font; each Follow rescales current_ to the new box, draws it and removes the one before by
// drawing earlier_ again; Erase removes the last. The copies differ only in bounds and scale
// factors, and shown_ tells whether a preview is on screen.
constexpr int kWCharacter = 0x57;

// With a factor of 1.0, an old extent of 100 and a new one of 150, the result is 1.5. Extents must
// fit 16 bits, and a zero old extent keeps the factor, which avoids a division by zero.
Fixed ScaledBy(Fixed factor, int newExtent, int oldExtent) {
    if (oldExtent == 0) return factor;
    return FixMul(factor, FixDiv(IntToFixed(static_cast<int16_t>(newExtent)), IntToFixed(static_cast<int16_t>(oldExtent))));
}

}  // namespace

void ScaleTextFactors(uint8_t* object, const RECT& oldBounds, RECT newBounds) {
    // A zero extent would make the factor 0, and no later multiplication could bring it back.
    if (newBounds.right == newBounds.left) newBounds.right = static_cast<int16_t>(newBounds.left + 1);
    if (newBounds.bottom == newBounds.top) newBounds.bottom = static_cast<int16_t>(newBounds.top + 1);
    WriteLong(object + kTextHorizontalScale, ScaledBy(ReadLong(object + kTextHorizontalScale),
                                                      newBounds.right - newBounds.left, oldBounds.right - oldBounds.left));
    WriteLong(object + kTextVerticalScale, ScaledBy(ReadLong(object + kTextVerticalScale),
                                                    newBounds.bottom - newBounds.top, oldBounds.bottom - oldBounds.top));
}

TextResize::TextResize(HWND window, HDC dc, const uint8_t* text) : window_(window), dc_(dc) {
    if (text == nullptr || ReadLong(text + kObjLength) < kTextFixedSize) return;
    const int32_t length = ReadLong(text + kObjLength);
    try {
        current_.assign(text, text + length);
        earlier_ = current_;
    } catch (const std::bad_alloc&) {
        // Empty copies make active() false, so Follow and Erase do nothing after a failure.
        current_.clear();
        earlier_.clear();
        failed_ = true;
        return;
    }
    Draw(current_);
    shown_ = true;
    // The proportion is measured at the document's own size.
    const int32_t h = ReadLong(earlier_.data() + kTextHorizontalScale);
    const int32_t v = ReadLong(earlier_.data() + kTextVerticalScale);
    // The copy not on screen is borrowed for measuring; its own factors are put back below.
    WriteLong(earlier_.data() + kTextHorizontalScale, kFixedOne);
    WriteLong(earlier_.data() + kTextVerticalScale, kFixedOne);
    const HFONT font = text::CreateObjectFont(earlier_.data(), dc, 1, 1, 1, 1);
    if (font != 0) {
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        int16_t advance = 0;
        GetCharWidth(dc, kWCharacter, kWCharacter, &advance);
        // A font must be out of the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        // Only positive measurements replace the starting value of 1, so the proportion never
        // divides by zero; if the font cannot be made, it stays square.
        if (metrics.tmHeight > 0) fontHeight_ = metrics.tmHeight;
        if (advance > 0) wAdvance_ = advance;
    }
    WriteLong(earlier_.data() + kTextHorizontalScale, h);
    WriteLong(earlier_.data() + kTextVerticalScale, v);
}

// With a font height of 20 and a W advance of 15, a height of 40 gives a width of 30.
int TextResize::WidthForHeight(int height) const {
    return static_cast<int>(static_cast<double>(height) * wAdvance_ / fontHeight_);
}

int TextResize::HeightForWidth(int width) const {
    return static_cast<int>(static_cast<double>(width) * fontHeight_ / wAdvance_);
}

void TextResize::Draw(const std::vector<uint8_t>& copy) {
    TitleWindowRecord* record = TitleRecordOf(window_);
    if (record == nullptr) return;
    text::DrawTextDragImage(window_, dc_, copy.data(), 0, 0, *record);
}

void TextResize::Follow(const RECT& rect, bool shift) {
    if (!active()) return;
    // The earlier copy becomes what is shown now; the current one the new preview.
    std::memcpy(earlier_.data() + kObjBounds, current_.data() + kObjBounds, 8);
    // The 8 bytes must take in both factors, so the vertical one has to follow the horizontal one
    // directly in the record.
    std::memcpy(earlier_.data() + kTextHorizontalScale, current_.data() + kTextHorizontalScale, 8);
    RECT bounds = rect;
    WindowToTitleRect(window_, &bounds);
    const RECT previous = ReadRect(current_.data() + kObjBounds);
    ScaleTextFactors(current_.data(), previous, bounds);
    WriteRect(current_.data() + kObjBounds, bounds);
    // Factors worked out from a box in whole units can differ slightly, so under Shift the
    // vertical one is used for both.
    if (shift) WriteLong(current_.data() + kTextHorizontalScale, ReadLong(current_.data() + kTextVerticalScale));
    Draw(current_);
    if (shown_) Draw(earlier_);
    shown_ = true;
}

void TextResize::Erase() {
    // Without the shown_ test a second call would draw the preview back.
    if (!active() || !shown_) return;
    Draw(current_);
    shown_ = false;
}

}  // namespace title
