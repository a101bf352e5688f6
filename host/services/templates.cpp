// BuildTemplateItems and GetWindowPartRect: layout templates made into child
// windows, in pixels or dialog units, and items' rectangles read back.
#include "host/templates.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "host/drawing.h"
#include "host/numeric_edit.h"
#include "host/resource_files.h"
#include "host/slider.h"
#include "host/strings.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "services/templates_format.h"
#include "services/templates_res_file_scope.h"

namespace {

using hostui::LayoutItem;
using hostui::LayoutTemplate;
using hostui::ResFileScope;

// Dialog units per average character: 4 across, 8 down.
constexpr int kDialogUnitsAcross = 4;
constexpr int kDialogUnitsDown = 8;

// Decides how PlaceItem converts units: a dialog maps them itself, other windows use the given
// font's base units.
bool IsDialog(HWND window) {
    char name[16] = {};
    GetClassName(window, name, sizeof name);
    return std::strcmp(name, kDialogClassName) == 0;
}

RECT PlaceItem(HWND window, const LayoutItem& item, HFONT font) {
    RECT rect{item.x, item.y, static_cast<int16_t>(item.x + item.width), static_cast<int16_t>(item.y + item.height)};
    if (item.flags & kTemplateItemInPixels) return rect;
    if (IsDialog(window)) {
        MapDialogRect(window, &rect);
        return rect;
    }
    const LONG units = GetFontDialogBaseUnits(font);
    const int across = LOWORD(units), down = HIWORD(units);
    // Edges are scaled, not widths, so neighbours still meet after truncation. With 7 pixels
    // across, an item from 1 to 2 covers 1 to 3, and one starting at 2 starts at 3.
    rect.left = static_cast<int16_t>(rect.left * across / kDialogUnitsAcross);
    rect.right = static_cast<int16_t>(rect.right * across / kDialogUnitsAcross);
    rect.top = static_cast<int16_t>(rect.top * down / kDialogUnitsDown);
    rect.bottom = static_cast<int16_t>(rect.bottom * down / kDialogUnitsDown);
    return rect;
}

bool ClassExists(HINSTANCE instance, const std::string& name) {
    WNDCLASS info{};
    return GetClassInfo(instance, name.c_str(), &info) != FALSE;
}

// Window class names ignore letter case, so "Static" and "STATIC" match too.
bool IsStaticClass(const std::string& name) { return strcasecmp(name.c_str(), "static") == 0; }

// Strict comparisons: items that only touch, such as 0 to 10 and 10 to 20, do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Statics only name rectangles and let the mouse through to their parent,
// so a static made after a control that it overlaps (the tracking buttons
// over the pen slider) would take the presses meant for the control: such
// a static goes to the bottom of the z-order instead.
void KeepControlsReachable(const LayoutTemplate& layout, const std::vector<HWND>& made,
                           const std::vector<RECT>& rects) {
    // Items, windows and rectangles share one index, so BuildItems must add to both lists once per
    // item and in order.
    for (size_t i = 0; i < made.size(); ++i) {
        if (!IsStaticClass(layout.items[i].className)) continue;
        for (size_t j = 0; j < i; ++j) {
            if (IsStaticClass(layout.items[j].className) || !Overlap(rects[i], rects[j])) continue;
            SetWindowPos(made[i], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
            break;
        }
    }
}

void DestroyAll(const std::vector<HWND>& made) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) DestroyWindow(*it);
}

// Creates all the items or leaves none behind. The order of the items is also the order in which
// the children are created.
int16_t BuildItems(HWND window, const LayoutTemplate& layout, HFONT font) {
    const HINSTANCE instance = GetWindowWord(window, GWW_HINSTANCE);
    // Classes are checked before the first window is made, so an unknown one leaves the parent
    // untouched.
    for (const LayoutItem& item : layout.items)
        if (!ClassExists(instance, item.className)) return kTemplateUnknownClass;
    std::vector<HWND> made;
    std::vector<RECT> rects;
    for (const LayoutItem& item : layout.items) {
        const RECT rect = PlaceItem(window, item, font);
        rects.push_back(rect);
        // Each item has to be a child of the window, and WS_POPUP would contradict that.
        const DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
        const HWND child = CreateWindow(item.className.c_str(), item.text.c_str(), style, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, window,
                                        static_cast<HMENU>(item.id), instance, nullptr);
        if (!child) {
            // A failure partway takes down the children already made, last one first.
            DestroyAll(made);
            return kTemplateNoWindow;
        }
        SendMessage(child, WM_SETFONT, font, 0);
        made.push_back(child);
    }
    KeepControlsReachable(layout, made, rects);
    // An empty caption leaves the window's present title alone.
    if (!layout.caption.empty()) SetWindowText(window, layout.caption.c_str());
    return kTemplateBuilt;
}

}  // namespace

int16_t BuildTemplateItems(HWND window, int16_t resFile, int16_t templateId, int16_t font) {
    if (!IsWindow(window)) return kTemplateNoWindow;
    // Both classes must be registered before BuildItems checks that the template's classes exist.
    RegisterSliderClass();
    RegisterNumericEditClass();
    std::vector<uint8_t> bytes;
    {
        ResFileScope scope(resFile);
        int32_t size = 0;
        const uint8_t* found = FindResourceBytes(RT_RCDATA, templateId, &size);
        if (!found || size < 0) return kTemplateNotFound;
        // The bytes are copied while the resource file scope is still in force, so reading the
        // template does not depend on it afterwards.
        bytes.assign(found, found + size);
    }
    const auto layout = hostui::ReadLayoutTemplate(bytes.data(), bytes.size());
    // Covers bytes cut short as well as an empty resource, which lacks even the caption's ending
    // zero.
    if (!layout) return kTemplateMalformed;
    return BuildItems(window, *layout, GetHostFont(font));
}

// Gives the item's outer rectangle in the client coordinates of `window`. On failure a non-null
// `out` holds an empty rectangle, never old values.
BOOL GetWindowPartRect(HWND window, int16_t id, RECT* out) {
    if (!out) return FALSE;
    *out = RECT{0, 0, 0, 0};
    const HWND item = IsWindow(window) ? GetDlgItem(window, id) : 0;
    if (!item) return FALSE;
    RECT screen;
    GetWindowRect(item, &screen);
    // GetWindowRect answers in screen coordinates, so both corners are converted separately.
    POINT topLeft{screen.left, screen.top};
    POINT bottomRight{screen.right, screen.bottom};
    ScreenToClient(window, &topLeft);
    ScreenToClient(window, &bottomRight);
    *out = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return TRUE;
}
