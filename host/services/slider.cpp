// The "Slider" control: range and position, the thumb window placed by the
// position, dragging with the mouse (notifying the parent), and the track.
#include "host/slider.h"

#include <algorithm>
#include <map>

#include "platform/controls.h"
#include "platform/gdi.h"

namespace {

// Runs a slider as two windows: the slider itself, which draws the track and holds the value, and
// a child window for the thumb. The state of each slider sits in one map keyed by window, entered
// at WM_CREATE and erased at WM_NCDESTROY. The thumb passes its mouse messages to the slider in
// the slider's coordinates, so a single set of drag functions serves both windows. Mouse and keys
// change the position through MoveTo and then notify the parent, while positions and ranges set by
// message change it silently. Both classes must be registered before a slider is created.
inline const char* const kThumbClassName = "SliderThumb";
constexpr COLORREF kTrackShadow = RGB(128, 128, 128);
constexpr COLORREF kTrackLight = RGB(224, 224, 224);
constexpr COLORREF kTrackFace = RGB(192, 192, 192);
constexpr int kTrackHeight = 4;

// SliderSetRange keeps minimum <= maximum, which Clamp relies on.
struct SliderState {
    int16_t minimum = kSliderDefaultMinimum;
    int16_t maximum = kSliderDefaultMaximum;
    int16_t position = kSliderDefaultMinimum;
    HWND thumb = 0;
    SliderThumbProc drawThumb = nullptr;
    bool dragging = false;
    int grabOffset = 0;   // cursor x minus thumb left while dragging
};

// A std::map keeps its elements in place, so a SliderState reference held by a handler stays good
// while other sliders come and go; it ends when its own entry is erased.
std::map<HWND, SliderState>& Sliders() {
    static std::map<HWND, SliderState> sliders;
    return sliders;
}

// Looks up without inserting, so a null result also serves GetControlValue and SetControlValue as
// the test for "not a slider".
SliderState* StateOf(HWND slider) {
    auto it = Sliders().find(slider);
    return it == Sliders().end() ? nullptr : &it->second;
}

// Takes an int so that a step past the 16-bit range, such as 32767 + 1, reaches the clamp before
// it is narrowed.
int16_t Clamp(const SliderState& state, int value) {
    return static_cast<int16_t>(std::clamp<int>(value, state.minimum, state.maximum));
}

int ThumbWidth(HWND slider) {
    RECT client;
    GetClientRect(slider, &client);
    // In a slider narrower than the usual thumb the thumb fills the whole width and its travel is
    // 0.
    return std::min<int>(kSliderThumbWidth, client.right);
}

// Pixels the thumb's left edge can travel.
int TravelOf(HWND slider) {
    RECT client;
    GetClientRect(slider, &client);
    return std::max(0, client.right - ThumbWidth(slider));
}

// Thumb left = (position − minimum) × travel / (maximum − minimum), rounded.
int ThumbLeftFor(HWND slider, const SliderState& state) {
    const int span = state.maximum - state.minimum;
    // An empty range would divide by zero below. Otherwise half the span is added to round: range
    // 0 to 100, position 50 and travel 201 give (10050 + 50) / 100 = 101.
    if (span <= 0) return 0;
    return ((state.position - state.minimum) * TravelOf(slider) + span / 2) / span;
}

// The position whose thumb left edge lies nearest to `left`.
int16_t PositionForThumbLeft(HWND slider, const SliderState& state, int left) {
    const int travel = TravelOf(slider);
    const int span = state.maximum - state.minimum;
    if (travel <= 0 || span <= 0) return state.minimum;
    // Clamping first pins a drag beyond either end to that end and keeps the dividend free of
    // negative offsets. With range 0 to 100 and travel 200, left 51 gives (5100 + 100) / 200 = 26,
    // and ThumbLeftFor then puts the thumb at 52: it snaps to positions.
    left = std::clamp(left, 0, travel);
    return Clamp(state, state.minimum + (left * span + travel / 2) / travel);
}

void PlaceThumb(HWND slider, const SliderState& state) {
    // The handle is 0 until WM_CREATE has made the thumb.
    if (!state.thumb) return;
    RECT client;
    GetClientRect(slider, &client);
    MoveWindow(state.thumb, ThumbLeftFor(slider, state), 0, ThumbWidth(slider), client.bottom, TRUE);
}

// The control id goes in wParam, the slider's handle in the low word of lParam and the code in the
// high word. SendMessage returns only after the parent has handled it.
void Notify(HWND slider, WORD code) {
    const HWND parent = GetParent(slider);
    if (parent) SendMessage(parent, WM_COMMAND, GetWindowWord(slider, GWW_ID), MAKELONG(slider, code));
}

// Moves the thumb; true when the position changed.
bool MoveTo(HWND slider, SliderState& state, int value) {
    // An unchanged position returns false, so callers neither move the thumb nor notify again. The
    // new position is stored before PlaceThumb, which computes from it.
    const int16_t clamped = Clamp(state, value);
    if (clamped == state.position) return false;
    state.position = clamped;
    PlaceThumb(slider, state);
    return true;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The track: a sunken groove across the middle, the thumb moving over it.
void PaintTrack(HWND slider, HDC dc) {
    RECT client;
    GetClientRect(slider, &client);
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    const int half = kSliderThumbWidth / 2;
    const int top = (client.bottom - kTrackHeight) / 2;
    // The groove starts and ends half a thumb in from the sides, under the thumb's middle at its
    // two extremes. In a very narrow slider both ends meet at the centre instead of crossing.
    RECT groove{static_cast<int16_t>(std::min<int>(half, client.right / 2)), static_cast<int16_t>(top),
                static_cast<int16_t>(std::max<int>(client.right - half, client.right / 2)),
                static_cast<int16_t>(top + kTrackHeight)};
    FillSolid(dc, groove, kTrackFace);
    // FillRect leaves out the right and bottom edges, so each strip is exactly one pixel thick.
    // Dark top and left with a light bottom make the groove look sunken.
    RECT edge = groove;
    edge.bottom = static_cast<int16_t>(edge.top + 1);
    FillSolid(dc, edge, kTrackShadow);
    edge = groove;
    edge.right = static_cast<int16_t>(edge.left + 1);
    FillSolid(dc, edge, kTrackShadow);
    edge = groove;
    edge.top = static_cast<int16_t>(edge.bottom - 1);
    FillSolid(dc, edge, kTrackLight);
}

// The thumb without an owner's callback: a raised grey knob.
void PaintPlainThumb(HWND thumb, HDC dc) {
    RECT client;
    GetClientRect(thumb, &client);
    FillSolid(dc, client, kTrackFace);
    // A stock brush is not deleted after use, unlike those FillSolid makes.
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FrameRect(dc, &client, black);
}

// With the thumb at 40 and 10 wide, a press at 43 stores offset 3 and asks for left 40 again; a
// press at 100 stores 5 and asks for left 95.
void BeginDrag(HWND slider, SliderState& state, int x) {
    const int left = ThumbLeftFor(slider, state);
    const int width = ThumbWidth(slider);
    // A press on the thumb keeps it under the cursor where it was taken; a
    // press beside it brings the thumb's middle to the cursor first.
    state.grabOffset = (x >= left && x < left + width) ? x - left : width / 2;
    state.dragging = true;
    // Capture keeps moves and the release coming to the slider after the cursor has left it.
    SetCapture(slider);
    if (MoveTo(slider, state, PositionForThumbLeft(slider, state, x - state.grabOffset)))
        Notify(slider, kSliderTracking);
}

void DragTo(HWND slider, SliderState& state, int x) {
    if (MoveTo(slider, state, PositionForThumbLeft(slider, state, x - state.grabOffset)))
        Notify(slider, kSliderTracking);
}

// The flag is cleared before capture is released and the parent told, so a message arriving during
// either finds no drag to end a second time. The release is sent even if the position never
// changed.
void EndDrag(HWND slider, SliderState& state) {
    state.dragging = false;
    if (GetCapture() == slider) ReleaseCapture();
    Notify(slider, kSliderReleased);
}

// The word is signed: with capture, a cursor 5 pixels left of the slider arrives as 65531 and must
// read as -5.
int16_t MouseX(LPARAM lParam) { return static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))); }

LRESULT SliderMouse(HWND slider, SliderState& state, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (IsWindowEnabled(slider)) BeginDrag(slider, state, MouseX(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (state.dragging) DragTo(slider, state, MouseX(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (state.dragging) {
            // The release point counts as a last move, so the owner hears of a changed position as
            // tracking before it gets the release.
            DragTo(slider, state, MouseX(lParam));
            EndDrag(slider, state);
        }
        return 0;
    case WM_CANCELMODE:
        // A cancelled drag keeps the position reached so far.
        if (state.dragging) EndDrag(slider, state);
        return 0;
    default: return 0;
    }
}

// A key moves the thumb as one finished change (the button is not held, so
// the owner takes it as a release). The slider only has the keyboard when it
// was given the focus (a tab stop in a dialog): a press does not take it.
LRESULT SliderKey(HWND slider, SliderState& state, WPARAM key) {
    // A page is a tenth of the range but at least 1: 0 to 255 pages by 25, 0 to 5 by 1.
    const int page = std::max(1, (state.maximum - state.minimum) / 10);
    int target = state.position;
    switch (key) {
    case VK_LEFT:
    case VK_UP: target -= 1; break;
    case VK_RIGHT:
    case VK_DOWN: target += 1; break;
    case VK_PRIOR: target -= page; break;
    case VK_NEXT: target += page; break;
    case VK_HOME: target = state.minimum; break;
    case VK_END: target = state.maximum; break;
    default: return 0;
    }
    // Keys are ignored while the mouse holds the thumb. A target past the end is clamped by
    // MoveTo, so a key pressed at the end sends nothing.
    if (!state.dragging && MoveTo(slider, state, target)) Notify(slider, kSliderReleased);
    return 0;
}

// Takes the two limits as signed words in either order. The position is pulled into the new range
// without telling the parent.
LRESULT SliderSetRange(HWND slider, SliderState& state, LPARAM lParam) {
    const int16_t low = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    const int16_t high = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
    state.minimum = std::min(low, high);
    state.maximum = std::max(low, high);
    state.position = Clamp(state, state.position);
    PlaceThumb(slider, state);
    InvalidateRect(state.thumb, nullptr, FALSE);
    return 0;
}

LRESULT SliderProcedure(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The entry is made before the thumb because the thumb's procedure looks its slider up
        // here. Returning -1 makes the creation fail.
        SliderState& state = Sliders()[slider];
        RECT client;
        GetClientRect(slider, &client);
        state.thumb = CreateWindow(kThumbClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, ThumbWidth(slider),
                                   client.bottom, slider, 0, GetWindowWord(slider, GWW_HINSTANCE), nullptr);
        return state.thumb ? 0 : -1;
    }
    if (message == WM_NCDESTROY) {
        Sliders().erase(slider);
        return DefWindowProc(slider, message, wParam, lParam);
    }
    // Messages that come before WM_CREATE, or after the entry is erased, find no state and get
    // default handling.
    SliderState* state = StateOf(slider);
    if (!state) return DefWindowProc(slider, message, wParam, lParam);
    switch (message) {
    case kSliderSetRange: return SliderSetRange(slider, *state, lParam);
    case kSliderGetRange: return MAKELONG(static_cast<WORD>(state->minimum), static_cast<WORD>(state->maximum));
    case kSliderGetPosition: return state->position;
    case kSliderSetPosition: {
        const int16_t old = state->position;
        // The cast restores the sign of a negative position carried in wParam. The caller gets the
        // old position back, and no notification is sent.
        MoveTo(slider, *state, static_cast<int16_t>(wParam));
        return old;
    }
    case kSliderSetThumbProc:
        state->drawThumb = lParam ? reinterpret_cast<SliderThumbProc>(LParamToPointer(lParam)) : nullptr;
        InvalidateRect(state->thumb, nullptr, FALSE);
        return 0;
    case WM_SIZE: PlaceThumb(slider, *state); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(slider, &paint);
        PaintTrack(slider, dc);
        EndPaint(slider, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;   // the track paints everything
    case WM_ENABLE: InvalidateRect(slider, nullptr, FALSE); return 0;
    // Without this a dialog would use the arrow keys to move the focus between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: return IsWindowEnabled(slider) ? SliderKey(slider, *state, wParam) : 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CANCELMODE: return SliderMouse(slider, *state, message, lParam);
    default: return DefWindowProc(slider, message, wParam, lParam);
    }
}

// The thumb paints itself through its slider's callback; the mouse on it
// belongs to the slider, in the slider's coordinates.
LRESULT ThumbProcedure(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND slider = GetParent(thumb);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(thumb, &paint);
        const SliderState* state = StateOf(slider);
        // The slider's state may be absent, in which case the thumb still paints itself plainly.
        if (state && state->drawThumb) state->drawThumb(thumb, dc);
        else PaintPlainThumb(thumb, dc);
        EndPaint(thumb, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // A press at x 3 on a thumb standing at 40 reaches the slider as 43.
        POINT point{MouseX(lParam), static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
        ClientToScreen(thumb, &point);
        ScreenToClient(slider, &point);
        return SendMessage(slider, message, wParam, MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    }
    default: return DefWindowProc(thumb, message, wParam, lParam);
    }
}

bool RegisterOnce(const char* name, WNDPROC procedure, UINT style) {
    WNDCLASS existing{};
    // Registering an existing name fails, so finding the class first lets repeated calls succeed.
    if (GetClassInfo(0, name, &existing)) return true;
    WNDCLASS info{};
    info.style = style;
    info.lpfnWndProc = procedure;
    info.hCursor = LoadCursor(0, IDC_ARROW);
    info.lpszClassName = name;
    return RegisterClass(&info) != 0;
}

// Compares the window procedures of the two classes rather than their names, so differences in
// letter case do not matter.
bool IsClass(HWND window, const char* name) {
    char className[32] = {};
    GetClassName(window, className, sizeof className);
    WNDCLASS wanted{}, found{};
    return GetClassInfo(0, name, &wanted) && GetClassInfo(0, className, &found) &&
           wanted.lpfnWndProc == found.lpfnWndProc;
}

}  // namespace

// Each callback is converted once and its value reused on later calls. Null gives 0, which the
// slider takes as the plain thumb.
LPARAM SliderThumbProcParam(SliderThumbProc callback) {
    static std::map<SliderThumbProc, LPARAM> tokens;
    if (!callback) return 0;
    auto it = tokens.find(callback);
    if (it != tokens.end()) return it->second;
    const LPARAM token = PointerToLParam(reinterpret_cast<const void*>(callback));
    tokens[callback] = token;
    return token;
}

BOOL RegisterSliderClass() {
    // The thumb class comes first, since a slider creates its thumb in WM_CREATE.
    return RegisterOnce(kThumbClassName, ThumbProcedure, 0) &&
           RegisterOnce(kSliderClassName, SliderProcedure, CS_DBLCLKS);
}

int16_t GetControlValue(HWND control) {
    if (StateOf(control)) return static_cast<int16_t>(SendMessage(control, kSliderGetPosition, 0, 0));
    if (IsClass(control, "scrollbar")) return static_cast<int16_t>(GetScrollPos(control, SB_CTL));
    return 0;
}

void SetControlValue(HWND control, int16_t value) {
    if (StateOf(control)) {
        SendMessage(control, kSliderSetPosition, static_cast<WPARAM>(value), 0);
        return;
    }
    if (!IsClass(control, "scrollbar")) return;
    int minimum = 0, maximum = 0;
    GetScrollRange(control, SB_CTL, &minimum, &maximum);
    // std::clamp needs its upper bound no lower than its lower one, hence the inner max.
    SetScrollPos(control, SB_CTL, std::clamp<int>(value, minimum, std::max(minimum, maximum)), TRUE);
}
