// The selection of a Title window: walks over its title, the queries menus,
// keys and tools ask, and the operations that change the selection and keep
// the handles on screen and the palette in step with it.
#pragma once

#include <cstdint>

#include "document/object_walks.h"
#include "document/selection_queries.h"
#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// SetSelection's index for "deselect all" and "select all".
constexpr int16_t kSelectNone = -1;
constexpr int16_t kSelectAll = -2;

enum class SelectionMode : uint8_t { kReplace, kExtend };     // Shift extends (flips one object)
enum class HandleDrawing : uint8_t { kQuiet, kDraw };          // hide and show the handles on screen

// ---- Walks over the window's title ----
void ForEachObject(TitleWindowRecord& record, void* context, WalkCallback callback);
void ForEachSelected(TitleWindowRecord& record, void* context, WalkCallback callback);

// ---- Queries ----
void SelectionSummary(const TitleWindowRecord& record, int16_t counts[kSummarySize]);
int16_t FirstSelectedIndex(const TitleWindowRecord& record);
int16_t SingleSelectedIndex(const TitleWindowRecord& record);
int16_t SingleSelectedType(const TitleWindowRecord& record);
// 0 while a text edit is open, else 1 when the selected count is above 0.
uint8_t HasSelection(const TitleWindowRecord& record);
int16_t IsSelected(const TitleWindowRecord& record, int16_t index);
// The first selected object (not animated text) whose handle area holds the
// point, in window coordinates.
int16_t SelectedObjectAt(HWND window, POINT point);
uint8_t PointOnSelection(HWND window, POINT point);
void SelectedBounds(const TitleWindowRecord& record, RECT* out);
uint8_t SelectionStaysInside(const TitleWindowRecord& record, int16_t dx, int16_t dy);
// 0 without a background clip; else 1 when a paint starts fully transparent.
uint8_t AnyClearStartStop(const TitleWindowRecord& record);

// ---- Changing the selection ----
// The selection operation of the user interface: index ≥ 0 selects that
// object alone (kReplace) or flips it (kExtend); kSelectNone and kSelectAll.
void SetSelection(HWND window, int16_t index, SelectionMode mode, HandleDrawing drawing);
// Clears every flag and the count; draws nothing.
void DeselectAllQuiet(TitleWindowRecord& record);
// TAB and Shift+TAB.
void SelectNext(HWND window, TitleWindowRecord& record);
void SelectPrevious(HWND window, TitleWindowRecord& record);
// The palette shows the selection's settings, or the window's own.
void SyncPaletteWithSelection(HWND window, TitleWindowRecord& record);

// Handles of every selected object in exclusive-or, once for a filled and
// framed pair of the same bounds; drawing twice removes them.
void DrawSelectionHandles(HWND window, HDC dc, TitleWindowRecord& record);

}  // namespace title
