// The Title window's class, creation and procedure: every message goes to
// one handler, as the window's message table reads.
#include "color/opacity_popup.h"
#include "dialogs/status_info.h"
#include "document/title_format.h"
#include "host/globals.h"
#include "host/handler_info.h"
#include "host/host_notices.h"
#include "host/plugin_resources.h"
#include "host/resource_files.h"
#include "host/shell_hooks.h"
#include "host/windows.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "host/input.h"
#include "tools/object_tools.h"
#include "tools/palette.h"
#include "tools/polygon_entry.h"
#include "window/palette_items.h"
#include "window/resource_scope.h"
#include "window/title_host_record.h"
#include "window/title_window.h"
#include "window/title_window_guard.h"
#include "window/window_constants.h"
#include "window/window_paint.h"
#include "window/window_routing.h"

namespace title {
namespace {

// Creates the Title window and routes its messages to handlers that share one TitleWindowRecord.
// CreateTitleWindow builds the window and its palette first and attaches the host record last;
// until then TITLWNDPROC finds no record and uses the default procedure. After that a message is
// offered to the host, then compared with the help message, and then dispatched by number. An open
// polygon entry changes the path of mouse and key messages, most of which then go to it or are
// dropped.
constexpr DWORD kTitleWindowStyle =
    WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | kTitleWindowLowStyle;
constexpr int32_t kHostRepaintFlagOffset = kGlobalsTextHeightOffset;   // byte 74 of the host's globals

bool RegisterTitleClass(HINSTANCE instance) {
    WNDCLASS existing{};
    // Registering a class name twice fails, so a class that is already there counts as success.
    // This lets CreateTitleWindow ask for it with every window.
    if (GetClassInfo(instance, kTitleClassName, &existing)) return true;
    WNDCLASS windowClass{};
    // Without this style Windows sends no WM_LBUTTONDBLCLK, and ClickKind::kDouble would never
    // reach OnMouseDown.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = GuardedTitleWindowProc;   // TITLWNDPROC, no exception crossing
    windowClass.hInstance = instance;
    windowClass.hIcon = 0;   // the plug-in carries no "TITLICON", so the class has no icon
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kTitleClassName;
    return RegisterClass(&windowClass) != 0;
}

// The handler's name: the TEXT registered with the handler code "TITL".
void SetHandlerCaption(HWND window) {
    Handle text = GetHandlerText(FindHandlerInfo(kTitleHandlerCode), "TEXT");
    if (text == nullptr) return;
    SetWindowText(window, reinterpret_cast<const char*>(*text));
    // SetWindowText has taken its own copy, so the resource can be released at once.
    ReleaseResource(text);
}

// The left and top members carry the minimum width and height, the right and bottom ones the
// maximum. The palette items must exist already, since PartRect gives an empty rectangle for a
// missing item and the width would come out too small.
RECT HostSizeLimits(HWND window) {
    const int width = GetSystemMetrics(SM_CXHTHUMB) + PartRect(window, kPaletteEdgeItem).right + kMinimumContentWidth;
    return RECT{static_cast<int16_t>(width), kMinimumHostRecordHeight, kMaximumWindowSize, kMaximumWindowSize};
}

// The words are read as signed, because a point left of or above the client area has negative
// coordinates. An lParam of 0x000AFFFB gives (-5, 10); read unsigned, x would be 65531.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

// The square of scroll-bar size at the bottom-right corner of the client area.
RECT CornerSquare(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int cx = GetSystemMetrics(SM_CXHTHUMB);
    const int cy = GetSystemMetrics(SM_CYVTHUMB);
    // With a client area of 300 by 200 and thumbs of 17 by 17, this is (283, 183, 300, 200).
    return RECT{static_cast<int16_t>(client.right - cx), static_cast<int16_t>(client.bottom - cy), client.right,
                client.bottom};
}

// A handle is 0 until its bar is made, so it is tested before Windows is asked about it.
bool AnyScrollBarVisible(const TitleWindowRecord& record) {
    return (record.horizontalScrollBar != 0 && IsWindowVisible(record.horizontalScrollBar)) ||
           (record.verticalScrollBar != 0 && IsWindowVisible(record.verticalScrollBar));
}

LRESULT OnHelpMessage(TitleWindowRecord& record, WPARAM command);

LRESULT OnSize(HWND window, TitleWindowRecord& record) {
    // The layout runs first, so that the scroll bar test below sees the bars as they are at the
    // new size.
    LayoutWindow(window);
    record.reRender = 1;
    if (AnyScrollBarVisible(record)) {
        InvalidateRect(window, nullptr, TRUE);
    } else {
        const RECT corner = CornerSquare(window);
        InvalidateRect(window, &corner, TRUE);
    }
    return 0;
}

LRESULT OnFocus(HWND window, TitleWindowRecord& record, UINT message) {
    ResourceScope resources(record.resourceFile);
    // The open edit is committed before the palette hears of the lost focus, and the status line
    // is refreshed last so that it follows both changes.
    if (message == WM_KILLFOCUS) CommitTextEdit(window, record);
    PaletteFocusChanged(window, record, message == WM_SETFOCUS);
    RefreshStatusLine(window, record);
    return 0;
}

LRESULT OnEraseBackground(HWND window, TitleWindowRecord& record, WPARAM wParam) {
    const HDC dc = static_cast<HDC>(wParam);
    if (dc != 0) {
        // Only the palette strip is filled; the rest of the window is left for painting to cover.
        // Returning 0 tells Windows that the background is still to be erased.
        RECT palette = record.paletteRect;
        FillRect(dc, &palette, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    (void)window;
    return 0;
}

LRESULT OnMinMaxInfo(HWND window, TitleWindowRecord& record, LPARAM lParam) {
    auto* info = static_cast<MINMAXINFO*>(LParamToPointer(lParam));
    // Only the minimum tracking size is replaced; the other limits stay as Windows filled them in.
    if (info != nullptr) info->ptMinTrackSize = MinimumTrackingSize(window, record);
    return 0;
}

// A nonzero wParam means the window is becoming active. Menus and preview frame belong to the
// active window only, so both are given up on the way out. The default procedure runs in either
// case, because it redraws the caption and its result lets the change go ahead.
LRESULT OnNcActivate(HWND window, TitleWindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam != 0) {
        HostWindowActivating(window);
        ResourceScope resources(record.resourceFile);
        InstallTitleMenus(window, record);
    } else {
        RemoveTitleMenus(window, record);
        FreePreviewFrame(record);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Right presses on other parts of the frame are swallowed, as 0 is returned without asking the
// default procedure.
LRESULT OnNcRightButton(HWND window, WPARAM hitTest) {
    // The caption's right button asks for the display options, as the menu does.
    if (hitTest == HTCAPTION) {
        PostPluginMessage(window, kMenuCommandCode, {0, static_cast<int16_t>(kOptionsCommand), 0, 0, 0, 0, 0, 0, 0});
    }
    return 0;
}

LRESULT OnMouseDown(HWND window, TitleWindowRecord& record, LPARAM lParam, ClickKind click) {
    // Polygon entry takes every press until it ends.
    if (record.polygonEntry != nullptr) {
        PolygonPress(window, click);
        return 0;
    }
    const POINT point = PointOf(lParam);
    RECT area{};
    TitleArea(window, &area);
    // PtInRect leaves out the right and bottom edges, so with a palette 60 wide x = 59 is the
    // palette's and x = 60 is not. A press in neither rectangle is ignored.
    if (PtInRect(&record.paletteRect, point)) {
        PaletteMouseDown(window, record, point, click);
    } else if (PtInRect(&area, point)) {
        RouteTitleMouseDown(window, record, point, click);
    }
    return 0;
}

LRESULT OnCommand(HWND window, TitleWindowRecord& record, WPARAM id, LPARAM lParam) {
    // The whole of wParam is compared, so the item id must come alone, with nothing packed above
    // it.
    if (id == kPenSliderItem) {
        PenSliderChanged(window, record);
        return 0;
    }
    // The opacity popup's value travels in the high word.
    if (id >= kFirstOpacityItem && id <= kLastOpacityItem) {
        OpacityPopupResult(window, record, static_cast<int16_t>(id),
                           static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))));
    }
    return 0;
}

// A press, drag and release as the first stroke of a polygon: the release
// away from the first point is taken as the second press.
LRESULT OnMouseUp(HWND window, TitleWindowRecord& record, WPARAM wParam, LPARAM lParam) {
    const PolygonEntry* entry = EntryOf(record);
    // Only an entry with exactly one point is of interest; from the second point on, releases do
    // nothing.
    if (entry == nullptr || entry->count != 1) return 0;
    if (IsNearPoint(PointOf(lParam), entry->points[0])) return 0;
    // The press goes through the whole procedure, so the host sees it as it would a real one. With
    // the entry still open, OnMouseDown passes it on to PolygonPress as a single click.
    return TITLWNDPROC(window, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT OnScroll(HWND window, TitleWindowRecord& record, WPARAM code, LPARAM lParam) {
    // The bar's handle is in the high word and the thumb position in the low word, while wParam is
    // the scroll code alone. ScrollTitle gets the control id, 50 for the horizontal bar and 51 for
    // the vertical one.
    const HWND bar = static_cast<HWND>(HIWORD(static_cast<DWORD>(lParam)));
    const int position = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    ScrollTitle(window, record, GetDlgCtrlID(bar), code, position);
    return 0;
}

LRESULT OnPaletteChanged(HWND window) {
    uint8_t* globals = GetHostGlobals();
    if (globals[kGlobalsPaletteFlagOffset] != 0) {
        // The host's byte at 74 is also the low byte of its UI text height,
        // so it gets its own value back instead of 0.
        const uint8_t saved = globals[kHostRepaintFlagOffset];
        globals[kHostRepaintFlagOffset] = 1;
        InvalidateRect(window, nullptr, TRUE);
        // UpdateWindow paints before it returns, while the byte is still 1. Left to the message
        // queue, the painting would come after the byte had been put back.
        UpdateWindow(window);
        globals[kHostRepaintFlagOffset] = saved;
    }
    // The screen is 32 bits deep: there is no palette to realise otherwise.
    return 0;
}

LRESULT OnHelpMessage(TitleWindowRecord& record, WPARAM command) {
    Handle help = nullptr;
    {
        // The inner block ends the resource scope before the help is shown, so it covers the
        // lookup only. The message counts as handled even when no help table is found.
        ResourceScope resources(record.resourceFile);
        help = GetPluginResource("XHLP", kHelpTableId);
    }
    if (help != nullptr) {
        ShowCommandHelp(help, command);
        ReleaseResource(help);
    }
    return 1;
}

}  // namespace

TitleWindowRecord* TitleRecordOf(HWND window) {
    Handle windowRecord = HostRecordWindowRecord(GetWindowData(window));
    // The handle and the block behind it are both tested, and callers take null to mean that the
    // window has no state to work on yet.
    if (windowRecord == nullptr || *windowRecord == nullptr) return nullptr;
    return reinterpret_cast<TitleWindowRecord*>(*windowRecord);
}

// The record block must already be filled in, as it is read without a test. On failure the window
// and the host record made here are released, but `record` itself is not disposed of here.
HWND CreateTitleWindow(HINSTANCE instance, HWND parent, Handle record) {
    if (!RegisterTitleClass(instance)) return 0;
    const HWND window = CreateWindow(kTitleClassName, "", kTitleWindowStyle, kCreateX, kCreateY, kCreateWidth,
                                     kCreateHeight, parent, 0, instance, nullptr);
    if (window == 0) return 0;
    // Read now: the allocations below may move the record.
    const int16_t resourceFile = reinterpret_cast<const TitleWindowRecord*>(*record)->resourceFile;
    ResourceScope resources(resourceFile);
    SetHandlerCaption(window);
    Handle hostRecord = NewTitleHostRecord(record, RECT{0, 0, 0, 0});
    if (hostRecord == nullptr || !BuildPaletteItems(window, resourceFile)) {
        if (hostRecord != nullptr) DisposeBlock(hostRecord);
        DestroyWindow(window);
        return 0;
    }
    // The limits depend on the palette edge item, so they can be worked out only after
    // BuildPaletteItems; the host record was therefore made with an empty rectangle.
    WriteRect(*hostRecord + kHostRecordLimitsOffset, HostSizeLimits(window));
    // Attached last: messages sent during creation, or by the DestroyWindow above, find no record
    // and so do not reach handlers that expect a finished window.
    SetWindowData(window, hostRecord);
    return window;
}

LRESULT TITLWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT hostResult = 0;
    if (HostPreTranslate(window, message, wParam, lParam, &hostResult) != 0) return hostResult;
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return DefWindowProc(window, message, wParam, lParam);
    // The help message gets its number at run time, so it cannot be a case label. The test for 0
    // keeps an unset number from matching WM_NULL, which is message 0.
    if (record->helpMessage != 0 && message == record->helpMessage) return OnHelpMessage(*record, wParam);

    switch (message) {
        case WM_CREATE: return 0;
        case WM_SIZE: return OnSize(window, *record);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocus(window, *record, message);
        case WM_PAINT: PaintTitleWindow(window, *record); return 0;
        case WM_CLOSE:
            // The host does the closing, so the message is not passed on to the default procedure,
            // which would destroy the window itself.
            HostCloseWindow(window);
            HostCloseDone(window);
            return 0;
        case WM_ERASEBKGND: return OnEraseBackground(window, *record, wParam);
        case WM_SETCURSOR:
            // Returning 1 stops the default procedure from putting the class's arrow back over the
            // pointer just set.
            if (UpdatePointer(window, *record, record->editingText != 0)) return 1;
            return DefWindowProc(window, message, wParam, lParam);
        case WM_MOUSEACTIVATE: HostActivateWindow(window); return 0;
        case WM_GETMINMAXINFO: return OnMinMaxInfo(window, *record, lParam);
        case WM_WINDOWPOSCHANGING:
            if (AnyScrollBarVisible(*record)) {
                // The window still has its old size here, so this marks the old corner; OnSize
                // deals with the new one.
                const RECT corner = CornerSquare(window);
                InvalidateRect(window, &corner, TRUE);
            }
            return 0;
        case WM_NCACTIVATE: return OnNcActivate(window, *record, message, wParam, lParam);
        case WM_NCRBUTTONDOWN: return OnNcRightButton(window, wParam);
        case WM_KEYDOWN:
            // The polygon entry sees the key first; the key's command runs too.
            if (record->polygonEntry != nullptr) PolygonKey(window, static_cast<UINT>(wParam));
            return TitleKeyDown(window, wParam, lParam);
        case WM_KEYUP:
            if (record->polygonEntry != nullptr) {
                // Only the release of Shift matters to an open entry; other releases are dropped
                // before TitleKeyUp.
                if (wParam == VK_SHIFT) PolygonTrack(window);
                return 0;
            }
            return TitleKeyUp(window, wParam, lParam);
        case WM_CHAR: return record->polygonEntry != nullptr ? 0 : TitleChar(window, wParam);
        case WM_COMMAND: return OnCommand(window, *record, wParam, lParam);
        case WM_HSCROLL:
        case WM_VSCROLL: return OnScroll(window, *record, wParam, lParam);
        case WM_MOUSEMOVE:
            if (record->polygonEntry != nullptr) PolygonTrack(window);
            return 0;
        case WM_LBUTTONDOWN: return OnMouseDown(window, *record, lParam, ClickKind::kSingle);
        // Windows sends an ordinary press before the double one, so whatever handles kDouble has
        // already seen the same click as kSingle.
        case WM_LBUTTONDBLCLK: return OnMouseDown(window, *record, lParam, ClickKind::kDouble);
        case WM_LBUTTONUP: return OnMouseUp(window, *record, wParam, lParam);
        case WM_PALETTECHANGED: return OnPaletteChanged(window);
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace title
