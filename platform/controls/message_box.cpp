// MessageBox: a modal dialog with the icon on the left, the text word-wrapped
// beside it, and the buttons of the type centred below, the default one
// chosen by MB_DEFBUTTON. The owner is disabled while it shows; with
// MB_TASKMODAL (or no owner) every top-level window of the application is.
#include <algorithm>
#include <cstring>

#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"
#include "controls/message_box_internal.h"

namespace controls {
namespace {

// Builds a message box as a dialog from an empty template and fills it with child windows placed
// in pixels. The text is measured first, LayOut turns its size into rectangles for the icon, the
// text and the buttons, and the window is then sized so that its client area fits them. Other
// windows are disabled only once the box is complete, and RunModal runs until MessageBoxProcedure
// ends the dialog with a button's id. The windows disabled for the box are enabled again before
// the owner is made active.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 10;
constexpr int kMaxTextWidth = 420;
// Ids for the icon and the text, which MessageBoxProcedure leaves out so that a command from them
// can't end the box.
constexpr WORD kIconId = 0xFFF0;
constexpr WORD kTextId = 0xFFFF;
inline const char* const kIconClass = "#msgicon";

LRESULT IconProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillColor(dc, 0, 0, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
        // The kind of icon travels in the child's own style bits, where MessageBox put it on
        // creation.
        DrawMessageIcon(dc, static_cast<UINT>(GetWindowLong(window, GWL_STYLE) & MB_ICONMASK));
        EndPaint(window, &paint);
        return 0;
    }
    // WM_PAINT fills the whole client area itself, so erasing first would only flicker.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProc(window, message, wParam, lParam);
}

// A button ends the box with its id; Escape (IDCANCEL) ends it only when it
// has a Cancel button, or OK alone.
BOOL MessageBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND || wParam == kTextId || wParam == kIconId) return FALSE;
    // Commands whose id belongs to no child don't end the box here.
    if (GetDlgItem(dialog, static_cast<int>(wParam))) {
        EndDialog(dialog, static_cast<int>(wParam));
    } else if (wParam == IDCANCEL && GetDlgItem(dialog, IDOK) && !GetDlgItem(dialog, IDNO) &&
               !GetDlgItem(dialog, IDRETRY)) {
        // Escape in a box with OK alone returns IDOK. A Yes/No or Abort/Retry/Ignore box has no OK
        // button, so it stays open.
        EndDialog(dialog, IDOK);
    }
    return TRUE;
}

// A word wider than a line (a long path) is broken where the line ends, as
// an edit control breaks it, so the box keeps to its width and every part
// of the text, its end too, is seen.
std::string BreakLongWords(HFONT font, const std::string& text) {
    const HDC dc = GetDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    auto widthOf = [dc](const std::string& part) {
        return static_cast<int>(LOWORD(GetTextExtent(dc, part.c_str(), static_cast<int>(part.size()))));
    };
    std::string broken, word;
    auto flushWord = [&]() {
        while (widthOf(word) > kMaxTextWidth) {
            size_t fits = 1;
            while (fits < word.size() && widthOf(word.substr(0, fits + 1)) <= kMaxTextWidth) ++fits;
            broken += word.substr(0, fits) + "\n";
            word.erase(0, fits);
        }
        broken += word;
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            flushWord();
            broken += c;
        } else {
            word += c;
        }
    }
    flushWord();
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    return broken;
}

SIZE MeasureText(HFONT font, const std::string& text) {
    RECT r;
    SetRect(&r, 0, 0, kMaxTextWidth, 0);
    const HDC dc = GetDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    // DT_CALCRECT sets the rectangle to the wrapped text's size without drawing. DT_NOPREFIX
    // matches SS_NOPREFIX on the text child, so an ampersand is measured as it is shown.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The old font is put back before the DC is released.
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    return {static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top)};
}

struct BoxLayout {
    RECT icon{}, text{};
    std::vector<RECT> buttons;
    int width = 0, height = 0;
};

// Rectangles are in client pixels. At least one button is expected, which ButtonsFor provides for
// every type.
BoxLayout LayOut(const SIZE& text, bool hasIcon, size_t buttonCount) {
    BoxLayout layout;
    int x = kMargin;
    const int contentHeight = std::max<int>(text.cy, hasIcon ? kMessageIconSize : 0);
    if (hasIcon) {
        SetRect(&layout.icon, x, kMargin, x + kMessageIconSize, kMargin + kMessageIconSize);
        x += kMessageIconSize + kMargin;
    }
    // Text shorter than the icon is centred beside it: 16 pixels of text in a content height of 32
    // starts at 12 + 8 = 20.
    const int textTop = kMargin + (contentHeight - text.cy) / 2;
    SetRect(&layout.text, x, textTop, x + text.cx, textTop + text.cy);
    // Three buttons take 3 * 75 + 2 * 10 = 245 pixels.
    const int row = static_cast<int>(buttonCount) * kButtonWidth +
                    static_cast<int>(buttonCount - 1) * kButtonGap;
    // Whichever is wider, text or buttons, sets the width. With three buttons it is at least 245 +
    // 24 = 269.
    layout.width = std::max(x + text.cx + kMargin, row + 2 * kMargin);
    const int buttonTop = kMargin + contentHeight + kMargin;
    int bx = (layout.width - row) / 2;
    for (size_t i = 0; i < buttonCount; ++i, bx += kButtonWidth + kButtonGap) {
        RECT r;
        SetRect(&r, bx, buttonTop, bx + kButtonWidth, buttonTop + kButtonHeight);
        layout.buttons.push_back(r);
    }
    layout.height = buttonTop + kButtonHeight + kMargin;
    return layout;
}

HWND MakeChild(HWND dialog, const char* className, const char* text, DWORD style, const RECT& r, WORD id) {
    const HWND child = CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, dialog, id, 0, nullptr);
    // The same font MeasureText is given, or the text would wrap differently from the rectangle
    // made for it.
    SendMessage(child, WM_SETFONT, GetStockObject(SYSTEM_FONT), 0);
    return child;
}

// Windows that must not take input while the box shows.
std::vector<HWND> DisableForBox(HWND owner, UINT type, HWND box) {
    std::vector<HWND> disabled;
    const bool task = (type & MB_TASKMODAL) || !owner;
    if (!task) {
        if (IsWindowEnabled(owner)) {
            disabled.push_back(owner);
            EnableWindow(owner, FALSE);
        }
        return disabled;
    }
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != box && IsWindowVisible(w) && IsWindowEnabled(w)) disabled.push_back(w);
    for (HWND w : disabled) EnableWindow(w, FALSE);
    return disabled;
}

void EnableAgain(const std::vector<HWND>& disabled) {
    for (HWND w : disabled)
        if (IsWindow(w)) EnableWindow(w, TRUE);
}

}  // namespace

// The order is the order on screen, left to right, and also what MB_DEFBUTTON counts by. An
// unknown type gives a lone OK.
std::vector<MessageButton> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

}  // namespace controls

using namespace controls;

namespace {

// The box's parts under its frame; false when one could not be made.
bool FillBox(HWND box, const BoxLayout& layout, const std::string& body, UINT type,
             const std::vector<MessageButton>& buttons);

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    RegisterPrivateClassOnce(kIconClass, GuardedProcedure<IconProcedure>);
    const HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    const std::string body = BreakLongWords(font, text ? text : "");
    const UINT icon = type & MB_ICONMASK;
    const std::vector<MessageButton> buttons = ButtonsFor(type);
    const BoxLayout layout = LayOut(MeasureText(font, body), icon != 0, buttons.size());

    // An empty template: the box's parts are placed in pixels below.
    DialogTemplate frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.caption = caption ? caption : "Error";
    const HWND box = CreateDialogFromTemplate(0, frame, owner, MessageBoxProcedure, 0);
    if (!box) return 0;
    std::vector<HWND> disabled;
    int result = 0;
    try {
        if (!FillBox(box, layout, body, type, buttons)) {
            DestroyWindow(box);
            return 0;
        }
        disabled = DisableForBox(owner, type, box);
        result = RunModal(box, 0);
    } catch (...) {   // out of memory: no half-made box stays, nothing stays disabled
        EnableAgain(disabled);
        if (IsWindow(box)) DestroyWindow(box);
        throw;
    }
    EnableAgain(disabled);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    return result;
}

bool FillBox(HWND box, const BoxLayout& layout, const std::string& body, UINT type,
             const std::vector<MessageButton>& buttons) {
    const UINT icon = type & MB_ICONMASK;
    // The frame's size is measured on a window larger than its frame.
    SetWindowPos(box, 0, 0, 0, layout.width + 64, layout.height + 64, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer, client;
    GetWindowRect(box, &outer);
    GetClientRect(box, &client);
    const int width = layout.width + (outer.right - outer.left - client.right);
    const int height = layout.height + (outer.bottom - outer.top - client.bottom);
    // Centred on the screen.
    SetWindowPos(box, 0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (icon && !MakeChild(box, kIconClass, "", icon, layout.icon, kIconId)) return false;
    if (!MakeChild(box, kStaticClass, body.c_str(), SS_LEFT | SS_NOPREFIX, layout.text, kTextId)) return false;
    const size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    HWND focus = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const DWORD style = (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                            (i == 0 ? WS_GROUP : 0);
        const HWND button = MakeChild(box, kButtonClass, buttons[i].text, style, layout.buttons[i],
                                      static_cast<WORD>(buttons[i].id));
        if (!button) return false;
        if (DialogState* state = FindDialog(box)) state->controls.push_back(button);
        if (i == defaultIndex) focus = button;
    }
    if (DialogState* state = FindDialog(box)) {
        state->lastFocus = focus;
        state->defaultId = static_cast<WORD>(buttons[defaultIndex].id);
    }
    return true;
}

}  // namespace

// Memory running out answers 0, as Windows does when the box cannot be made.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&] { return ShowMessageBox(owner, text, caption, type); });
}
