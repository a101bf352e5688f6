// Popup menus on screen: the rows of a popup (items, separators), drawing
// them with check marks, greyed texts, accelerator texts and submenu
// arrows, and the window class that shows one while a menu is tracked.
#include <algorithm>
#include <map>

#include "controls/controls_internal.h"
#include "controls/menu_internal.h"

namespace controls {
namespace {

// Lays out and paints popup menus, and keeps for each popup window which menu it shows and which
// row is lit. ShowPopupView records that in Views() and forces a paint; PopupMenuProcedure then
// lays the menu out afresh and passes the result to PaintPopup. Since layout is not stored,
// changed items show at the next paint. A window's entry lasts until WM_NCDESTROY.
constexpr int kCheckColumn = 16;
constexpr int kRightMargin = 16;   // room for the submenu arrow
constexpr int kAcceleratorGap = 16;
constexpr int kRowPadding = 3;

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// Used for measuring only, since & marks take no width when drawn. A doubled && counts as one &
// and a single one at the end is kept.
std::string WithoutMarks(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        out += label[i];
    }
    return out;
}

// The tick is 9 pixels wide. Drawn 4 pixels into the row it ends at pixel 12, inside the 16-pixel
// check column.
void DrawCheck(HDC dc, int x, int centerY, COLORREF ink) {
    // A tick two pixels thick: down-right for three steps, then up-right.
    for (int i = 0; i < 3; ++i) FillColor(dc, x + i, centerY + i - 1, x + i + 1, centerY + i + 1, ink);
    for (int i = 0; i < 6; ++i)
        FillColor(dc, x + 3 + i, centerY + 1 - i - 1, x + 4 + i, centerY + 1 - i + 1, ink);
}

// Four one-pixel columns of height 7, 5, 3 and 1 form a triangle pointing right, within the right
// margin.
void DrawSubmenuArrow(HDC dc, int right, int centerY, COLORREF ink) {
    for (int i = 0; i < 4; ++i)
        FillColor(dc, right - 10 + i, centerY - 3 + i, right - 9 + i, centerY + 4 - i, ink);
}

struct PopupView {
    HMENU menu = 0;
    int highlighted = -1;
};

std::map<HWND, PopupView>& Views() {
    static std::map<HWND, PopupView> views;
    return views;
}

}  // namespace

// Rows are stacked in item order, one for each item, so row and item indexes match. With a line
// height of 16 a row is 19 high and a separator 9. An unknown menu gives an empty layout.
PopupLayout LayoutPopup(HMENU handle) {
    PopupLayout layout;
    const Menu* menu = FindMenu(handle);
    if (!menu) return layout;
    const int rowHeight = LineHeightOf(MenuFont()) + kRowPadding;
    int labelWidth = 0, acceleratorWidth = 0, y = 0;
    for (const MenuItem& item : menu->items) {
        const int height = item.IsSeparator() ? rowHeight / 2 : rowHeight;
        layout.rows.push_back({0, y, 0, y + height});
        y += height;
        if (item.IsSeparator()) continue;
        labelWidth = std::max(labelWidth, TextWidthOf(MenuFont(), WithoutMarks(LabelPart(item.text))));
        acceleratorWidth = std::max(acceleratorWidth, TextWidthOf(MenuFont(), AcceleratorPart(item.text)));
    }
    // Labels up to 80 wide and accelerators up to 50 give 16 + 80 + 16 + 16 + 50 = 178. Without
    // accelerator texts the gap is dropped too, leaving 112.
    layout.width = kCheckColumn + labelWidth + kRightMargin +
                   (acceleratorWidth ? kAcceleratorGap + acceleratorWidth : 0);
    layout.height = y;
    // The right edges wait until now because the width depends on the widest item.
    for (user::Rect& row : layout.rows) row.right = layout.width;
    return layout;
}

void PaintPopup(HDC dc, HMENU handle, const PopupLayout& layout, int highlighted) {
    const Menu* menu = FindMenu(handle);
    FillColor(dc, 0, 0, layout.width, layout.height, GetSysColor(COLOR_MENU));
    if (!menu) return;
    // The layout comes from the caller, so both counts limit the loop in case it does not match
    // the menu.
    for (size_t i = 0; i < menu->items.size() && i < layout.rows.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const user::Rect& row = layout.rows[i];
        const int centerY = (row.top + row.bottom) / 2;
        if (item.IsSeparator()) {
            FillColor(dc, row.left, centerY, row.right, centerY + 1, GetSysColor(COLOR_MENUTEXT));
            continue;
        }
        const bool lit = static_cast<int>(i) == highlighted;
        if (lit) FillColor(dc, row.left, row.top, row.right, row.bottom, GetSysColor(COLOR_HIGHLIGHT));
        // Grey wins over the highlight here, so a disabled row still looks disabled while lit.
        const COLORREF ink = item.IsGrayed() ? GetSysColor(COLOR_GRAYTEXT)
                             : lit          ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                            : GetSysColor(COLOR_MENUTEXT);
        if (item.flags & MF_CHECKED) DrawCheck(dc, row.left + 4, centerY, ink);
        // Label and accelerator share this rectangle, one aligned left and the other right. The
        // gap in the layout width keeps them apart: at width 178 it spans 146 pixels, exactly 80 +
        // 16 + 50.
        RECT text{static_cast<int16_t>(row.left + kCheckColumn), static_cast<int16_t>(row.top),
                  static_cast<int16_t>(row.right - kRightMargin), static_cast<int16_t>(row.bottom)};
        DrawLabel(dc, MenuFont(), LabelPart(item.text), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, ink);
        // DT_NOPREFIX prints an & as a character, which matches how LayoutPopup measured this
        // text.
        DrawLabel(dc, MenuFont(), AcceleratorPart(item.text), text,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ink);
        if (item.IsPopup()) DrawSubmenuArrow(dc, row.right, centerY, ink);
    }
}

void ShowPopupView(HWND window, HMENU menu, int highlighted) {
    // The view must be stored first: UpdateWindow paints before it returns, and it does so only
    // because the line above marked the window as needing it.
    Views()[window] = {menu, highlighted};
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

LRESULT PopupMenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        // A window without a view gets an empty one with menu 0, which paints nothing.
        const PopupView view = Views()[window];
        PaintPopup(dc, view.menu, LayoutPopup(view.menu), view.highlighted);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    // A click on the popup must not take activation from the window whose menu it is.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCDESTROY: Views().erase(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace controls
