// Private to the controls part: what the standard controls share (their
// fonts, notifying the parent, the 3-D faces and frames they draw, their
// per-window state tables) and the class names.
#pragma once

#include <map>
#include <string>

#include "gdi/no_memory_guard.h"
#include "platform/controls.h"
#include "platform/font.h"
#include "platform/gdi.h"

namespace controls {

inline constexpr const char* kStaticClass = "static";
inline constexpr const char* kButtonClass = "button";
inline constexpr const char* kEditClass = "edit";
inline constexpr const char* kScrollBarClass = "scrollbar";
inline constexpr const char* kListBoxClass = "listbox";

// Registers every class of the part (controls, dialogs, menu popups) once.
void RegisterStandardClasses();
// Registers a class the part uses inside its own windows (the message box's
// icon, the font dialog's sample), with the arrow cursor, the first time
// it is asked for.
void RegisterPrivateClassOnce(const char* name, WNDPROC procedure);

// ---- Running out of memory ----

// What a control answers when memory ran out handling `message`: -1 to
// WM_CREATE (the control is not made), 0 to the rest.
LRESULT NoMemoryAnswer(HWND window, UINT message);

// A procedure of the part as its class is registered: the calls it makes
// answer for themselves, and memory running out in its own work answers
// `Answer` instead of throwing out through SendMessage or DispatchMessage.
template <WNDPROC Procedure, LRESULT (*Answer)(HWND, UINT) = NoMemoryAnswer>
LRESULT GuardedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gdi::AnswerOrOnNoMemoryInProcedure(
        [&] { return Procedure(window, message, wParam, lParam); }, [&] { return Answer(window, message); });
}

// ---- Per-window state ----

// State of one kind of control, made on first use and dropped with the
// window (call Forget on WM_NCDESTROY).
template <typename State>
class StateTable {
public:
    State& Of(HWND window) { return states_[window]; }
    State* Find(HWND window) {
        auto it = states_.find(window);
        return it == states_.end() ? nullptr : &it->second;
    }
    void Forget(HWND window) { states_.erase(window); }

private:
    std::map<HWND, State> states_;
};

// The font a control draws with: the one WM_SETFONT gave, else the system font.
HFONT FontOf(HWND window);
void SetFontOf(HWND window, HFONT font);
void ForgetFontOf(HWND window);

// Sends WM_COMMAND (id, MAKELONG(control, code)) to the control's parent.
void NotifyParent(HWND control, WORD code);

// ---- Drawing ----

void FillColor(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void FrameColor(HDC dc, int left, int top, int right, int bottom, COLORREF color);
// A push-button face: the black outline with rounded corners, the raised
// white/grey edges (sunken when pressed), the face colour inside.
enum class FaceState : uint8_t { Raised, Pressed };
void DrawButtonFace(HDC dc, const RECT& rect, FaceState state, int outline);
// A dotted focus rectangle (exclusive-or, drawing it twice removes it).
void DrawFocusRect(HDC dc, const RECT& rect);
// Text with & mnemonics, in the control's font and the given colour.
void DrawLabel(HDC dc, HFONT font, const std::string& text, RECT rect, UINT format,
               COLORREF color);
// The height of a line of text in a font.
int LineHeightOf(HFONT font);
int TextWidthOf(HFONT font, const std::string& text);

// A DC for a control's client area with its font selected, released on scope exit.
class ControlDc {
public:
    explicit ControlDc(HWND window);
    ~ControlDc();
    ControlDc(const ControlDc&) = delete;
    ControlDc& operator=(const ControlDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

// Text of a window as a std::string.
std::string TextOf(HWND window);
// The character after the first single '&' (lower-cased), 0 when none.
char MnemonicOf(const std::string& text);

}  // namespace controls
