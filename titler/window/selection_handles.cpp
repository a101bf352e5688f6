// DrawSelectionHandles: the handles of every selected object, with a filled
// object and the frame made for it (same bounds, next in the list) shown by
// one set, since a second set in exclusive-or would wipe the first out.
#include "document/title_format.h"
#include "tools/object_tools.h"
#include "window/selection.h"

namespace title {

namespace {

// Types 4 to 11 pair as framed (even) and filled (odd) forms.
bool IsSameOrCounterpartShape(int16_t a, int16_t b) {
    if (a < kTypeFramedRect || a > kTypeFilledPolygon || b < kTypeFramedRect || b > kTypeFilledPolygon) return false;
    return a / 2 == b / 2;
}

struct HandleWalk {
    HWND window;
    HDC dc;
    Handle title;
};

}  // namespace

void DrawSelectionHandles(HWND window, HDC dc, TitleWindowRecord& record) {
    if (record.title == nullptr) return;
    HandleWalk walk{window, dc, record.title};
    WalkTitleWith(record.title, WalkScope::kSelectedObjects, [&walk](uint8_t* object, int16_t index) {
        DrawHandles(walk.window, walk.dc, index);
        const int16_t count = ReadShort(*walk.title + kHdrObjectCount);
        if (index + 1 >= count) return kWalkNext;
        const uint8_t* next = object + ReadLong(object + kObjLength);
        if (next + kCommonSize > *walk.title + GetBlockSize(walk.title)) return kWalkNext;
        const RECT a = ReadRect(object + kObjBounds);
        const RECT b = ReadRect(next + kObjBounds);
        const bool sameBounds = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        if (sameBounds && IsSameOrCounterpartShape(ReadShort(object + kObjType), ReadShort(next + kObjType))) {
            return kWalkSkipNext;
        }
        return kWalkNext;
    });
}

}  // namespace title
