// The monochrome test canvas, drawn and read through the public GDI calls.
#include "mono_canvas_support.h"

#include <sstream>

namespace vt::font::testing {

// Draws text into a one-bit bitmap selected into a memory DC, then copies the bits out and reduces
// them to a box, a count and a hash. The constructor leaves the canvas white with black
// transparent text; tests then call UseFont, draw through Dc() and read Ink(). Ink accumulates
// until Clear.
std::string InkMeasure::Describe() const {
    if (blank) return "blank";
    std::ostringstream out;
    out << "(" << left << ", " << top << ")-(" << right << ", " << bottom << ") " << count << " px";
    return out.str();
}

MonoCanvas::MonoCanvas(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(width, height, 1, 1, nullptr);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkColor(dc_, RGB(255, 255, 255));
    Clear();
}

MonoCanvas::~MonoCanvas() {
    // The DC's original objects go back first, since a selected font or bitmap must not be
    // deleted.
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (font_) DeleteObject(font_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

bool MonoCanvas::UseFont(const LOGFONT& logFont) {
    HFONT font = CreateFontIndirect(&logFont);
    if (!font) return false;
    HGDIOBJ previous = SelectObject(dc_, font);
    // Only the first call saves the DC's own font; later ones would get font_, which is deleted
    // next.
    if (!oldFont_) oldFont_ = previous;
    if (font_) DeleteObject(font_);
    font_ = font;
    return true;
}

void MonoCanvas::Clear() { PatBlt(dc_, 0, 0, width_, height_, WHITENESS); }

std::vector<uint8_t> MonoCanvas::Bits() const {
    BITMAP info{};
    GetObject(bitmap_, sizeof info, &info);
    // Rows are padded to whole words: 200 pixels take 26 bytes, not 25.
    std::vector<uint8_t> bits(static_cast<size_t>(info.bmWidthBytes) * height_);
    GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

bool MonoCanvas::Black(int x, int y) const { return GetPixel(dc_, x, y) == RGB(0, 0, 0); }

InkMeasure MonoCanvas::Ink() const {
    BITMAP info{};
    GetObject(bitmap_, sizeof info, &info);
    std::vector<uint8_t> bits = Bits();
    InkMeasure ink;
    // Starting at the far edges lets the first black pixel set the minimum.
    ink.left = width_;
    ink.top = height_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The leftmost pixel is the high bit and a clear bit is black: x = 10 tests 0x20 of
            // byte 1.
            bool black = !(bits[static_cast<size_t>(y) * info.bmWidthBytes + x / 8] & (0x80 >> (x % 8)));
            if (!black) continue;
            ink.blank = false;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    if (ink.blank) return InkMeasure{};
    // The same hash as tools/fontref prints, so equal hashes mean the same
    // pixels as the reference's.
    uint32_t hash = 2166136261u;
    // A second pass, because hashing only the finished box makes the result independent of where
    // the glyph was drawn.
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) {
            bool black = !(bits[static_cast<size_t>(y) * info.bmWidthBytes + x / 8] & (0x80 >> (x % 8)));
            hash = (hash ^ (black ? 1u : 0u)) * 16777619u;
        }
    ink.hash = hash;
    return ink;
}

}  // namespace vt::font::testing
