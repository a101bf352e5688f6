// The Title window's keyboard: key-down through the KEYS table into the key
// commands (background colour, Tab through objects, Clear, opening a text,
// tracking, leading, edited paint, tool reset, Draft, nudging, font size),
// key-up, and characters typed into an open text edit.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// The key table the host's TranslateKey reads, and its commands.
constexpr int16_t kKeyTable = 1000;
enum KeyCommand : int16_t {
    kKeyBlackBackground = 1,
    kKeyWhiteBackground = 2,
    kKeySelectNext = 3,
    kKeySelectPrevious = 4,
    kKeyClear = 5,
    kKeyEditText = 6,
    kKeyTrackingTighter = 7,
    kKeyTrackingLooser = 8,
    kKeyLeadingSmaller = 9,
    kKeyLeadingLarger = 10,
    kKeyEditShadowPaint = 11,
    kKeyEditObjectPaint = 12,
    kKeyResetTools = 13,
    kKeyToggleDraft = 14,
    kKeyNudgeLeft = 20,
    kKeyNudgeRight = 21,
    kKeyNudgeUp = 22,
    kKeyNudgeDown = 23,
    kKeySizeDown = 24,
    kKeySizeUp = 25,
    kKeySizeDownBig = 26,
    kKeySizeUpBig = 27,
};

constexpr int32_t kBlackBackground = 0x00000000;
constexpr int32_t kWhiteBackground = 0x00FFFFFF;

// WM_KEYDOWN, WM_KEYUP and WM_CHAR; each answers 0.
LRESULT TitleKeyDown(HWND window, WPARAM virtualKey, LPARAM lParam);
LRESULT TitleKeyUp(HWND window, WPARAM virtualKey, LPARAM lParam);
LRESULT TitleChar(HWND window, WPARAM character);

// Undo snapshot, the header's background colour and its safe form, then
// the whole window is drawn again.
void SetBackgroundColour(HWND window, TitleWindowRecord& record, const int32_t* colour);
// Moves the selection 1 pixel (5 with Shift) for commands 20 to 23, unless
// an object's bounds would leave the frame: then it beeps.
enum class ShiftHeld : uint8_t { kNo = 0, kYes = 1 };
void NudgeSelection(HWND window, TitleWindowRecord& record, int16_t command, ShiftHeld shift);
// The window's font size by ±1 (±5 when big), onto the edit or the
// selected texts.
enum class SizeDirection : uint8_t { kDown = 0, kUp = 1 };
enum class SizeStep : uint8_t { kSmall = 0, kBig = 1 };
void StepTextSize(HWND window, TitleWindowRecord& record, SizeDirection direction, SizeStep step);

}  // namespace title
