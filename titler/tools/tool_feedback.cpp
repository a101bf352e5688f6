// The exclusive-or feedback DC and the small geometry the mouse tools share.
#include "tools/tool_feedback.h"

#include <algorithm>
#include <cstdlib>

#include "document/title_format.h"
#include "render/objects/mask_geometry.h"
#include "window/title_window.h"

namespace title {

namespace {
// Lets a mouse tool draw over the window and take the drawing off again without a repaint.
// FeedbackDC sets up the window's DC, clipped to the title area, and puts it back when destroyed.
// The white pen in exclusive-or flips each colour bit, so the same outline drawn twice restores
// the pixels. The helpers turn cursor positions into the points and rectangles to draw.
constexpr COLORREF kWhite = 0x00FFFFFF;
}  // namespace

FeedbackDC::FeedbackDC(HWND window, int penStyle, int penWidth) : window_(window), dc_(GetDC(window)) {
    if (dc_ == 0) return;
    saved_ = SaveDC(dc_);
    RECT area{};
    TitleArea(window, &area);
    IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
    // With a solid brush, closed shapes would flip their whole inside as well as the outline.
    SelectObject(dc_, GetStockObject(HOLLOW_BRUSH));
    SetROP2(dc_, R2_XORPEN);
    UsePen(penStyle, penWidth);
}

void FeedbackDC::UsePen(int penStyle, int penWidth) {
    if (dc_ == 0) return;
    const HPEN pen = CreatePen(penStyle, penWidth, kWhite);
    // The new pen is selected before the old one is deleted, as a pen still in a DC must not be.
    // The stock pen stands in if creation fails and is not stored in pen_, so it is not deleted.
    SelectObject(dc_, pen != 0 ? static_cast<HGDIOBJ>(pen) : GetStockObject(WHITE_PEN));
    if (pen_ != 0) DeleteObject(pen_);
    pen_ = pen;
}

FeedbackDC::~FeedbackDC() {
    if (dc_ == 0) return;
    // Restoring the DC also takes the pen out of it, so this comes before the deletion.
    RestoreDC(dc_, saved_);
    if (pen_ != 0) DeleteObject(pen_);
    ReleaseDC(window_, dc_);
}

POINT CursorInWindow(HWND window) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    return p;
}

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

RECT SpannedRect(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

POINT ConstrainToAngle(POINT fixed, POINT cursor) {
    const int dx = cursor.x - fixed.x;
    const int dy = cursor.y - fixed.y;
    const int big = std::max(std::abs(dx), std::abs(dy));
    const int small = std::min(std::abs(dx), std::abs(dy));
    // Offsets of 10 and 6 differ by 4, under half of 10, so the point goes on the diagonal at 6
    // and 6; with 10 and 5 the difference is 5, not under 5, and the line becomes horizontal.
    if (std::abs(std::abs(dx) - std::abs(dy)) < big / 2) {
        const int sx = dx < 0 ? -1 : (dx > 0 ? 1 : 0);
        const int sy = dy < 0 ? -1 : (dy > 0 ? 1 : 0);
        return POINT{static_cast<int16_t>(fixed.x + sx * small), static_cast<int16_t>(fixed.y + sy * small)};
    }
    if (std::abs(dy) < std::abs(dx)) return POINT{cursor.x, fixed.y};
    return POINT{fixed.x, cursor.y};
}

void DrawOutline(HDC dc, int16_t type, const RECT& r, int16_t penWidth, int16_t penHeight) {
    switch (type) {
        case kTypeLine:
            MoveTo(dc, r.left, r.top);
            LineTo(dc, r.right, r.bottom);
            return;
        case kTypeFramedRoundRect:
        case kTypeFilledRoundRect: {
            const POINT corner = CornerSize(penWidth, penHeight);
            RoundRect(dc, r.left, r.top, r.right, r.bottom, corner.x, corner.y);
            return;
        }
        case kTypeFramedOval:
        case kTypeFilledOval: Ellipse(dc, r.left, r.top, r.right, r.bottom); return;
        default: Rectangle(dc, r.left, r.top, r.right, r.bottom); return;
    }
}

void FinishChange(HWND window, TitleWindowRecord& record) {
    // UpdateWindow paints before it returns, so the mark and the change notice must come first.
    record.reRender = 1;
    TitleChanged(window, record);
    UpdateWindow(window);
}

}  // namespace title
