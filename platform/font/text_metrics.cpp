// The measuring calls on the font selected into a DC: GetTextMetrics,
// GetCharWidth, GetTextExtent, GetTextFace and GetPairKerning.
#include <algorithm>
#include <cstring>

#include "font/font_object.h"
#include "gdi/no_memory_guard.h"

using vt::font::RealisedFont;
using vt::font::SelectedFont;
using vt::font::TextChar;

namespace {

// A character code as GetCharWidth and the kerning call take it: a byte, or
// in a Shift-JIS font a double-byte code.
TextChar CharOfCode(const RealisedFont& font, unsigned code, unsigned (*leadOf)(unsigned),
                    unsigned (*trailOf)(unsigned)) {
    BYTE charset = font.Charset();
    if (code > 0xFF && charset == vt::font::kCharsetShiftJis)
        return {vt::font::ShiftJisToUnicode(static_cast<BYTE>(leadOf(code)),
                                            static_cast<BYTE>(trailOf(code))),
                vt::font::CharWidthKind::DoubleByte};
    BYTE byte = static_cast<BYTE>(code);
    if (charset == vt::font::kCharsetShiftJis && vt::font::IsShiftJisLeadByte(byte))
        return {0, vt::font::CharWidthKind::SingleByte};   // half a character: the default glyph
    return {vt::font::SingleByteToUnicode(charset, byte), vt::font::CharWidthKind::SingleByte};
}

// GetCharWidth names double-byte codes lead byte high; the kerning call
// takes the code field as stored, lead byte low.
unsigned HighByte(unsigned code) { return (code >> 8) & 0xFF; }
unsigned LowByte(unsigned code) { return code & 0xFF; }

}  // namespace

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* out) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        RealisedFont* font = SelectedFont(dc);
        if (!font || !out) return FALSE;
        *out = font->Metrics();
        return TRUE;
    });
}

BOOL GetCharWidth(HDC dc, UINT first, UINT last, int16_t* widths) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        RealisedFont* font = SelectedFont(dc);
        if (!font || !widths || last < first) return FALSE;
        for (unsigned code = first; code <= last; ++code)
            widths[code - first] =
                static_cast<int16_t>(font->Advance(CharOfCode(*font, code, HighByte, LowByte)));
        return TRUE;
    });
}

DWORD GetTextExtent(HDC dc, const char* text, int count) {
    return gdi::AnswerOrOnNoMemory<DWORD>(DWORD{0}, [&]() -> DWORD {
        RealisedFont* font = SelectedFont(dc);
        if (!font || !text || count < 0) return 0;
        int width = 0;
        for (const TextChar& c : vt::font::DecodeText(font->Charset(), text, static_cast<size_t>(count)))
            width += font->Advance(c);
        return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(font->Metrics().tmHeight));
    });
}

int GetTextFace(HDC dc, int size, char* out) {
    RealisedFont* font = SelectedFont(dc);
    if (!font) return 0;
    const std::string& name = font->FaceName();
    if (!out) return static_cast<int>(name.size()) + 1;
    if (size <= 0) return 0;
    size_t copied = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, name.data(), copied);
    out[copied] = '\0';
    return static_cast<int>(copied);
}

int GetPairKerning(HDC dc, UINT first, UINT second) {
    RealisedFont* font = SelectedFont(dc);
    if (!font) return 0;
    TextChar a = CharOfCode(*font, first, LowByte, HighByte);
    TextChar b = CharOfCode(*font, second, LowByte, HighByte);
    return font->PairKerning(a.codepoint, b.codepoint);
}
