// DrawTextMask and DrawChar.
#include "render/text_mask.h"

#include "document/title_format.h"
#include "host/frames.h"
#include "platform/gdi.h"
#include "text/char_classes.h"
#include "text/char_width_table.h"
#include "text/font_realisation.h"
#include "text/text_placement.h"

#include <algorithm>
#include <cstring>

namespace text_render {
namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr char kSubstituteChar = '?';

// `metrics` must describe the font selected into `dc`, as its character set decides which bytes
// are sent. A line break yields no bytes and draws nothing.
void DrawCharWithMetrics(HDC dc, uint16_t code, const TEXTMETRIC& metrics, int16_t x, int16_t y) {
    char bytes[2];
    const int count = CharBytesToDraw(code, metrics.tmCharSet, bytes);
    if (count == 0)
        return;
    // The rectangle is not used without options; it is the cell as drawn.
    const RECT cell{x, y, static_cast<int16_t>(x + metrics.tmAveCharWidth),
                    static_cast<int16_t>(y + metrics.tmHeight)};
    ExtTextOut(dc, x, y, 0, &cell, bytes, static_cast<UINT>(count), nullptr);
}

// Draws each placed character, its title-space origin mapped into the mask.
class MaskGlyphSink : public text::CharPlacementSink {
  public:
    // Keeps the reference and the pointers, not copies, so the metrics and both rectangles must
    // outlive the sink.
    MaskGlyphSink(HDC dc, const TEXTMETRIC& metrics, const RECT* source, const RECT* dest)
        : dc_(dc), metrics_(metrics), source_(source), dest_(dest) {}

    void Place(text::TextChar c, POINT origin) override {
        // A null source means the origins are already in mask space. `origin` is a by-value copy,
        // so mapping it does not disturb the caller's position.
        if (source_ != nullptr)
            MapPoint(&origin, source_, dest_);
        DrawCharWithMetrics(dc_, c.code, metrics_, origin.x, origin.y);
    }

  private:
    HDC dc_;
    const TEXTMETRIC& metrics_;
    const RECT* source_;
    const RECT* dest_;
};

// Inverts every byte, eight at a time.
void InvertBytes(uint8_t* bytes, int32_t count) {
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // Going through memcpy lets the buffer start at any address. For 19 bytes this loop takes
        // two words and the one below the last three bytes.
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof(word));
        word = ~word;
        std::memcpy(bytes + i, &word, sizeof(word));
    }
    for (; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(~bytes[i]);
}

// Covered pixels are black in the bitmap and must be 1 in the buffer. The
// buffer gets the bitmap's rows inverted, as inverting the mask, reading it
// and inverting it back would leave them, without the two passes over the
// whole bitmap; only the rows a composite can read are copied.
void RefreshBits(const TextMaskRequest& request) {
    const RECT& mask = *request.maskRect;
    int32_t rows = mask.bottom - mask.top;
    // Zero or less means no limit, and the whole mask height is read.
    if (request.refreshRows > 0)
        rows = std::min(rows, request.refreshRows);
    // Also held to the size of the block behind `bits`, so the copy cannot run past its end.
    // GetBitmapBits pads rows to 16 bits, so rowBytes must count them the same way for the limit
    // to fall on a row's end.
    const int32_t size = std::min(request.rowBytes * rows, GetBlockSize(request.bits));
    if (size <= 0)
        return;
    uint8_t* bits = *request.bits;
    const LONG copied = GetBitmapBits(request.maskBitmap, size, bits);
    // Inverts only what GetBitmapBits reports as copied; on failure that is 0 and the buffer keeps
    // its contents.
    InvertBytes(bits, copied);
}

// Mixes two sources: justification and bounds come from the request, the other text settings from
// the stored record. `widths` is kept by address, so its block must stay locked while the input is
// in use.
text::PlacementInput PlacementFor(const TextMaskRequest& request, const TEXTMETRIC& metrics,
                                  const text::CharWidthTable& widths) {
    const uint8_t* record = request.object;
    text::PlacementInput input{};
    input.widths = &widths;
    input.metrics = metrics;
    input.leadingPercent = title::ReadShort(record + title::kTextLeading);
    input.orientation = title::ReadShort(record + title::kTextOrientation);
    input.justification = request.justification;
    input.charSet = record[title::kTextCharSet];
    input.bounds = *request.bounds;
    input.chars = text::RecordChars(record);
    return input;
}

} // namespace

// Returns how many bytes of `out` were set: 0 for a line break, 2 for a double-byte character in a
// Shift-JIS font, otherwise 1. The low byte of `code` is the lead byte, so 0xA082 is sent as 0x82,
// 0xA0.
int CharBytesToDraw(uint16_t code, BYTE fontCharSet, char out[2]) {
    if (code == text::kLineBreakCode)
        return 0;
    const bool shiftJis = fontCharSet == SHIFTJIS_CHARSET;
    if (text::IsDoubleByteChar(code)) {
        if (!shiftJis) {
            out[0] = kSubstituteChar;
            return 1;
        }
        out[0] = static_cast<char>(code & 0xFF); // lead byte, as stored
        out[1] = static_cast<char>(code >> 8);
        return 2;
    }
    const auto byte = static_cast<uint8_t>(code);
    // A lead byte without its second half is no character in Shift-JIS, so it is replaced; in
    // other character sets the same value stands for itself.
    out[0] = shiftJis && text::IsLeadByte(byte) ? kSubstituteChar : static_cast<char>(byte);
    return 1;
}

// Reads the metrics anew on each call, so the caller must have selected the font it wants into
// `dc`.
void DrawChar(HDC dc, const uint8_t* character, int16_t x, int16_t y) {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    DrawCharWithMetrics(dc, static_cast<uint16_t>(title::ReadShort(character)), metrics, x, y);
}

// A failed pass also comes back as 1 line; callers that must tell it apart use RunTextMask.
int16_t DrawTextMask(const TextMaskRequest& request) {
    return RunTextMask(request).lines;
}

// Lays the text out with the 1:1 font and draws it with the scaled one, so line breaks and
// positions do not depend on the mask's scale. The caller's font is selected again on every
// return.
TextMaskResult RunTextMask(const TextMaskRequest& request) {
    constexpr TextMaskResult kFailedPass{1, false};
    const HDC dc = request.maskDC;
    SetBkColor(dc, kWhite);
    SetTextColor(dc, kBlack);
    // Transparent, so that a character's cell does not paint white over a neighbour it overlaps.
    SetBkMode(dc, TRANSPARENT);

    // Measured at the document's scale, drawn at the mask's.
    const HFONT measureFont = text::CreateObjectFont(request.object, dc, 1, 1, 1, 1);
    if (measureFont == 0)
        return kFailedPass;
    const HGDIOBJ previousFont = SelectObject(dc, measureFont);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // Must run while the measuring font is selected, before drawFont takes its place.
    const Handle widths = text::BuildCharWidthTable(dc);
    const HFONT drawFont = widths == nullptr
                               ? 0
                               : text::CreateObjectFont(request.object, dc, request.xNum,
                                                        request.yNum, request.xDen, request.yDen);
    // Covers both failures, since drawFont is left at 0 when there is no width table.
    if (drawFont == 0) {
        if (widths != nullptr)
            DisposeBlock(widths);
        SelectObject(dc, previousFont);
        DeleteObject(measureFont);
        return kFailedPass;
    }
    SelectObject(dc, drawFont);
    // The sink needs the metrics of the font it draws with; `metrics` above stays with the layout.
    TEXTMETRIC drawMetrics{};
    GetTextMetrics(dc, &drawMetrics);

    // Done in either mode whenever a rectangle is given, and before placing, as it would otherwise
    // wipe out the glyphs.
    if (request.clearRect != nullptr) {
        FillRect(dc, request.clearRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The width table is a host block; lock it while the glyphs are drawn.
    LockBlock(widths);
    const text::PlacementInput input = PlacementFor(request, metrics, text::WidthTableOf(widths));
    MaskGlyphSink sink(dc, drawMetrics, request.source, request.dest);
    const text::PlacementMode placement = request.mode == TextMaskMode::kDraw
                                              ? text::PlacementMode::kPlace
                                              : text::PlacementMode::kCountOnly;
    const int16_t lines = text::PlaceTextChars(input, placement, &sink);
    UnlockBlock(widths);

    // Counting draws no glyphs, so the buffer is left as it was.
    if (request.mode == TextMaskMode::kDraw && request.bits != nullptr)
        RefreshBits(request);

    DisposeBlock(widths);
    // Takes drawFont out of the DC before it is deleted; measureFont left it when drawFont was
    // selected.
    SelectObject(dc, previousFont);
    DeleteObject(measureFont);
    DeleteObject(drawFont);
    return TextMaskResult{lines, true};
}

} // namespace text_render
