// The edited text on screen: its patterned frame, its characters in black,
// the inverted selection, and the caret drawn in exclusive-or.
#include <algorithm>

#include "document/title_format.h"
#include "host/drawing.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "render/saved_dc.h"
#include "render/text_mask.h"
#include "text/editing/edit_layout.h"
#include "text/editing/text_editing.h"
#include "text/font_realisation.h"
#include "window/title_window.h"

namespace text {
namespace {

using title::SavedDC;

constexpr int16_t kFramePattern = 3;   // of the host's pattern list 1000
// Shared by DrawEditFrame and InvalidateEditBox, so that the invalidated area covers the frame as
// well as the box.
constexpr int16_t kFrameOutset = 2;

// A window DC for the guard's life, or the caller's when it gave one.
class WindowDC {
  public:
    // Only a DC fetched here is owned. GetDC may fail, so users must test get() for 0 before
    // drawing.
    WindowDC(HWND window, HDC given) : window_(window), dc_(given), owned_(given == 0) {
        if (owned_) dc_ = GetDC(window);
    }
    ~WindowDC() {
        if (owned_ && dc_ != 0) ReleaseDC(window_, dc_);
    }
    // A copy would release the same DC a second time.
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
    bool owned_;
};

// Clips to `rect` within the title area.
void ClipToAreaAnd(HWND window, HDC dc, const RECT& rect) {
    RECT area{};
    title::TitleArea(window, &area);
    // Both calls narrow the clip already in the DC and nothing here undoes it, so callers hold a
    // SavedDC around the call.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

RECT Widened(RECT r, int16_t by) {
    InflateRect(&r, by, by);
    return r;
}

// The band of line `line` across the lines: top and bottom (horizontal) or
// left and right (vertical), with the negative-leading allowance.
struct Band {
    int32_t from;
    int32_t to;
};

// Neighbouring bands share the allowance by halves, while the outer edges differ: the first line
// has none inward and the last takes it whole outward. With an allowance of 4 and three lines,
// inward and outward are 0 and 2, then 2 and 2, then 2 and 4; a single line has 0 and 4.
Band LineBand(HWND window, const TextEditRecord& edit, int32_t line) {
    const RECT box = EditBoxInWindow(window, edit);
    const int32_t allowance = NegativeAllowance(edit);
    const bool last = line == EditLineCount(edit) - 1;
    const int32_t outward = last ? allowance : allowance / 2;
    const int32_t inward = line == 0 ? 0 : allowance / 2;
    if (IsVertical(edit)) {
        const int32_t centre = box.right - edit.linePitch * line - edit.linePitch / 2;
        return Band{centre - edit.linePitch / 2 - outward, centre + edit.linePitch / 2 - inward};
    }
    const int32_t top = box.top + edit.linePitch * line;
    return Band{top + inward, top + edit.ascent + edit.descent + edit.extraLeading + outward};
}

// The rectangle of `band` between `from` and `to` along the line.
RECT BandRect(const TextEditRecord& edit, Band band, int32_t from, int32_t to) {
    if (IsVertical(edit))
        return RECT{static_cast<int16_t>(band.from), static_cast<int16_t>(from), static_cast<int16_t>(band.to),
                    static_cast<int16_t>(to)};
    return RECT{static_cast<int16_t>(from), static_cast<int16_t>(band.from), static_cast<int16_t>(to),
                static_cast<int16_t>(band.to)};
}

// The coordinate that grows along a line: y in vertical text, x in horizontal.
int16_t Along(const TextEditRecord& edit, POINT p) { return IsVertical(edit) ? p.y : p.x; }

void AddRect(HRGN region, const RECT& r) {
    // Empty parts are skipped, such as the last line's share when the range ends on the near edge.
    if (r.right <= r.left || r.bottom <= r.top) return;
    const HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(region, region, part, RGN_OR);
    DeleteObject(part);
}

}  // namespace

// Builds one region and inverts it once. Bands may overlap through their allowance, and inverting
// them one by one would flip the shared pixels back. A second call with the same range and layout
// restores the screen; the ends may come in either order.
void InvertTextRange(HWND window, HDC dc, const TextEditRecord& edit, int16_t a, int16_t b) {
    if (a == b) return;
    if (a > b) std::swap(a, b);
    const RECT box = EditBoxInWindow(window, edit);
    const bool vertical = IsVertical(edit);
    const int32_t nearEdge = vertical ? box.top : box.left;
    const int32_t farEdge = vertical ? box.bottom : box.right;
    const POINT pa = CaretPoint(window, edit, a);
    const POINT pb = CaretPoint(window, edit, b);
    const int32_t la = LineOfIndex(edit, a).line;
    const int32_t lb = LineOfIndex(edit, b).line;
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (la == lb) {
        AddRect(region, BandRect(edit, LineBand(window, edit, la), Along(edit, pa), Along(edit, pb)));
    } else {
        AddRect(region, BandRect(edit, LineBand(window, edit, la), Along(edit, pa), farEdge));
        for (int32_t line = la + 1; line < lb; ++line)
            AddRect(region, BandRect(edit, LineBand(window, edit, line), nearEdge, farEdge));
        AddRect(region, BandRect(edit, LineBand(window, edit, lb), nearEdge, Along(edit, pb)));
    }
    {
        SavedDC saved(dc);
        RECT area{};
        title::TitleArea(window, &area);
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        InvertRgn(dc, region);
    }
    DeleteObject(region);
}

void DrawEditFrame(HWND window, HDC given, const TextEditRecord& edit) {
    WindowDC dc(window, given);
    if (dc.get() == 0) return;
    const RECT box = EditBoxInWindow(window, edit);
    const RECT outer = Widened(box, kFrameOutset);
    // Declared after the WindowDC, so it is destroyed first, while the DC is still held.
    SavedDC saved(dc.get());
    ClipToAreaAnd(window, dc.get(), outer);
    HostPattern pattern{};
    // Without the pattern or its brush the outer ring is left out and the white one is still
    // drawn.
    if (GetIndexedPattern(&pattern, kHostPatternList, kFramePattern)) {
        const HBRUSH brush = NewPatternBrush(&pattern);
        if (brush != 0) {
            FrameRect(dc.get(), &outer, brush);
            DeleteObject(brush);
        }
    }
    // FrameRect draws a border one unit wide inside its rectangle, so this ring lies just outside
    // the box and the patterned one just outside this.
    const RECT inner = Widened(box, 1);
    FrameRect(dc.get(), &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Repaints the whole box from the record's line layout, so lineStarts must match the stored
// characters. When no font can be made it returns before erasing anything.
void DrawEditText(HWND window, HDC dc, TextEditRecord& edit) {
    const HFONT font = CreateFontOfEdit(dc, edit);
    if (font == 0) return;
    const RECT box = EditBoxInWindow(window, edit);
    {
        SavedDC saved(dc);
        RECT clip = box;
        ++clip.right;
        ClipToAreaAnd(window, dc, clip);
        EraseRect(dc, &box);
        // The inner block ends before DeleteObject below, so the font is no longer selected when
        // it is deleted.
        SelectedFont selected(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        const MeasureContext context = EditMeasure(edit);
        // Measures a character's width across a column, which vertical text needs for centring;
        // the other context gives the advance along the line.
        const MeasureContext across{context.widths, context.cellHeight, kOrientHorizontal};
        const TextChars chars = EditChars(edit);
        const bool vertical = IsVertical(edit);
        for (int32_t line = 0; line < EditLineCount(edit); ++line) {
            const int32_t first = edit.lineStarts[line];
            const int32_t visible = EditVisibleLineLength(edit, line);
            Fixed pos = EditLineStart(edit, line, box);
            const int32_t column = box.right - edit.linePitch / 2 - edit.linePitch * line;
            const int32_t top = box.top + edit.linePitch * line;
            for (int32_t i = first; i < first + visible; ++i) {
                const TextChar c = chars.At(i);
                if (vertical) {
                    // Half the width to the left of the column's centre: a character 12 wide
                    // starts 6 before it.
                    int32_t x = column - FixRound(CharAdvance(across, c, Tracking::kWithout) / 2);
                    if (edit.charSet == SHIFTJIS_CHARSET) x += edit.linePitch;
                    text_render::DrawChar(dc, chars.Bytes() + i * title::kTextCharEntrySize, static_cast<int16_t>(x),
                                          FixRound(pos));
                } else {
                    text_render::DrawChar(dc, chars.Bytes() + i * title::kTextCharEntrySize, FixRound(pos),
                                          static_cast<int16_t>(top));
                }
                // The position stays in fixed point and is rounded only for drawing, so errors
                // don't add up. Advances of 7.5 from 0 reach 15 after two characters, where
                // rounding each advance would give 16.
                pos = FixAdd(pos, CharAdvance(context, c, Tracking::kWith));
            }
        }
    }
    DeleteObject(font);
    // The erase took the caret with it. Leaving the flag set would make HideCaret draw a caret
    // instead of removing one.
    edit.caretShown = 0;
}

// Inverts what is on screen, so it belongs after a fresh DrawEditText; on text already inverted it
// would remove the highlight.
void RedrawSelection(HWND window, HDC dc, const TextEditRecord& edit) {
    InvertTextRange(window, dc, edit, edit.selStart, edit.selEnd);
}

void PaintEditOverlay(HWND window, HDC dc, title::TitleWindowRecord& record) {
    TextEditRecord* edit = EditOf(record);
    if (edit == nullptr) return;
    DrawEditFrame(window, dc, *edit);
    DrawEditText(window, dc, *edit);
    RedrawSelection(window, dc, *edit);
}

void InvalidateEditBox(HWND window, const TextEditRecord& edit) {
    const RECT box = Widened(EditBoxInWindow(window, edit), kFrameOutset);
    // FALSE leaves the background alone; DrawEditText erases the box itself.
    InvalidateRect(window, &box, FALSE);
}

// Toggles the caret: the same call shows it and takes it away, provided caretPoint and the line
// metrics have not changed in between. A selected range has no caret.
void DrawCaret(HWND window, const TextEditRecord& edit) {
    if (edit.selStart != edit.selEnd) return;
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    {
        SavedDC saved(dc);
        RECT clip = EditBoxInWindow(window, edit);
        // The right edge of a clip rectangle is exclusive, so a caret standing exactly at
        // box.right would be cut off without this.
        ++clip.right;
        ClipToAreaAnd(window, dc, clip);
        const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        SetROP2(dc, R2_XORPEN);
        const POINT p = edit.caretPoint;
        if (IsVertical(edit)) {
            const int x = p.x - edit.linePitch / 2;
            MoveTo(dc, x, p.y);
            // LineTo leaves out its end point, so a pitch of 20 gives a caret of 19 pixels, one
            // short of the pitch.
            LineTo(dc, x + edit.linePitch - 1, p.y);
        } else {
            // The caret point lies on the baseline; going up by the ascent reaches the top of the
            // line.
            const int y = p.y - edit.ascent;
            MoveTo(dc, p.x, y);
            LineTo(dc, p.x, y + edit.linePitch - 1);
        }
        // The pen must leave the DC before it can be deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    ReleaseDC(window, dc);
}

// Call it before moving the caret point or changing the layout, while DrawCaret still hits the
// pixels it drew. A hidden caret is left alone.
void HideCaret(HWND window, TextEditRecord& edit) {
    if (edit.caretShown != 0) DrawCaret(window, edit);
    edit.caretShown = 0;
}

void BlinkCaret(HWND window, title::TitleWindowRecord& record) {
    TextEditRecord* edit = EditOf(record);
    if (edit == nullptr) return;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps round to 0.
    if (static_cast<uint16_t>(now - edit->lastBlink) < GetCaretBlinkTime()) return;
    edit->lastBlink = now;
    // The flag and the toggle go together; changing one without the other would leave HideCaret
    // working from the wrong state.
    edit->caretShown = edit->caretShown != 0 ? 0 : 1;
    DrawCaret(window, *edit);
}

}  // namespace text
