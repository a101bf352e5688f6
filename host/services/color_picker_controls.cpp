// The colour picker's drawn controls: the hue and saturation field, the
// value strip, the colour samples and the basic swatches. Each paints from
// the picker's state and reports presses and drags back to it.
#include <algorithm>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "services/color_picker_state.h"

namespace colorpicker {
namespace {

// Paints the picker's custom controls and turns mouse presses and drags on them into colour
// changes. One window procedure template serves them all, parameterised by a paint function, a
// press function and whether dragging is tracked. No control keeps data of its own: each message
// looks up the state through the parent dialog, and a press calls SetPickerHsv or SetPickerColor,
// which store the colour and invalidate what must be redrawn. The new look therefore appears with
// the next WM_PAINT.
constexpr int kMarkerRadius = 4;

// Works only for direct children of the dialog. Null until the dialog is attached and after it is
// detached.
PickerState* StateOfControl(HWND control) { return StateOf(GetParent(control)); }

// The words are read as signed because a captured drag can go left of or above the control: 0xFFFB
// means −5, not 65531.
POINT PointOf(LPARAM lParam) {
    return {static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

int ClientWidth(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r.right - r.left;
}

int ClientHeight(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r.bottom - r.top;
}

// A fraction 0 to 1 of a position across `length` pixels (the last pixel is 1).
double Fraction(int position, int length) {
    // A length of 1 or less gives 0 instead of dividing by zero. Position 50 of 101 pixels gives
    // 50 / 100 = 0.5, and positions outside are clamped to the ends.
    return length > 1 ? std::clamp(static_cast<double>(position) / (length - 1), 0.0, 1.0) : 0.0;
}

// The inverse of Fraction, rounded to the nearest pixel: 0.5 across 101 pixels gives 50.
int Position(double fraction, int length) { return static_cast<int>(fraction * (length - 1) + 0.5); }

// Puts width × height pixels, colourAt(x, y), on the DC at (0, 0).
template <typename ColourAt>
void PaintPixels(HDC dc, int width, int height, ColourAt colourAt) {
    if (width <= 0 || height <= 0) return;
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colourAt(x, y);
            uint8_t* px = &bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // 32-bit bitmap pixels are stored blue, green, red; the fourth byte stays 0 from the
            // vector.
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
        }
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 32, bytes.data());
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // The bitmap has to be out of the DC before it is deleted, as GDI does not delete a selected
    // bitmap.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

void FrameClient(HWND window, HDC dc) {
    RECT r;
    GetClientRect(window, &r);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// A ring that shows on light and dark colours: black outside, white inside.
void DrawRing(HDC dc, int x, int y) {
    // The hollow brush leaves the colours inside the ring visible.
    const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Ellipse leaves out its right and bottom edges, so the extra 1 centres the ring: it covers x
    // − 4 to x + 4, nine pixels.
    Ellipse(dc, x - kMarkerRadius, y - kMarkerRadius, x + kMarkerRadius + 1, y + kMarkerRadius + 1);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Ellipse(dc, x - kMarkerRadius + 1, y - kMarkerRadius + 1, x + kMarkerRadius, y + kMarkerRadius);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
}

// ---- The field: hue across, saturation from full at the top to none ----

HsvColor FieldColourAt(int x, int y, int width, int height) {
    // The last column is hue 360, the same red as hue 0 in the first.
    return {Fraction(x, width) * 360.0, 1.0 - Fraction(y, height), 1.0};
}

void PaintField(HWND window, HDC dc, const PickerState& state) {
    const int w = ClientWidth(window), h = ClientHeight(window);
    // Painted at full value whatever the strip says, so hues stay distinguishable when the chosen
    // colour is dark.
    PaintPixels(dc, w, h, [&](int x, int y) { return ColorFromHsv(FieldColourAt(x, y, w, h)); });
    DrawRing(dc, Position(state.hsv.hue / 360.0, w), Position(1.0 - state.hsv.saturation, h));
}

void TrackField(HWND window, POINT p, PickerState& state) {
    const HsvColor at = FieldColourAt(p.x, p.y, ClientWidth(window), ClientHeight(window));
    // The field has no value axis, so the current value is carried over.
    SetPickerHsv(GetParent(window), {at.hue, at.saturation, state.hsv.value});
}

// ---- The strip: value from full at the top to black ----

void PaintStrip(HWND window, HDC dc, const PickerState& state) {
    const int w = ClientWidth(window), h = ClientHeight(window);
    const int marker = Position(1.0 - state.hsv.value, h);
    PaintPixels(dc, w, h, [&](int, int y) {
        // A white row between two black ones marks the value. At either end of the strip one of
        // the black rows falls outside and is simply not drawn.
        if (y == marker) return RGB(255, 255, 255);
        if (y == marker - 1 || y == marker + 1) return RGB(0, 0, 0);
        return ColorFromHsv({state.hsv.hue, state.hsv.saturation, 1.0 - Fraction(y, h)});
    });
}

void TrackStrip(HWND window, POINT p, PickerState& state) {
    // Dragging past an end holds the value at 1 or 0, because Fraction clamps.
    SetPickerHsv(GetParent(window), {state.hsv.hue, state.hsv.saturation, 1.0 - Fraction(p.y, ClientHeight(window))});
}

// ---- Samples: the new colour, and the original one to go back to ----

void PaintSample(HWND window, HDC dc, const PickerState& state) {
    RECT r;
    GetClientRect(window, &r);
    // Both samples share one window class, and the control id tells them apart.
    const HBRUSH brush = CreateSolidBrush(GetDlgCtrlID(window) == kPickerOldSample ? state.initial : state.current);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    FrameClient(window, dc);
}

void PressSample(HWND window, POINT, PickerState& state) {
    // A press on the new colour's sample does nothing. Reverting counts as coming from the
    // controls, so the number fields are rewritten too.
    if (GetDlgCtrlID(window) == kPickerOldSample) SetPickerColor(GetParent(window), state.initial, ColorSource::Controls);
}

// ---- Swatches: the basic colours in a row of equal cells ----

RECT SwatchCell(HWND window, int index) {
    const int w = ClientWidth(window), h = ClientHeight(window);
    // Each cell's right edge is computed like the next one's left edge, so the cells meet without
    // gaps when the width does not divide evenly: the leftover pixels are spread among them.
    return {static_cast<int16_t>(index * w / kPickerSwatchCount), 0,
            static_cast<int16_t>((index + 1) * w / kPickerSwatchCount), static_cast<int16_t>(h)};
}

void PaintSwatches(HWND window, HDC dc, const PickerState&) {
    for (int i = 0; i < kPickerSwatchCount; ++i) {
        RECT cell = SwatchCell(window, i);
        const HBRUSH brush = CreateSolidBrush(PickerSwatchColor(i));
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
        FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

void PressSwatch(HWND window, POINT p, PickerState&) {
    const int w = ClientWidth(window);
    // Rules out division by zero and keeps the index from 0 to the swatch count less one.
    if (w <= 0 || p.x < 0 || p.x >= w) return;
    SetPickerColor(GetParent(window), PickerSwatchColor(p.x * kPickerSwatchCount / w), ColorSource::Controls);
}

// One procedure shape for the four controls: paint from the state, and
// a press (and, for the tracking ones, a drag with the capture) reported.
using Painter = void (*)(HWND, HDC, const PickerState&);
using Tracker = void (*)(HWND, POINT, PickerState&);
enum class Dragging : uint8_t { No, Yes };

// Each set of arguments yields a separate function with the plain window procedure signature, so
// it can be registered directly. The state can be null, as the controls are created before
// WM_INITDIALOG attaches it.
template <Painter paint, Tracker track, Dragging dragging>
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PickerState* state = StateOfControl(window);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint run even without a state; otherwise the area would stay
            // invalid and WM_PAINT would keep coming.
            const HDC dc = BeginPaint(window, &ps);
            if (state != nullptr) paint(window, dc, *state);
            EndPaint(window, &ps);
            return 0;
        }
        // Reports the background as erased, since the painters cover the whole client area and
        // erasing first would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
            if (state == nullptr) return 0;
            // The capture keeps moves and the release coming when the pointer leaves the control.
            // It also marks the drag: moves are tracked only while this window holds it.
            if (dragging == Dragging::Yes) SetCapture(window);
            track(window, PointOf(lParam), *state);
            return 0;
        case WM_MOUSEMOVE:
            if (dragging == Dragging::Yes && state != nullptr && GetCapture() == window)
                track(window, PointOf(lParam), *state);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window) ReleaseCapture();
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

bool Register(const char* name, WNDPROC procedure) {
    WNDCLASS known{};
    // A class left from an earlier opening counts as success, because registering the same name
    // again would fail.
    if (GetClassInfo(0, name, &known)) return true;
    WNDCLASS c{};
    c.lpfnWndProc = procedure;
    c.hCursor = LoadCursor(0, IDC_ARROW);
    c.lpszClassName = name;
    return RegisterClass(&c) != 0;
}

}  // namespace

bool RegisterPickerClasses() {
    // Stops at the first failure. A later call finds the classes that did succeed and tries the
    // rest again.
    return Register(kFieldClass, ControlProcedure<PaintField, TrackField, Dragging::Yes>) &&
           Register(kStripClass, ControlProcedure<PaintStrip, TrackStrip, Dragging::Yes>) &&
           Register(kSampleClass, ControlProcedure<PaintSample, PressSample, Dragging::No>) &&
           Register(kSwatchesClass, ControlProcedure<PaintSwatches, PressSwatch, Dragging::No>);
}

}  // namespace colorpicker
