// Editing a text in place: beginning and ending the edit of a new or stored
// text object, the keys, characters and mouse presses of the edited text,
// tracking and leading steps, the caret, the undo snapshot of the edit, the
// small queries the menus enable by, and the drag image of a stored text.
//
// While a text is edited it is not in the title: the window's edit record
// (TitleWindowRecord::editRecord) holds it and ending the edit stores it
// back (inserted where it stood, or appended for a new text) and selects it.
// Every operation does nothing when the window is not editing.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"
#include "text/editing/text_edit_record.h"
#include "window/title_window_record.h"

namespace text {

// ---- Entry and exit ----

// A new text in `box` (window coordinates) with the window's current text
// attributes; the edit handle, or 0 (no DC, no memory, or the out-of-memory
// latch set). On success the window is editing it.
Handle BeginNewText(HWND window, title::TitleWindowRecord& record, RECT box);
// Edits stored text object `index`; with `point` the caret goes to the
// character hit there, without it (or for animated text) the whole text is
// selected. false when the edit could not begin: the object stays put.
bool BeginEditText(HWND window, title::TitleWindowRecord& record, int16_t index, const POINT* point);
// Commits the edit, frees it and selects the stored object (nothing when the
// text was emptied). Nothing when not editing.
void EndEditText(HWND window, title::TitleWindowRecord& record);
// Builds the object record of `edit` and stores it in `title`: the index of
// the stored object, or -1 (an empty text, a full title, no memory).
int16_t CommitEditText(HWND window, title::TitleWindowRecord& record, Handle edit, Handle title);
// The window's current text attributes onto the edited text.
void ApplyAttributesToEdit(HWND window, title::TitleWindowRecord& record);

// ---- Display ----

// The window's paint calls these three in this order while editing.
void DrawEditFrame(HWND window, HDC dc, const TextEditRecord& edit);
void DrawEditText(HWND window, HDC dc, TextEditRecord& edit);
void RedrawSelection(HWND window, HDC dc, const TextEditRecord& edit);
// Paints the edit overlay (frame, text, selection) over the title area.
void PaintEditOverlay(HWND window, HDC dc, title::TitleWindowRecord& record);
void InvalidateEditBox(HWND window, const TextEditRecord& edit);

// The host's idle message: flips the caret once the blink time has passed.
void BlinkCaret(HWND window, title::TitleWindowRecord& record);
void DrawCaret(HWND window, const TextEditRecord& edit);
void HideCaret(HWND window, TextEditRecord& edit);
void UpdateCaretPoint(HWND window, TextEditRecord& edit);

// ---- Input ----

// VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_DELETE, VK_BACK
// (Shift read from the keyboard extends the selection). Called once per key
// press (on key-down; a key-up must not reach it, or one press would delete
// twice). true when the key is one of these and text is edited.
bool EditKey(HWND window, title::TitleWindowRecord& record, UINT virtualKey);
// Whether EditKey acts on the key: the arrows, Home, End, Delete, Backspace.
bool IsEditKey(UINT virtualKey);
// One character: a single byte, or lead + 256 × trail for a double-byte one.
// false when it was refused (the text is full) or nothing is edited.
bool TypeChar(HWND window, title::TitleWindowRecord& record, uint16_t code);
// Lays the edited text out again and redraws it and its selection (after a
// run of TypeChar calls, as a paste makes).
void RedrawEditedText(HWND window, title::TitleWindowRecord& record);
// A press inside the edited box: places the caret, or selects while the
// button is held (Shift extends).
void TrackTextMouse(HWND window, title::TitleWindowRecord& record);
// Whether a window point lies in the edited text's box.
bool PointInEditBox(HWND window, const title::TitleWindowRecord& record, POINT point);
void SelectAllText(HWND window, title::TitleWindowRecord& record);

enum class TrackingKind : int16_t { kTighter = 1, kLooser = 2, kClear = 3, kAutoKern = 4 };
void AdjustTracking(HWND window, title::TitleWindowRecord& record, TrackingKind kind);
// A pair to adjust: characters on both sides of the caret, or a selection of two or more.
bool CanAdjustTracking(const title::TitleWindowRecord& record);

enum class LeadingStep : uint8_t { kDown, kUp };
// ±5 percentage points (±25 with Shift) on the edited text, or on the
// selected text objects when not editing.
void StepLeading(HWND window, title::TitleWindowRecord& record, LeadingStep step);

// ---- Undo of an edit ----

// One block: the record, the characters, the width table, the trailing
// entries. 0 when it cannot be made.
Handle SnapshotEditText(HWND window, const TextEditRecord& edit);
// A new edit record from a snapshot (undo pending set), or 0.
Handle RestoreEditText(Handle snapshot);

// ---- Queries for enabling menus ----

bool EditHasSelection(const title::TitleWindowRecord& record);
int32_t EditTextBytes(const title::TitleWindowRecord& record);   // 0: no text or not editing
int16_t EditTextType(const title::TitleWindowRecord& record);    // 0 when not editing
bool EditIsVertical(const title::TitleWindowRecord& record);

// ---- Geometry ----

int16_t HitTestText(HWND window, const TextEditRecord& edit, POINT point);
POINT CaretPoint(HWND window, const TextEditRecord& edit, int16_t index);
struct LineAndOffset {
    int16_t line;
    int16_t offset;   // index relative to the line's start
};
LineAndOffset LineOfIndex(const TextEditRecord& edit, int16_t index);

// Recomputes a stored text object's box from its font and the lines the
// renderer lays it out in (the record is addressed in place; it must not move).
void RefitTextBox(HWND window, title::TitleWindowRecord& record, uint8_t* object);

// ---- Drag feedback ----

// XOR-draws the shape of stored text object `object` displaced by (dx, dy);
// a second call removes it.
void DrawTextDragImage(HWND window, HDC dc, const uint8_t* object, int16_t dx, int16_t dy,
                       title::TitleWindowRecord& record);

}  // namespace text
