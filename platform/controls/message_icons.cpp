// The icons of message boxes, drawn in 32 × 32 pixels: the exclamation mark
// on a yellow triangle, the stop sign, the question mark and the
// information mark, each in black outlines as the classic desktop shows them.
#include <cstdio>

#include "controls/controls_internal.h"
#include "controls/message_box_internal.h"

namespace controls {
namespace {

// Draws one icon per call at the DC's origin: DrawMessageIcon picks the case, WithPenAndBrush
// fills the outlined shape, and DrawGlyph then prints a single character over it. The shape must
// come first, since its fill would cover the character. A value outside the four cases draws
// nothing.
void DrawGlyph(HDC dc, const RECT& box, const char* glyph, COLORREF ink, int height) {
    LOGFONT font{};
    // A negative height asks GDI for the height of the characters themselves, without the internal
    // leading of the font's cell.
    font.lfHeight = static_cast<int16_t>(-height);
    font.lfWeight = FW_BOLD;
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", "Times New Roman");
    const HFONT made = CreateFontIndirect(&font);
    DrawLabel(dc, made ? made : FontOf(0), glyph, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ink);
    if (made) DeleteObject(made);
}

void WithPenAndBrush(HDC dc, COLORREF fill, void (*draw)(HDC)) {
    const int saved = SaveDC(dc);
    const HBRUSH brush = CreateSolidBrush(fill);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, brush);
    draw(dc);
    // Takes the brush out of the DC before it is deleted, as GDI objects must not be deleted while
    // selected.
    RestoreDC(dc, saved);
    DeleteObject(brush);
}

}  // namespace

void DrawMessageIcon(HDC dc, UINT icon) {
    RECT box;
    SetRect(&box, 0, 0, kMessageIconSize, kMessageIconSize);
    switch (icon) {
    case MB_ICONEXCLAMATION:
        WithPenAndBrush(dc, RGB(255, 255, 0), [](HDC d) {
            const POINT triangle[] = {{15, 1}, {30, 29}, {1, 29}};
            Polygon(d, triangle, 3);
        });
        // Centres the mark at y = 19 instead of 16, lower down where the triangle is wider.
        OffsetRect(&box, 0, 3);
        DrawGlyph(dc, box, "!", RGB(0, 0, 0), 22);
        return;
    case MB_ICONHAND:
        WithPenAndBrush(dc, RGB(255, 0, 0), [](HDC d) { Ellipse(d, 1, 1, 31, 31); });
        DrawGlyph(dc, box, "X", RGB(255, 255, 255), 20);
        return;
    case MB_ICONQUESTION:
        WithPenAndBrush(dc, RGB(255, 255, 255), [](HDC d) { Ellipse(d, 1, 1, 31, 31); });
        DrawGlyph(dc, box, "?", RGB(0, 0, 0), 22);
        return;
    case MB_ICONASTERISK:
        WithPenAndBrush(dc, RGB(255, 255, 255), [](HDC d) { Ellipse(d, 1, 1, 31, 31); });
        DrawGlyph(dc, box, "i", RGB(0, 0, 255), 22);
        return;
    default: return;
    }
}

}  // namespace controls
