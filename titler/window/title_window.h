// The Title window: its class and procedure, geometry of palette, title
// area and scroll bars, and the conversions between window and title
// coordinates.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Registers "VTTitle" when needed, creates the window as a child of
// `parent`, builds the palette items and attaches the host window record
// holding `record`. 0 on failure (nothing is left behind then).
HWND CreateTitleWindow(HINSTANCE instance, HWND parent, Handle record);

LRESULT TITLWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The client area right of the palette, less the visible scroll bars.
void TitleArea(HWND window, RECT* out);
// The title's frame as placed in the window, within the title area; false
// when that is empty.
bool VisibleTitle(HWND window, RECT* out);
void WindowToTitleRect(HWND window, RECT* rect);
void TitleToWindowRect(HWND window, RECT* rect);
POINT WindowToTitlePoint(HWND window, POINT point);
POINT WindowToTitleOffset(HWND window);
POINT TitleToWindowOffset(HWND window);

// The title's frame (0, 0, width, height) from its header.
RECT TitleFrameRect(const TitleWindowRecord& record);

// Palette metrics from the layout items, once the items exist.
void SetPaletteMetrics(HWND window, TitleWindowRecord& record);
// Moves the palette items to fit the host's UI font.
void FitPaletteToFont(HWND window, TitleWindowRecord& record);
// The two scroll bars, made once after the palette metrics.
bool MakeScrollBars(HWND window, TitleWindowRecord& record);
// The pen-width slider: thumb drawing, range 1 to 16, the window's pen width.
void SetUpPenSlider(HWND window, const TitleWindowRecord& record);
void LayoutWindow(HWND window);
void SetScrollRanges(HWND window);
// Grows the window to show the whole title, within the host's frame window.
void FitWindowToTitle(HWND window, TitleWindowRecord& record);
// The smallest size the window may be dragged to.
POINT MinimumTrackingSize(HWND window, const TitleWindowRecord& record);

// WM_HSCROLL / WM_VSCROLL.
void ScrollTitle(HWND window, TitleWindowRecord& record, int bar, WPARAM code, int thumbPosition);

// The first out-of-memory failure shows a message once; every failure
// commits an open text edit and marks the preview for re-rendering.
void ReportOutOfMemory(HWND window, TitleWindowRecord& record);

// Takes a copy of `title` when `fileReference` is this window's: 1 taken, 0 not.
int16_t TakeChangedTitle(HWND window, TitleWindowRecord& record, FileRef fileReference, Handle title);

// The rectangle of a layout item in client coordinates; empty when none.
RECT PartRect(HWND window, int item);

}  // namespace title
