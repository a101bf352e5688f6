// DefWindowProc: what a window does with the messages its own procedure
// leaves to the system (frame drawing and hit testing, activation, cursors,
// erasing, moving and sizing, minimising, closing, texts).
#include <algorithm>
#include <cstring>

#include "controls/frame_menu_hooks.h"
#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"
#include "user/document_keys.h"
#include "user/nonclient.h"
#include "user/scroll_bars.h"

namespace user {
namespace {

// A class background of a small number is a system colour index + 1, unless
// it names a brush.
constexpr HBRUSH kLastColorBackground = COLOR_BTNHIGHLIGHT + 1;

// Sources are tried in order: the desktop colour, a real brush, then a system colour index plus
// one. The brush lookup comes first because a brush handle can itself be a small number. With no
// such brush, a class value of 6 paints GetSysColor(5).
void FillBackground(const Window& window, HDC dc) {
    RECT client;
    GetClientRect(window.handle, &client);
    if (window.handle == Desktop()) {
        gdi::FillRectWithColor(dc, client, GetSysColor(COLOR_BACKGROUND));
        return;
    }
    const HBRUSH brush = window.windowClass ? window.windowClass->info.hbrBackground : 0;
    if (gdi::LookupAs<gdi::BrushObject>(brush, gdi::ObjectKind::Brush)) {
        FillRect(dc, &client, brush);
    } else if (brush > 0 && brush <= kLastColorBackground) {
        gdi::FillRectWithColor(dc, client, GetSysColor(brush - 1));
    }
}

// The desktop counts even without a class background, because FillBackground paints it from
// COLOR_BACKGROUND.
bool HasBackground(const Window& window) {
    return window.handle == Desktop() || (window.windowClass && window.windowClass->info.hbrBackground);
}

// 0 means that the hit is on no sizing edge, and OnSetCursor then falls back to the arrow.
HCURSOR CursorForHit(int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(0, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(0, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(0, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(0, IDC_SIZENESW);
    default: return 0;
    }
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// A child asks its parent first and stops if the answer is TRUE, so a parent can impose a cursor
// on its children. The low word of lParam is the hit code, the high word the mouse message that
// caused the question.
LRESULT OnSetCursor(Window& window, WPARAM wParam, LPARAM lParam) {
    if ((window.style & WS_CHILD) && SendMessage(window.parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // Hit codes are signed: HTERROR is -2 and arrives as 0xFFFE, so without the cast through
    // int16_t the test below would compare 65534.
    const int hit = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    if (hit == HTERROR) {
        // The top-level window beeps; children have passed the message up.
        if (!(window.style & WS_CHILD) && IsButtonDown(HIWORD(static_cast<DWORD>(lParam))))
            MessageBeep(0);
    } else if (hit == HTCLIENT) {
        // Without a class cursor the current one is left alone, so a window that sets its own
        // cursor is not overridden here.
        const HCURSOR cursor = window.windowClass ? window.windowClass->info.hCursor : 0;
        if (cursor) {
            SetCursor(cursor);
            return TRUE;
        }
        return FALSE;
    } else if (!window.iconic) {
        // A minimised window has no edges to size by, so it gets the arrow even over its border.
        if (HCURSOR sizing = CursorForHit(hit)) {
            SetCursor(sizing);
            return TRUE;
        }
    }
    // The answer stays FALSE although the arrow is set, so a child that asked this window goes on
    // to choose its own cursor.
    SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
}

LRESULT OnSysCommand(HWND handle, WPARAM wParam) {
    Window* window = Find(handle);
    if (!window) return 0;
    // The low four bits of wParam carry a hit detail, so they are masked off before the command is
    // compared.
    switch (wParam & 0xFFF0) {
    case SC_MOVE: TrackMove(handle); break;
    // The low bits count the edges from 1: SC_SIZE + 8 gives 8 + 10 - 1 = 17, HTBOTTOMRIGHT. A
    // plain SC_SIZE gives HTLEFT - 1, which is no edge.
    case SC_SIZE: TrackSize(handle, static_cast<int>(wParam & 0x000F) + HTLEFT - 1); break;
    case SC_MINIMIZE: ShowWindow(handle, SW_MINIMIZE); break;
    case SC_MAXIMIZE:
        ShowWindow(handle, SW_SHOWMAXIMIZED);
        // ShowWindow sends messages whose handlers may destroy the window, so the record is looked
        // up again. Focusing a captioned child also makes it the active document of its parent.
        if (Window* maximised = Find(handle); maximised && IsCaptionedChild(*maximised)) SetFocus(handle);
        break;
    case SC_RESTORE:
        ShowWindow(handle, SW_RESTORE);
        if (Window* restored = Find(handle); restored && IsCaptionedChild(*restored)) SetFocus(handle);
        break;
    // Sent as a message so that the window's procedure can refuse to close; left to the default,
    // WM_CLOSE destroys the window.
    case SC_CLOSE: SendMessage(handle, WM_CLOSE, 0, 0); break;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: ActivateNeighbourDocument(handle, wParam & 0xFFF0); break;
    default: break;
    }
    return 0;
}

// Moving and sizing go out as WM_SYSCOMMAND, so the window's own procedure sees them before
// OnSysCommand acts. Caption buttons, scroll bars and menus are tracked directly.
LRESULT OnNcLeftButtonDown(HWND handle, WPARAM hit, LPARAM lParam) {
    const Window* window = Find(handle);
    if (!window) return 0;
    switch (static_cast<int16_t>(hit)) {
    case HTCAPTION:
        // A maximised window stays where it is.
        if (window->maximized && !window->iconic) return 0;
        // The sum is 0xF010 + 2 = 0xF012; OnSysCommand masks it back to SC_MOVE.
        return SendMessage(handle, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
    case HTREDUCE: TrackCaptionButton(handle, CaptionButton::Minimize); return 0;
    case HTZOOM: TrackCaptionButton(handle, CaptionButton::Maximize); return 0;
    case HTHSCROLL:
    case HTVSCROLL: TrackScrollBar(handle, static_cast<int16_t>(hit), lParam); return 0;
    case HTMENU:
    case HTSYSMENU: controls::TrackMenuFromFrame(handle, static_cast<int16_t>(hit), lParam); return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // This is the inverse of the sum in OnSysCommand: HTLEFT (10) becomes SC_SIZE + 1 and
        // HTBOTTOMRIGHT (17) becomes SC_SIZE + 8. Without WS_THICKFRAME the press on an edge does
        // nothing.
        if (window->style & WS_THICKFRAME)
            return SendMessage(handle, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), lParam);
        return 0;
    default: return 0;
    }
}

LRESULT OnNcLeftButtonDoubleClick(HWND handle, WPARAM hit, LPARAM lParam) {
    const Window* window = Find(handle);
    if (!window) return 0;
    if (static_cast<int16_t>(hit) == HTSYSMENU) return SendMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    // A second press on a scroll bar is a press like the first.
    if (static_cast<int16_t>(hit) == HTHSCROLL || static_cast<int16_t>(hit) == HTVSCROLL) {
        TrackScrollBar(handle, static_cast<int16_t>(hit), lParam);
        return 0;
    }
    // Restoring is tested before maximising; otherwise a maximised window with a maximise box
    // would be told to maximise again.
    if (static_cast<int16_t>(hit) == HTCAPTION && (window->iconic || window->maximized))
        return SendMessage(handle, WM_SYSCOMMAND, SC_RESTORE, 0);
    // A double click on the caption maximises a window that has the box.
    if (static_cast<int16_t>(hit) == HTCAPTION && (window->style & WS_MAXIMIZEBOX))
        return SendMessage(handle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    return 0;
}

// Offers the system limits to the window through WM_GETMINMAXINFO, then holds the size to whatever
// the window left in the structure. The result is written into the sender's own WINDOWPOS.
void ClampToMinMax(HWND handle, WINDOWPOS& pos) {
    MINMAXINFO info{};
    info.ptMinTrackSize = {static_cast<int16_t>(GetSystemMetrics(SM_CXMINTRACK)),
                           static_cast<int16_t>(GetSystemMetrics(SM_CYMINTRACK))};
    // 32767 is the largest signed 16-bit value, so there is in effect no upper limit unless the
    // window sets one.
    info.ptMaxTrackSize = {32767, 32767};
    SendPointerMessage(handle, WM_GETMINMAXINFO, 0, &info);
    // std::clamp needs its upper bound not to be below the lower one. If a window answers a
    // minimum of 100 and a maximum of 50, both bounds become 100 and the minimum wins.
    pos.cx = std::clamp(pos.cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    pos.cy = std::clamp(pos.cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
}

// Derives WM_MOVE and WM_SIZE from the flags of the finished change. A window that handles
// WM_WINDOWPOSCHANGED without passing it on does not get them from here.
LRESULT OnWindowPosChanged(HWND handle, const WINDOWPOS& pos) {
    const Window* window = Find(handle);
    if (!window) return 0;
    if (!(pos.flags & SWP_NOMOVE)) {
        // WM_MOVE reports the client corner in the parent's client coordinates: a window at (50,
        // 40) with insets of 4 and 23 reports (54, 63).
        const Rect client = ClientRectInWindow(*window).Offset(window->rect.left, window->rect.top);
        SendMessage(handle, WM_MOVE, 0, MAKELONG(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    }
    // The WM_MOVE handler may have destroyed or resized the window, so its record and client size
    // are read afresh.
    window = Find(handle);
    if (window && !(pos.flags & SWP_NOSIZE)) {
        const Rect client = ClientRectInWindow(*window);
        // A minimised window can still carry the maximized flag, so iconic is tested first.
        const WPARAM kind = window->iconic ? SIZE_MINIMIZED : window->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(handle, WM_SIZE, kind,
                    MAKELONG(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
    }
    return 0;
}

// The size includes the terminating zero: "Hello" with a size of 4 copies "Hel" and returns 3. A
// size of 0 must return early, or size - 1u would wrap round to a huge count.
LRESULT CopyText(const Window& window, WPARAM size, char* out) {
    if (!out || size == 0) return 0;
    const size_t count = std::min<size_t>(window.text.size(), size - 1u);
    std::memcpy(out, window.text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

// The record found here is for use before any message is sent. Helpers that send messages take the
// handle and look the window up themselves.
LRESULT DefaultAnswer(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(handle);
    if (!window) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCHITTEST:
        // Screen coordinates can be negative, left of or above the origin, so each word is
        // sign-extended: 0xFFFB is -5.
        return NonClientHitTest(*window, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))));
    case WM_NCPAINT: DrawNonClient(*window); return 0;
    case WM_NCACTIVATE:
        window->ncActive = wParam != 0;
        DrawNonClient(*window);
        return TRUE;
    case WM_ACTIVATE:
        // The high word is non-zero for a minimised window, which takes no focus here.
        // SetActiveWindow records the new active window before it sends this message, so SetFocus
        // does not start the activation again.
        if (wParam != WA_INACTIVE && !HIWORD(static_cast<DWORD>(lParam))) SetFocus(handle);
        return 0;
    case WM_MOUSEACTIVATE:
        if (window->style & WS_CHILD) {
            // A parent's non-zero answer wins; with 0 the child falls back to MA_ACTIVATE.
            if (LRESULT answer = SendMessage(window->parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: return OnSetCursor(*window, wParam, lParam);
    case WM_ERASEBKGND:
        // 0 reports that the background has not been erased.
        if (!HasBackground(*window)) return 0;
        FillBackground(*window, static_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The empty pair validates the update region; without it WM_PAINT would keep coming back.
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_SETTEXT: {
        const char* text = static_cast<const char*>(LParamToPointer(lParam));
        std::string copy = text ? text : "";   // made whole before the old text goes
        window->text.swap(copy);
        // The text shows in the frame only when there is a caption, so other windows need no
        // redraw.
        if (InsetsOf(*window).caption) DrawNonClient(*window);
        return TRUE;
    }
    case WM_GETTEXT: return CopyText(*window, wParam, static_cast<char*>(LParamToPointer(lParam)));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_WINDOWPOSCHANGING:
        // Tracking limits hold for a sizable window in its normal state. Pure moves and minimised
        // or maximised sizes pass unchanged.
        if (auto* pos = static_cast<WINDOWPOS*>(LParamToPointer(lParam));
            pos && !(pos->flags & SWP_NOSIZE) && (window->style & WS_THICKFRAME) && !window->iconic &&
            !window->maximized)
            ClampToMinMax(handle, *pos);
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (const auto* pos = static_cast<const WINDOWPOS*>(LParamToPointer(lParam)))
            return OnWindowPosChanged(handle, *pos);
        return 0;
    case WM_NCLBUTTONDOWN: return OnNcLeftButtonDown(handle, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return OnNcLeftButtonDoubleClick(handle, wParam, lParam);
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == 0xF100 || (wParam & 0xFFF0) == 0xF090)   // SC_KEYMENU, SC_MOUSEMENU
            return controls::MenuSysCommand(handle, wParam, lParam);
        return OnSysCommand(handle, wParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return controls::DefaultMenuKey(handle, message, wParam, lParam);
    case WM_CANCELMODE:
        // Another window's capture must not be dropped, so ownership is checked first.
        if (GetCapture() == handle) ReleaseCapture();
        return 0;
    default: return 0;
    }
}

}  // namespace

}  // namespace user

using namespace user;

// Memory running out answers 0: WM_NCCREATE then fails the window's making,
// WM_SETTEXT keeps the old text.
LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    return gdi::AnswerOrOnNoMemoryInProcedure([&] { return DefaultAnswer(handle, message, wParam, lParam); },
                                              [] { return LRESULT{0}; });
}
