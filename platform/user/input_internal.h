// Private to the platform layer: the input side of the queue. Events taken
// from the display update the asynchronous key and cursor state at once and
// wait in the system queue; they become window messages (hit testing, mouse
// activation, WM_SETCURSOR, double clicks, focus routing) when the queue
// reaches them.
#pragma once

#include <deque>

#include "display/backend.h"
#include "user/window_internal.h"

namespace user {

// Takes the display's ready events into the system queue.
bool PullDisplayInput();
// Takes an event the display gave while the application waited.
void AcceptWaitedEvent(const display::TimedEvent& timed);
// Turns the oldest system-queue event into messages; false when empty.
bool CookNextInput();
// The cooked input messages waiting to be read.
std::deque<MSG>& InputMessages();
// Called as a key or mouse message is removed from the queue.
void UpdateSyncKeyState(const MSG& message);
void ResetInputState();
// Whether a mouse button went down since the Alt key was last pressed,
// while it was held: its release then opens no menu.
bool AltTapSpoiledByMouse();

// Key lParam bit 25 (reserved in Windows): the character of this key comes
// as its own event (text input), so TranslateMessage makes none.
constexpr LPARAM kNoTranslateFlag = 0x02000000;
// The character a key makes with the current modifiers, 0 for none.
WORD CharacterForKey(int virtualKey, bool shift, bool ctrl);

}  // namespace user
