// Minimal definitions of the editing operations until each is built: no
// edit begins, and every operation on an edit does nothing.
#include "text/editing/text_commands.h"
#include "text/editing/text_editing.h"

namespace text {

// Gives callers the picture of a window that is not being edited: null handles, false, zero or
// default answers, and drawing calls that leave the window alone. Nothing is stored between calls,
// so their order does not matter.
Handle BeginNewText(HWND, title::TitleWindowRecord&, RECT) { return nullptr; }
bool BeginEditText(HWND, title::TitleWindowRecord&, int16_t, const POINT*) { return false; }
void EndEditText(HWND, title::TitleWindowRecord&) {}
// Neither handle is kept or disposed of, so both remain with the caller.
int16_t CommitEditText(HWND, title::TitleWindowRecord&, Handle, Handle) { return -1; }
void ApplyAttributesToEdit(HWND, title::TitleWindowRecord&) {}
void DrawEditFrame(HWND, HDC, const TextEditRecord&) {}
void DrawEditText(HWND, HDC, TextEditRecord&) {}
void RedrawSelection(HWND, HDC, const TextEditRecord&) {}
void PaintEditOverlay(HWND, HDC, title::TitleWindowRecord&) {}
void InvalidateEditBox(HWND, const TextEditRecord&) {}
void BlinkCaret(HWND, title::TitleWindowRecord&) {}
void DrawCaret(HWND, const TextEditRecord&) {}
void HideCaret(HWND, TextEditRecord&) {}
void UpdateCaretPoint(HWND, TextEditRecord&) {}
// False is also what an EditKey with no edit open returns, so the key counts as not handled.
bool EditKey(HWND, title::TitleWindowRecord&, UINT) { return false; }
bool TypeChar(HWND, title::TitleWindowRecord&, uint16_t) { return false; }
void RedrawEditedText(HWND, title::TitleWindowRecord&) {}
void TrackTextMouse(HWND, title::TitleWindowRecord&) {}
bool PointInEditBox(HWND, const title::TitleWindowRecord&, POINT) { return false; }
void SelectAllText(HWND, title::TitleWindowRecord&) {}
void AdjustTracking(HWND, title::TitleWindowRecord&, TrackingKind) {}
// Agrees with AdjustTracking above, which does nothing.
bool CanAdjustTracking(const title::TitleWindowRecord&) { return false; }
void StepLeading(HWND, title::TitleWindowRecord&, LeadingStep) {}
void StepEditSize(HWND, title::TitleWindowRecord&, int16_t) {}
Handle SnapshotEditText(HWND, const TextEditRecord&) { return nullptr; }
// The handle passed in is neither read nor freed.
Handle RestoreEditText(Handle) { return nullptr; }
bool EditHasSelection(const title::TitleWindowRecord&) { return false; }
int32_t EditTextBytes(const title::TitleWindowRecord&) { return 0; }
int16_t EditTextType(const title::TitleWindowRecord&) { return 0; }
bool EditIsVertical(const title::TitleWindowRecord&) { return false; }
int16_t HitTestText(HWND, const TextEditRecord&, POINT) { return 0; }
POINT CaretPoint(HWND, const TextEditRecord&, int16_t) { return POINT{0, 0}; }
LineAndOffset LineOfIndex(const TextEditRecord&, int16_t index) { return LineAndOffset{0, index}; }
void DrawTextDragImage(HWND, HDC, const uint8_t*, int16_t, int16_t, title::TitleWindowRecord&) {}

// The result is value-initialised, so fields without an initialiser of their own are zero rather
// than undefined.
TextSettingsCopy GetTextSettings(const title::TitleWindowRecord&) { return TextSettingsCopy{}; }
bool ApplyTextCommand(HWND, title::TitleWindowRecord&, int32_t) { return false; }
bool ChooseTextFont(HWND, TextSettingsCopy&, title::TitleWindowRecord&) { return false; }
int16_t SizeOfMenuItem(HMENU, int32_t) { return 0; }
// Answers -1 rather than 0, because menu positions count from 0 and 0 would name the first item.
int FindMenuItemByText(HMENU, const char*) { return -1; }
// The menu is not touched, so items keep the check marks and enabled state they already have.
void CheckMenuCommand(HMENU, MenuAddress, UINT, bool) {}
void EnableMenuCommand(HMENU, UINT, bool) {}
void MarkTextMenus(const title::TitleWindowRecord&, const TextMenus&) {}

}  // namespace text
