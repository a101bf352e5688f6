// The floating opacity popup, class "VTTitleTrans": opened from the header,
// it holds the mouse capture, tracks the scale (and, linked, the Clear zone)
// and, when destroyed with a new value, sends it to its Title window as
// WM_COMMAND 16, 17 or 18 with the value in the high word of lParam.
#include "color/opacity_popup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

#include "color/colour_area.h"
#include "color/colour_constants.h"
#include "color/colour_controls_support.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "host/input.h"
#include "host/memory.h"
#include "host/strings.h"
#include "host/templates.h"
#include "host/windows.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/resource_scope.h"
#include "window/text_resource.h"
#include "window/title_host_record.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

// Runs the popup from opening to result. OpenOpacityPopup fills a record and creates the window,
// WM_CREATE attaches the record, builds the items and takes the mouse capture, mouse messages
// update the value, and WM_DESTROY frees the record and reports to the owner. The state lives in
// that attached block, so a handler must not use it after DestroyWindow. Values are transparencies
// throughout and are turned into opacities just for the label.
enum class PopupKind : int16_t { kStart = 0, kEnd = 1, kBoth = 2 };

// The popup's record, in a host block attached to the popup window.
struct OpacityPopup {
    Handle titleWindow;      // the Title window record (for its resource file)
    // Shown again when tracking finds the cursor outside the zones, and compared at the end so
    // that an unchanged value sends nothing.
    int16_t initialValue;    // the transparency when the popup opened
    int16_t currentValue;    // the transparency shown, 0 to 100
    uint8_t linked;          // 1 for the both kind
    // Reset at the start of each tracking step. The value is sent only if this is still 1 when the
    // popup is destroyed.
    uint8_t armed;           // 1 when the last tracking was over the scale or the Clear zone
    int16_t kind;            // PopupKind
    HWND owner;              // the Title window
    // Tells the release of the opening press from a release elsewhere.
    RECT headerRect;         // the header item grown by 3, in screen coordinates
    int16_t pressedInside;   // 1 once the button was pressed inside the popup
};
static_assert(std::is_trivial_v<OpacityPopup>, "a cleared host block must be a valid record");

// Layout items of the popup's templates.
constexpr int16_t kCaptionItem = 1;
constexpr int16_t kValueLabelItem = 3;
constexpr int16_t kUnderLabelLineItem = 4;
constexpr int16_t kLeftBarItem = 5;
constexpr int16_t kRightBarItem = 6;
constexpr int16_t kScaleItem = 7;
constexpr int16_t kClearLabelItem = 8;
constexpr int16_t kUnderCaptionLineItem = 2;

constexpr int16_t kTemplateItemFont = 1;

constexpr int kZoneReach = 20;          // how far the zones reach past the scale and the popup
constexpr int kHeaderMargin = 3;
constexpr int kPlacementOverlap = 2;
constexpr int kCaptionExtraWidth = 4;
constexpr int kMarkerHeight = 9;
constexpr int kMarkerTipDrop = 4;
constexpr int16_t kHighColourDisplayBits = 8;
// Indexed by PopupKind, so the order must match its values: start 0 gives 16, end 1 gives 17, both
// 2 gives 18.
constexpr UINT kCommandForKind[] = {16, 17, 18};

// The result is null until WM_CREATE has attached the block and again once OnDestroy has removed
// it, so callers that can run at those times must test it.
OpacityPopup* PopupOf(HWND popup) {
    Handle block = GetWindowData(popup);
    return block != nullptr ? reinterpret_cast<OpacityPopup*>(*block) : nullptr;
}

int16_t ResourceFileOf(const OpacityPopup& state) {
    if (state.titleWindow == nullptr || *state.titleWindow == nullptr) return 0;
    return reinterpret_cast<const TitleWindowRecord*>(*state.titleWindow)->resourceFile;
}

PopupKind KindOfItem(int16_t item) {
    if (item == kEndOpacityItem) return PopupKind::kEnd;
    if (item == kOpacityLinkItem) return PopupKind::kBoth;
    return PopupKind::kStart;
}

int16_t TemplateOf(PopupKind kind) {
    switch (kind) {
        case PopupKind::kEnd: return kEndPopupTemplate;
        case PopupKind::kBoth: return kBothPopupTemplate;
        default: return kStartPopupTemplate;
    }
}

bool HasLeftBar(PopupKind kind) { return kind != PopupKind::kEnd; }
bool HasRightBar(PopupKind kind) { return kind != PopupKind::kStart; }

RECT ClientRect(HWND popup) {
    RECT client{};
    GetClientRect(popup, &client);
    return client;
}

// The rectangle is read on each call, so the offsets count from where the item stands now. An item
// the template lacks is skipped. Nothing is repainted, as the popup is not shown yet when its
// items are fitted.
void MoveItem(HWND popup, int16_t item, int dx, int dy, int growWidth, int growHeight) {
    const HWND part = GetDlgItem(popup, item);
    if (part == 0) return;
    const RECT r = ItemRect(popup, item);
    MoveWindow(part, r.left + dx, r.top + dy, r.right - r.left + growWidth, r.bottom - r.top + growHeight, FALSE);
}

// Grows the items to the caption's width and the font's height.
void FitPopupToFont(HWND popup, const OpacityPopup& state) {
    const RECT caption = ItemRect(popup, kCaptionItem);
    // Without a DC the measure stays equal to the caption, both growths come out as 0 and the
    // layout is kept.
    RECT measured = caption;
    const HDC dc = GetDC(popup);
    if (dc != 0) {
        char text[kStringBufferSize] = {};
        {
            ResourceScope resources(ResourceFileOf(state));
            GetIndexedString(text, kStringList, kOpacityString);
        }
        const HGDIOBJ oldFont = SelectObject(dc, GetHostFont(0));
        // DT_CALCRECT fits the rectangle to the text and draws nothing.
        DrawText(dc, text, -1, &measured, DT_CALCRECT | DT_CENTER);
        SelectObject(dc, oldFont);
        ReleaseDC(popup, dc);
        measured.right = static_cast<int16_t>(measured.right + kCaptionExtraWidth);
    }
    // Items grow but do not shrink. For a caption of 50 x 12 and a text of 56 x 15, the extra 4
    // makes dw 10 and dh 3.
    const int dw = std::max(0, (measured.right - measured.left) - (caption.right - caption.left));
    const int dh = std::max(0, (measured.bottom - measured.top) - (caption.bottom - caption.top));
    if (dw == 0 && dh == 0) return;
    const auto kind = static_cast<PopupKind>(state.kind);
    // With the both kind the bars run on beside the Clear label, which grows by dh, so they grow
    // with it.
    const int barGrowth = kind == PopupKind::kBoth ? dh : 0;
    MoveItem(popup, kCaptionItem, 0, 0, dw, dh);
    // Items move down by the growth of what lies above them: dh below the caption, and 2 * dh
    // below the value label, which has grown as well. With dh 3 this line moves by 3 and the scale
    // by 6.
    MoveItem(popup, kUnderCaptionLineItem, 0, dh, dw, 0);
    MoveItem(popup, kValueLabelItem, 0, dh, dw, dh);
    MoveItem(popup, kUnderLabelLineItem, 0, 2 * dh, dw, 0);
    MoveItem(popup, kScaleItem, 0, 2 * dh, dw, 0);
    if (kind == PopupKind::kBoth) MoveItem(popup, kClearLabelItem, 0, 2 * dh, dw, dh);
    if (HasLeftBar(kind)) MoveItem(popup, kLeftBarItem, 0, 2 * dh, 0, barGrowth);
    // The right bar also moves by dw, to stay at the widened right edge.
    if (HasRightBar(kind)) MoveItem(popup, kRightBarItem, dw, 2 * dh, 0, barGrowth);
}

// Beside the header item `anchor` (screen coordinates): left of it for the
// start kind, right of it for the end kind, centred over it for both; kept
// on the screen.
void PlacePopup(HWND popup, const OpacityPopup& state, const RECT& anchor) {
    const auto kind = static_cast<PopupKind>(state.kind);
    RECT r = ItemRect(popup, kCaptionItem);
    // The popup reaches from the caption's corner to the bottom of a bar. The start kind has no
    // right bar, so it is measured by its left one.
    r.bottom = ItemRect(popup, kind == PopupKind::kStart ? kLeftBarItem : kRightBarItem).bottom;
    const int width = r.right - r.left, height = r.bottom - r.top;
    // For an item from 100 to 140 and a popup 60 wide, the both kind starts at 90, the start kind
    // at 42 and the end kind at 138. The side kinds overlap the item by 2 pixels.
    int left = anchor.left + (anchor.right - anchor.left - width) / 2;
    if (kind == PopupKind::kStart) left = anchor.left - width + kPlacementOverlap;
    if (kind == PopupKind::kEnd) left = anchor.right - kPlacementOverlap;
    int top = anchor.top;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The right and bottom limits come last, so they win over the 0 limits if the popup is larger
    // than the screen.
    if (left + width > screenWidth) left = screenWidth - width;
    if (top + height > screenHeight) top = screenHeight - height;
    SetWindowPos(popup, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool RegisterPopupClass(HINSTANCE instance) {
    WNDCLASS existing{};
    // The class stays registered after a popup closes. Registering the same name again would fail,
    // so a class already there counts as success.
    if (GetClassInfo(instance, kOpacityPopupClassName, &existing)) return true;
    WNDCLASS popupClass{};
    // CS_SAVEBITS lets the system keep the pixels under this short-lived window and put them back
    // when it closes.
    popupClass.style = CS_SAVEBITS | CS_DBLCLKS;
    popupClass.lpfnWndProc = TRANSWNDPROC;
    popupClass.hInstance = instance;
    popupClass.hCursor = LoadCursor(0, IDC_ARROW);
    popupClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    popupClass.lpszClassName = kOpacityPopupClassName;
    return RegisterClass(&popupClass) != 0;
}

// ---- Painting ----

void DrawItemText(HWND popup, HDC dc, int16_t item, const char* text) {
    const RECT rect = ItemRect(popup, item);
    // The old text is erased first, or a shorter one would leave parts of a longer one standing.
    EraseRect(dc, &rect);
    const HGDIOBJ oldFont = SelectObject(dc, GetHostFont(0));
    DrawTextInRect(dc, text, -1, &rect, kJustifyCentre);
    SelectObject(dc, oldFont);
}

void DrawValueLabel(HWND popup, HDC dc, const OpacityPopup& state) {
    if (state.currentValue >= kClearTransparency) {
        char text[kStringBufferSize] = {};
        GetIndexedString(text, kStringList, kClearString);
        DrawItemText(popup, dc, kValueLabelItem, text);
        return;
    }
    // The label shows the opacity: a transparency of 35 passes 65 to the template. If no text
    // comes back, the label is left as it was.
    const std::optional<std::string> text =
        TextResourceString(kPercentText, {static_cast<int32_t>(kClearTransparency - state.currentValue)});
    if (text) DrawItemText(popup, dc, kValueLabelItem, text->c_str());
}

void DrawMarkers(HWND popup, HDC dc, const OpacityPopup& state) {
    const auto kind = static_cast<PopupKind>(state.kind);
    const RECT left = ItemRect(popup, kLeftBarItem);
    const RECT right = ItemRect(popup, kRightBarItem);
    RECT marker = kind == PopupKind::kEnd ? right : left;
    const int c = state.currentValue;
    if (c < kClearTransparency) {
        // The scale has one pixel for each step: with the bar's top at 40, a value of 25 puts the
        // marker's top at 65.
        marker.top = static_cast<int16_t>(marker.top + c);
        marker.bottom = static_cast<int16_t>(marker.top + kMarkerHeight);
    } else {
        if (kind == PopupKind::kBoth) {
            const RECT clear = ItemRect(popup, kClearLabelItem);
            // For Clear the marker is placed by the label's middle: a label from 150 to 162 gives
            // a bottom of 160 and a top of 151.
            marker.bottom = static_cast<int16_t>((clear.top + clear.bottom) / 2 + kMarkerTipDrop);
        }
        marker.top = static_cast<int16_t>(marker.bottom - kMarkerHeight);
    }
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The whole bar is whitened before the marker is drawn, which removes the marker's former
    // position.
    if (HasLeftBar(kind)) FillRect(dc, &left, white);
    if (HasRightBar(kind)) FillRect(dc, &right, white);
    // The single kinds have no Clear label to point at, so a clear stop leaves their bar empty.
    if (c == kClearTransparency && kind != PopupKind::kBoth) return;
    if (HasLeftBar(kind)) DrawHostIcon(dc, kLeftMarkerIcon, left.left, marker.top, IconBackground::Kept);
    if (HasRightBar(kind)) DrawHostIcon(dc, kRightMarkerIcon, right.left, marker.top, IconBackground::Kept);
}

void DrawScale(HWND popup, HDC dc, const OpacityPopup& state) {
    const RECT scale = ItemRect(popup, kScaleItem);
    const int16_t icon = GetDisplayBits() > kHighColourDisplayBits ? kOpacityScaleIcon : kOpacityScaleDitheredIcon;
    int x = scale.left;
    if (static_cast<PopupKind>(state.kind) == PopupKind::kEnd) {
        SIZE size{};
        GetHostIconSize(icon, &size);
        // The item may have been widened to fit the caption while the icon keeps its size, so the
        // end kind sets the icon against the right edge, on the side of its bar.
        x = scale.right - size.cx;
    }
    DrawHostIcon(dc, icon, static_cast<int16_t>(x), scale.top, IconBackground::White);
}

// The label and the markers, through a DC clipped inside the popup's frame.
void RedrawValue(HWND popup, HDC dc, const OpacityPopup& state) {
    // The caller has to hold a ResourceScope open, since the strings and icons are looked up here
    // without one.
    DrawValueLabel(popup, dc, state);
    DrawMarkers(popup, dc, state);
}

void ClipInsideFrame(HWND popup, HDC dc) {
    // One pixel is left out on each side so that redrawing the items cannot touch the black frame.
    const RECT inside = ShrunkBy(ClientRect(popup), 1);
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
}

void PaintPopup(HWND popup) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(popup, &paint);
    const OpacityPopup* state = PopupOf(popup);
    if (state != nullptr && dc != 0) {
        ResourceScope resources(ResourceFileOf(*state));
        const RECT client = ClientRect(popup);
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        // Clipping starts after the frame is drawn; set earlier, it would cut the frame off.
        ClipInsideFrame(popup, dc);
        char text[kStringBufferSize] = {};
        GetIndexedString(text, kStringList, kOpacityString);
        DrawItemText(popup, dc, kCaptionItem, text);
        RedrawValue(popup, dc, *state);
        DrawScale(popup, dc, *state);
        if (static_cast<PopupKind>(state->kind) == PopupKind::kBoth) {
            GetIndexedString(text, kStringList, kClearString);
            DrawItemText(popup, dc, kClearLabelItem, text);
        }
    }
    // Runs even when nothing was drawn: BeginPaint needs its EndPaint, and the pair ends the
    // request to paint.
    EndPaint(popup, &paint);
}

// ---- Tracking ----

void TrackCursor(HWND popup, OpacityPopup& state) {
    const HDC dc = GetDC(popup);
    if (dc == 0) return;
    ClipInsideFrame(popup, dc);
    ResourceScope resources(ResourceFileOf(state));
    const auto kind = static_cast<PopupKind>(state.kind);
    const RECT client = ClientRect(popup);
    const int scaleTop = ItemRect(popup, kScaleItem).top;
    const int clearTop = kind == PopupKind::kBoth ? ItemRect(popup, kClearLabelItem).top : 0;
    // With the both kind the scale's zone ends where the Clear label begins. The single kinds have
    // nothing below it, so their zone runs 20 pixels past the popup's bottom.
    const int scaleBottom = kind == PopupKind::kBoth ? clearTop : client.bottom + kZoneReach;
    const POINT cursor = CursorInClient(popup);
    const bool across = cursor.x >= client.left && cursor.x < client.right;

    // Outside the zones the opening value comes back and the popup is disarmed, so letting go
    // there changes nothing.
    int16_t value = state.initialValue;
    state.armed = 0;
    if (across && cursor.y >= scaleTop - kZoneReach && cursor.y < scaleBottom) {
        // With the scale's top at 40, y = 75 gives 35, while y from 20 to 39 gives 0 and y from
        // 139 on gives 99. Stopping at 99 leaves 100 to the Clear zone.
        value = static_cast<int16_t>(std::clamp(cursor.y - scaleTop, 0, static_cast<int>(kHighestScaleTransparency)));
        state.armed = 1;
    } else if (kind == PopupKind::kBoth && across && cursor.y >= clearTop && cursor.y < client.bottom + kZoneReach) {
        value = kClearTransparency;
        state.armed = 1;
    }
    // Redrawing just on a change keeps the label and bars from flickering as the mouse moves.
    if (value != state.currentValue) {
        state.currentValue = value;
        RedrawValue(popup, dc, state);
    }
    ReleaseDC(popup, dc);
}

// A press outside the popup closes it and still reaches the window under
// the cursor.
void PassPressOn(WPARAM wParam) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The popup must be destroyed before this lookup, or it could be found in place of the window
    // beneath it.
    HWND target = WindowFromPoint(cursor);
    if (target == 0) return;
    POINT inTarget = cursor;
    ScreenToClient(target, &inTarget);
    // The result can be the window itself when no child lies at the point, hence the comparison
    // before it is taken.
    const HWND child = ChildWindowFromPoint(target, inTarget);
    if (child != 0 && child != target) target = child;
    // Where a press there would go: past windows that let the mouse through
    // (the palette's static items) to their parent.
    const LPARAM at = MAKELONG(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y));
    while (SendMessage(target, WM_NCHITTEST, 0, at) == HTTRANSPARENT && GetParent(target) != 0) {
        target = GetParent(target);
    }
    // The target may have changed since the first conversion, so the point is converted again for
    // the window that gets the press.
    inTarget = cursor;
    ScreenToClient(target, &inTarget);
    // Posted and not sent, so the press is handled after the popup's own button message has been
    // dealt with.
    PostMessage(target, WM_LBUTTONDOWN, wParam,
                MAKELONG(static_cast<WORD>(inTarget.x), static_cast<WORD>(inTarget.y)));
}

POINT PointOf(LPARAM lParam) {
    // The words are read as signed: under capture a point left of or above the popup is negative,
    // and 0xFFFB has to become -5, not 65531.
    return POINT{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

LRESULT OnCreate(HWND popup, LPARAM lParam) {
    const auto* create = static_cast<const CREATESTRUCT*>(LParamToPointer(lParam));
    // Returning -1 makes CreateWindow fail; the block is not attached yet, so OpenOpacityPopup
    // still frees it.
    if (create == nullptr || create->lpCreateParams == nullptr) return -1;
    // The parameter is the address of the opener's local variable, good just while CreateWindow
    // runs, so the handle is copied out of it here.
    Handle block = *static_cast<Handle*>(create->lpCreateParams);
    // From here on the block belongs to the window, and OnDestroy disposes of it.
    SetWindowData(popup, block);
    const OpacityPopup& state = *reinterpret_cast<OpacityPopup*>(*block);
    BuildTemplateItems(popup, ResourceFileOf(state), TemplateOf(static_cast<PopupKind>(state.kind)),
                       kTemplateItemFont);
    // The capture brings mouse messages from outside the popup here as well, which is how a press
    // elsewhere can close it.
    SetCapture(popup);
    return 0;
}

LRESULT OnDestroy(HWND popup) {
    ReleaseCapture();
    Handle block = GetWindowData(popup);
    if (block == nullptr) return 0;
    // The record is copied because its block is freed before the result is sent.
    const OpacityPopup state = *reinterpret_cast<OpacityPopup*>(*block);
    RemoveWindowData(popup);
    DisposeBlock(block);
    // Both conditions count: a value left from outside the zones is not armed, and an armed one
    // equal to the opening value would change nothing.
    if (state.armed == 1 && state.currentValue != state.initialValue) {
        SendMessage(state.owner, WM_COMMAND, kCommandForKind[state.kind],
                    MAKELONG(0, static_cast<WORD>(state.currentValue)));
    }
    return 0;
}

LRESULT OnButtonDown(HWND popup, OpacityPopup& state, WPARAM wParam, LPARAM lParam) {
    const RECT client = ClientRect(popup);
    if (!RectHolds(client, PointOf(lParam))) {
        // The order matters: destroying the popup first sends its result and uncovers the window
        // that PassPressOn looks for. The state reference is dead after this call.
        DestroyWindow(popup);
        PassPressOn(wParam);
        return 0;
    }
    // Tracking at the press itself lets a plain click on the scale choose a value without a move.
    TrackCursor(popup, state);
    state.pressedInside = 1;
    return 0;
}

LRESULT OnButtonUp(HWND popup, const OpacityPopup& state, LPARAM lParam) {
    POINT point = PointOf(lParam);
    // The header's rectangle is kept in screen coordinates, so the point is converted before the
    // two are compared.
    ClientToScreen(popup, &point);
    // The release of the press that opened the popup, over the header: stay.
    if (state.pressedInside == 0 && RectHolds(state.headerRect, point)) return 0;
    // Other releases end the popup, and OnDestroy then decides whether there is a value to send.
    DestroyWindow(popup);
    return 0;
}

}  // namespace

// Returns -1 once the popup is open, the value passed in if the window could not be created, and 0
// if there was no memory for the record. The choice itself arrives later, as a command to the
// window.
int16_t OpenOpacityPopup(HWND window, int16_t value, int16_t item) {
    Handle block = NewClearBlock(sizeof(OpacityPopup));
    if (block == nullptr) return 0;
    {
        auto& state = *reinterpret_cast<OpacityPopup*>(*block);
        state.titleWindow = HostRecordWindowRecord(GetWindowData(window));
        state.initialValue = state.currentValue = value;
        state.linked = item == kOpacityLinkItem ? 1 : 0;
        state.kind = static_cast<int16_t>(KindOfItem(item));
        state.owner = window;
        RECT header = ItemRect(window, item);
        InflateRect(&header, kHeaderMargin, kHeaderMargin);
        POINT topLeft{header.left, header.top}, bottomRight{header.right, header.bottom};
        ClientToScreen(window, &topLeft);
        ClientToScreen(window, &bottomRight);
        state.headerRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    // The rectangle is taken again without the margin, because the popup is placed against the
    // item itself.
    RECT anchor = ItemRect(window, item);
    POINT topLeft{anchor.left, anchor.top}, bottomRight{anchor.right, anchor.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    anchor = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};

    const auto instance = static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE));
    HWND popup = 0;
    if (RegisterPopupClass(instance)) {
        // The window starts hidden and without a size; WM_CREATE runs inside this call and builds
        // the items that the steps below measure.
        popup = CreateWindow(kOpacityPopupClassName, "", WS_POPUP, 0, 0, 0, 0, window, 0, instance, &block);
    }
    if (popup == 0) {
        DisposeBlock(block);
        MessageBeep(0);
        return value;
    }
    // Fitting has to come before PlacePopup, which takes the window's size from the fitted items.
    FitPopupToFont(popup, *PopupOf(popup));
    ShowWindow(popup, SW_SHOW);
    PlacePopup(popup, *PopupOf(popup), anchor);
    return -1;
}

LRESULT TRANSWNDPROC(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup, because the record is attached during this very message.
    if (message == WM_CREATE) return OnCreate(popup, lParam);
    OpacityPopup* state = PopupOf(popup);
    // Messages that arrive before the record is attached or after it is removed get the default
    // handling.
    if (state == nullptr) return DefWindowProc(popup, message, wParam, lParam);
    switch (message) {
        case WM_DESTROY: return OnDestroy(popup);
        case WM_PAINT: PaintPopup(popup); return 0;
        case WM_ERASEBKGND: {
            const HDC dc = static_cast<HDC>(wParam);
            const RECT client = ClientRect(popup);
            if (dc != 0) FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            return 0;
        }
        case WM_KEYDOWN:
        // Closing by a key also goes through OnDestroy, so an armed and changed value is still
        // sent.
        case WM_SYSKEYDOWN: DestroyWindow(popup); return 0;
        case WM_LBUTTONDOWN: return OnButtonDown(popup, *state, wParam, lParam);
        case WM_MOUSEMOVE:
            // Moves with the button up leave the value alone.
            if (MouseStillDown()) {
                // Tracking may run after the input pumped by the poll.
                state = PopupOf(popup);
                // The popup may have been closed by that input, in which case there is no record
                // left to track with.
                if (state != nullptr) TrackCursor(popup, *state);
            }
            return 0;
        case WM_LBUTTONUP: return OnButtonUp(popup, *state, lParam);
        default: return DefWindowProc(popup, message, wParam, lParam);
    }
}

}  // namespace title
