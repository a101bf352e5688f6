// Input polling for the plug-in's tracking loops, the host's cursors, and
// key translation through a KEYS table.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Takes the input that is ready, then whether the left button is still down.
BOOL MouseStillDown();
// Whether two points (same coordinates) are within the host's click slop:
// kClickSlop pixels each way.
constexpr int kClickSlop = 2;
BOOL IsNearPoint(POINT a, POINT b);
// Whether the key (16 Shift, 17 Ctrl, 18 Alt, or any virtual key) is down now.
BOOL IsKeyDown(int virtualKey);

// Host cursor numbers: 0 the arrow, 42 busy, and the host's own cursors of
// host/cursors.h; any other number is the cursor of that number of the
// current resource file's module, the arrow when it has none.
constexpr int16_t kArrowCursor = 0;
constexpr int16_t kBusyCursor = 42;
void SetHostCursor(int16_t id);
int16_t GetHostCursor();   // the number last set

// The command of KEYS table `table` (found through the resource chain) for
// the key byte with the Shift and Ctrl keys as they are now, 0 when no entry
// matches. The table: a word 0, then entries (key, modifiers, command) of
// three words, ended by three zero words. Modifiers must match exactly (0,
// 0x200 Shift, 0x800 Ctrl, 0xA00 both; Alt is not looked at); an entry whose
// key is a letter matches the letter's key either way it is written, so
// "b" and "B" both name the B key (VK 0x42), never the keypad key 0x62.
constexpr uint16_t kKeyShift = 0x200;
constexpr uint16_t kKeyCtrl = 0x800;
int16_t TranslateKey(uint8_t key, int16_t table);
// The same against given modifiers and table bytes (what TranslateKey uses).
int16_t MatchKeyTable(const uint8_t* table, int32_t size, uint8_t key, uint16_t modifiers);
