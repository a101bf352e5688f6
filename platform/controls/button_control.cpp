// The "button" control: push buttons (the default one with a heavier
// outline), check boxes, radio buttons and group boxes, pressed with the
// mouse (held while the capture lasts, clicked on release inside) or the
// space bar, telling the parent BN_CLICKED.
#include "controls/controls_internal.h"
#include "platform/dialogs.h"

namespace controls {
namespace {

// A window procedure draws and runs all the button kinds, with the low bits of the window style
// choosing the kind on each call. What the style cannot hold (check, pushed look, press in
// progress) sits in a per-window ButtonState. Input handlers change that state and invalidate the
// window, and the next WM_PAINT reads it back. Mouse and space bar both end in Click, which
// updates the check through BM_SETCHECK before the parent is told. A press must be started here
// before its release counts, and losing the focus or WM_CANCELMODE drops it without a click.
struct ButtonState {
    WPARAM check = BST_UNCHECKED;
    bool pressed = false;    // drawn pushed in
    bool tracking = false;   // the mouse button went down on it
    bool spaceDown = false;
};

// One table serves all buttons. WM_NCDESTROY removes a window's entry, so a later window that gets
// the same handle does not inherit its check.
StateTable<ButtonState>& States() {
    static StateTable<ButtonState> table;
    return table;
}

constexpr int kCheckBoxSize = 13;
constexpr int kCheckTextGap = 4;
// These two bits are reported by BM_GETSTATE above the check value. The BST_ values run from 0 to
// 2 and fit in the two bits below, so the parts can be ORed together.
constexpr WPARAM kFocusStateBit = 0x0008;
constexpr WPARAM kPushedStateBit = 0x0004;

// Reads the style afresh on each call, so a type changed with BM_SETSTYLE takes effect at once and
// no copy has to be kept in step.
DWORD TypeOf(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & kButtonTypeMask;
}

bool IsPushButton(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

COLORREF LabelInk(HWND window) {
    return IsWindowEnabled(window) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
}

// The rectangle the label takes inside `area`, for the focus outline.
RECT LabelBox(HWND window, const RECT& area, UINT format) {
    const std::string text = TextOf(window);
    const int width = TextWidthOf(FontOf(window), text);
    const int height = LineHeightOf(FontOf(window));
    RECT box;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    int left = area.left;
    if (format & DT_CENTER) left = area.left + (area.right - area.left - width) / 2;
    SetRect(&box, left - 1, top, left + width + 1, top + height);
    return box;
}

void PaintPushButton(HWND window, HDC dc, const ButtonState& state) {
    RECT client;
    GetClientRect(window, &client);
    const bool isDefault = TypeOf(window) == BS_DEFPUSHBUTTON;
    DrawButtonFace(dc, client, state.pressed ? FaceState::Pressed : FaceState::Raised,
                   isDefault ? 2 : 1);
    RECT text = client;
    // The label moves with the pushed face. The focus outline below is computed from the same
    // shifted rectangle, so it moves along.
    if (state.pressed) OffsetRect(&text, 1, 1);
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(dc, FontOf(window), TextOf(window), text, kFormat, LabelInk(window));
    if (GetFocus() == window) DrawFocusRect(dc, LabelBox(window, text, kFormat));
}

void DrawCheckMark(HDC dc, const RECT& box) {
    // An X from corner to corner inside the frame.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const int size = box.right - box.left;
    // The loop skips the first and last pixel, which belong to the frame. With a 13 pixel box i
    // runs from 1 to 11, and at i = 6 both strokes meet on the same centre pixel, left + 6.
    for (int i = 1; i < size - 1; ++i) {
        FillColor(dc, box.left + i, box.top + i, box.left + i + 1, box.top + i + 1, ink);
        FillColor(dc, box.right - 1 - i, box.top + i, box.right - i, box.top + i + 1, ink);
    }
}

void DrawRadioMark(HDC dc, const RECT& box, bool checked) {
    // The saved DC state brings back the earlier pen and brush at the end, so later drawing in the
    // same paint is not affected by the stock objects selected here.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (checked) {
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // Three pixels off each side of a 13 pixel circle leave a dot 7 pixels across, drawn over
        // the white inside.
        Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
    }
    RestoreDC(dc, saved);
}

void PaintCheckOrRadio(HWND window, HDC dc, const ButtonState& state) {
    RECT client;
    GetClientRect(window, &client);
    FillColor(dc, client.left, client.top, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
    // Centres the mark on the height: in a client area 20 high, (20 - 13) / 2 puts its top at 3.
    // The label then starts 4 pixels after the mark, at x = 17.
    const int top = client.top + (client.bottom - client.top - kCheckBoxSize) / 2;
    RECT box;
    SetRect(&box, client.left, top, client.left + kCheckBoxSize, top + kCheckBoxSize);
    if (IsRadio(TypeOf(window))) {
        DrawRadioMark(dc, box, state.check == BST_CHECKED);
    } else {
        FillColor(dc, box.left, box.top, box.right, box.bottom, GetSysColor(COLOR_WINDOW));
        FrameColor(dc, box.left, box.top, box.right, box.bottom, GetSysColor(COLOR_WINDOWFRAME));
        // A second frame inside the first makes the border look two pixels thick while the box is
        // held down.
        if (state.pressed)
            FrameColor(dc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1,
                       GetSysColor(COLOR_WINDOWFRAME));
        if (state.check == BST_CHECKED) DrawCheckMark(dc, box);
    }
    RECT text = client;
    text.left = static_cast<int16_t>(box.right + kCheckTextGap);
    constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(dc, FontOf(window), TextOf(window), text, kFormat, LabelInk(window));
    if (GetFocus() == window) DrawFocusRect(dc, LabelBox(window, text, kFormat));
}

void PaintGroupBox(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    // The top edge of the frame runs through the middle of the label's line. With a line height of
    // 13, half is 6, so the frame starts at y = 6 and the label takes rows 0 to 12.
    const int half = LineHeightOf(FontOf(window)) / 2;
    FrameColor(dc, client.left, client.top + half, client.right, client.bottom,
               GetSysColor(COLOR_WINDOWFRAME));
    const std::string text = TextOf(window);
    // Without a label the top edge stays unbroken.
    if (text.empty()) return;
    const int width = TextWidthOf(FontOf(window), text);
    // Cuts a gap in the frame already drawn, so this must come after the frame and before the
    // label. The text starts at 8, and the gap runs from 6 to 10 + width, two pixels clear on both
    // sides.
    FillColor(dc, client.left + 6, client.top, client.left + 10 + width,
              client.top + 2 * half + 1, GetSysColor(COLOR_WINDOW));
    RECT label;
    SetRect(&label, client.left + 8, client.top, client.right, client.top + 2 * half + 1);
    DrawLabel(dc, FontOf(window), text, label, DT_LEFT | DT_SINGLELINE, LabelInk(window));
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region. Without this pair WM_PAINT would keep coming
    // back.
    const HDC dc = BeginPaint(window, &paint);
    const ButtonState& state = States().Of(window);
    const DWORD type = TypeOf(window);
    if (IsPushButton(type))
        PaintPushButton(window, dc, state);
    else if (type == BS_GROUPBOX)
        PaintGroupBox(window, dc);
    else
        PaintCheckOrRadio(window, dc, state);
    EndPaint(window, &paint);
}

void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// The early return matters because WM_MOUSEMOVE and repeated WM_KEYDOWN call this with an
// unchanged value over and over; a repaint is asked for only when the look changes.
void SetPressed(HWND window, bool pressed) {
    ButtonState& state = States().Of(window);
    if (state.pressed == pressed) return;
    state.pressed = pressed;
    Redraw(window);
}

// The other radio buttons of the group lose their check.
void UncheckOtherRadios(HWND window) {
    const HWND parent = GetParent(window);
    // Walks round the group and stops on coming back to the starting button, or on null. Controls
    // that do not answer WM_GETDLGCODE with DLGC_RADIOBUTTON are passed over, so a group may hold
    // other kinds of control too.
    for (HWND other = GetNextDlgGroupItem(parent, window, FALSE); other && other != window;
         other = GetNextDlgGroupItem(parent, other, FALSE))
        if (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
}

// Auto check boxes toggle and auto radio buttons check themselves before the
// parent hears of the click.
void Click(HWND window) {
    const DWORD type = TypeOf(window);
    if (type == BS_AUTOCHECKBOX) {
        // Whatever is not BST_CHECKED becomes checked, so repeated clicks go from 0 to 1 and back
        // to 0. Plain check boxes and radio buttons fall through both branches: their check stays
        // as it is, and the parent has to set it on BN_CLICKED.
        const WPARAM check = States().Of(window).check;
        SendMessage(window, BM_SETCHECK, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (type == BS_AUTORADIOBUTTON) {
        SendMessage(window, BM_SETCHECK, BST_CHECKED, 0);
        UncheckOtherRadios(window);
    }
    // Comes last because the parent may read the check, or even destroy the button, while handling
    // it. The callers touch no button state after Click returns.
    NotifyParent(window, BN_CLICKED);
}

bool InsideClient(HWND window, LPARAM lParam) {
    RECT client;
    GetClientRect(window, &client);
    // The coordinates must be read as signed. While the mouse is captured the pointer can be left
    // of or above the window, and an x word of 0xFFFB means -5, not 65531. PtInRect counts the
    // left and top edges as inside, the right and bottom edges as outside.
    const POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                  static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    return PtInRect(&client, p) != FALSE;
}

// Tells the dialog code how to treat the button. The radio bit is also what UncheckOtherRadios
// looks for, and a group box answers as static because it takes no input.
LRESULT DialogCode(HWND window) {
    const DWORD type = TypeOf(window);
    if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

LRESULT OnButtonDown(HWND window) {
    if (TypeOf(window) == BS_GROUPBOX) return 0;
    // SetFocus sends its focus messages before it returns, so they are over before the capture is
    // taken and the press is recorded.
    SetFocus(window);
    SetCapture(window);
    States().Of(window).tracking = true;
    SetPressed(window, true);
    return 0;
}

LRESULT OnButtonUp(HWND window, LPARAM lParam) {
    ButtonState& state = States().Of(window);
    // The press began elsewhere or was cancelled meanwhile, so this release is no click.
    if (!state.tracking) return 0;
    state.tracking = false;
    ReleaseCapture();
    // The button is raised before Click, so a parent that asks for BM_GETSTATE in its BN_CLICKED
    // handler does not see it still pushed.
    SetPressed(window, false);
    if (InsideClient(window, lParam)) Click(window);
    return 0;
}

}  // namespace

LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    // Reports the background as erased, so nothing is wiped before WM_PAINT draws and the button
    // does not flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click. Treating it as a plain press
    // makes two fast clicks count as two.
    case WM_LBUTTONDBLCLK: return OnButtonDown(window);
    case WM_MOUSEMOVE:
        // While held, the button rises when the pointer leaves it and sinks again when the pointer
        // returns.
        if (States().Of(window).tracking) SetPressed(window, InsideClient(window, lParam));
        return 0;
    case WM_LBUTTONUP: return OnButtonUp(window, lParam);
    case WM_CANCELMODE:
    case WM_KILLFOCUS: {
        ButtonState& state = States().Of(window);
        // The capture is given back only if this window still holds it, since another window may
        // have taken it. With tracking cleared, the mouse release that follows finds nothing to
        // finish.
        if (state.tracking && GetCapture() == window) ReleaseCapture();
        state.tracking = state.spaceDown = false;
        state.pressed = false;
        // Redraws even if the button was not pushed, because the focus outline has to go.
        // SetPressed would skip that case.
        Redraw(window);
        return 0;
    }
    case WM_SETFOCUS: Redraw(window); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && TypeOf(window) != BS_GROUPBOX) {
            States().Of(window).spaceDown = true;
            SetPressed(window, true);
        }
        return 0;
    case WM_KEYUP:
        // A space bar pressed in another window and let go here has no spaceDown and does not
        // click.
        if (wParam == VK_SPACE && States().Of(window).spaceDown) {
            States().Of(window).spaceDown = false;
            SetPressed(window, false);
            Click(window);
        }
        return 0;
    case WM_CHAR: return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(States().Of(window).check);
    // Changes this button alone. Clearing the rest of a radio group is done by Click, so a program
    // that sends this message to a radio button must uncheck the others itself.
    case BM_SETCHECK: {
        ButtonState& state = States().Of(window);
        if (state.check != wParam) {
            state.check = wParam;
            Redraw(window);
        }
        return 0;
    }
    case BM_GETSTATE: {
        const ButtonState& state = States().Of(window);
        // A checked button that is held down and has the focus gives 1 | 4 | 8 = 13.
        return static_cast<LRESULT>(state.check | (state.pressed ? kPushedStateBit : 0) |
                                    (GetFocus() == window ? kFocusStateBit : 0));
    }
    case BM_SETSTATE: SetPressed(window, wParam != 0); return 0;
    case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
        SetWindowLong(window, GWL_STYLE,
                      static_cast<LONG>((style & ~kButtonTypeMask) | (wParam & kButtonTypeMask)));
        if (LOWORD(static_cast<DWORD>(lParam))) Redraw(window);
        return 0;
    }
    case WM_GETDLGCODE: return DialogCode(window);
    case WM_SETTEXT: {
        // DefWindowProc stores the text, which the paint code later reads back through TextOf.
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        Redraw(window);
        return result;
    }
    case WM_ENABLE: Redraw(window); return 0;
    case WM_SETFONT:
        SetFontOf(window, static_cast<HFONT>(wParam));
        if (LOWORD(static_cast<DWORD>(lParam))) Redraw(window);
        return 0;
    case WM_GETFONT: return FontOf(window);
    case WM_NCDESTROY:
        States().Forget(window);
        ForgetFontOf(window);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace controls
