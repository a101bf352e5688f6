// The host's dialog services for the plug-in's modal dialogs: running a
// DIALOG resource modally with a record, finding the record again from the
// dialog, placing the dialog, the host's dialog hook, and reading and
// checking numeric fields and check boxes.
//
// A dialog procedure sees its record so: RunModalDialog passes a parameter
// with WM_INITDIALOG; the procedure hands it to AttachDialogRecord, and
// later handlers call GetDialogRecord. The modal loop pumps the display, so
// queued input (a script) can answer the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "host/memory.h"
#include "platform/dialogs.h"

// Runs DIALOG resource `dialogId`, found from resource file `resFile` (made
// current while the dialog runs, the previous one restored after), modally
// over `owner` with `procedure`. WM_INITDIALOG carries a parameter for
// AttachDialogRecord standing for `record`. Returns the value the dialog
// ended with, IDCANCEL when the input ran out first, -1 when the dialog
// could not be made (no such resource, a malformed one).
int RunModalDialog(HWND owner, int16_t dialogId, DLGPROC procedure, Handle record, int16_t resFile);

// Keeps with the dialog the record its WM_INITDIALOG parameter stands for.
// An unknown parameter attaches nothing.
void AttachDialogRecord(HWND dialog, LPARAM initParam);
// The attached record; null when none (before attaching, after detaching,
// or for a window that is not such a dialog).
Handle GetDialogRecord(HWND dialog);
void DetachDialogRecord(HWND dialog);

// Centres the dialog over its owner (over the screen without one), moved
// as needed to lie wholly on the screen. Call after the dialog has its
// final size.
void PrepareDialog(HWND dialog);

// The host's dialog hook for WM_INITDIALOG: the dialog's help entry becomes
// `helpNumber`. Returns TRUE.
BOOL HostDialogInit(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int16_t helpNumber);
// The hook for the dialog's closing message: its help entry is forgotten.
// Returns TRUE.
BOOL HostDialogClose(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The help entry HostDialogInit gave the dialog; 0 when none.
int16_t GetDialogHelpNumber(HWND dialog);

// A window's whole text, however long (a field, a caption); empty for no window.
std::string WholeWindowText(HWND window);

// The signed decimal number in field `id` (its leading digits after an
// optional minus sign; 0 when it holds none).
int32_t GetFieldNumber(HWND dialog, int16_t id);
// TRUE when field `id` holds a number from `low` to `high`. Otherwise tells
// the user the range in a message box ("Please enter a number from 4 to
// 400."), gives the field the focus with its text selected, and returns FALSE.
BOOL CheckNumberRange(HWND dialog, int16_t id, int32_t low, int32_t high);
// The text CheckNumberRange shows for the range.
std::string RangeMessage(int32_t low, int32_t high);

// Check boxes: 1 checked, 0 not (any non-zero value checks).
void SetButtonCheck(HWND dialog, int16_t id, int16_t check);
int16_t GetButtonCheck(HWND dialog, int16_t id);
