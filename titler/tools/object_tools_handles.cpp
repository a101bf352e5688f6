// The 8 × 8 handles of a selected object: both ends of a line, the corners of
// a box, every point of a polygon but its closing one; none for animated text.
#include <vector>

#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "tools/object_tools.h"
#include "window/title_window.h"

namespace title {

namespace {

// Marks a selected object with small squares drawn in exclusive-or. HandlePoints picks the points
// from the record, in title coordinates, and DrawHandles moves them into the window and draws.
// Since erasing is a second identical call, the record and the window's offset must not change
// between the two.
constexpr COLORREF kHandleGrey = 0x00808080;
constexpr int kPaletteDisplayBits = 8;

std::vector<POINT> HandlePoints(const uint8_t* object) {
    const int16_t type = ReadShort(object + kObjType);
    const RECT b = ReadRect(object + kObjBounds);
    // The bounds are used unsorted because they hold the line's two ends: a line from (10, 50) to
    // (60, 10) would get handles at (10, 10) and (60, 50) if they were ordered.
    if (type == kTypeLine) return {POINT{b.left, b.top}, POINT{b.right, b.bottom}};
    if (type == kTypeText || IsBoundsShapeType(type)) {
        return {POINT{b.left, b.top}, POINT{b.right, b.top}, POINT{b.right, b.bottom}, POINT{b.left, b.bottom}};
    }
    std::vector<POINT> points;
    if (!IsPolygonType(type)) return points;
    int32_t count = PolygonPointCount(ReadLong(object + kObjLength));
    const auto pointAt = [object](int32_t i) { return ReadPoint(object + kPolyPoints + 4 * i); };
    // A closing point equal to the first would draw a second square on the same spot, and the
    // exclusive-or would wipe out both. A triangle stored as four points so gets three handles; an
    // open polygon keeps all its points.
    if (count > 1 && pointAt(count - 1).x == pointAt(0).x && pointAt(count - 1).y == pointAt(0).y) --count;
    for (int32_t i = 0; i < count; ++i) points.push_back(pointAt(i));
    return points;
}

}  // namespace

void DrawHandles(HWND window, HDC dc, int16_t index) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr || index < 0 || index >= TitleObjectCount(record->title)) return;
    const std::vector<POINT> points = HandlePoints(RecordAt(record->title, index));
    if (points.empty()) return;
    const bool grey = GetDeviceCaps(dc, BITSPIXEL) > kPaletteDisplayBits;
    const HBRUSH brush = grey ? CreateSolidBrush(kHandleGrey) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const int saved = SaveDC(dc);
    // Handles stay on the visible title, which every paint that draws the
    // preview draws them on again; off it (the surround, the palette) a
    // repaint or a scroll would leave part of one behind.
    RECT visible{};
    VisibleTitle(window, &visible);
    IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, brush);
    SetROP2(dc, R2_XORPEN);
    const POINT offset = TitleToWindowOffset(window);
    for (const POINT p : points) {
        const int x = p.x + offset.x;
        const int y = p.y + offset.y;
        Rectangle(dc, x - kHandleHalf, y - kHandleHalf, x + kHandleHalf, y + kHandleHalf);
    }
    RestoreDC(dc, saved);
    if (grey) DeleteObject(brush);
}

}  // namespace title
