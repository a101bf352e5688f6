// Polled input, host cursors and key translation.
#include <cstdlib>
#include <cstring>

#include "host/cursors.h"
#include "host/input.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/user.h"

namespace {

// Reads mouse and keys by polling, sets the cursor while remembering the number last asked for,
// and turns a key press into a command. TranslateKey gathers the table bytes and the Shift and
// Ctrl state, then leaves the search to MatchKeyTable, which depends only on its arguments.
int16_t currentCursor = kArrowCursor;

constexpr int32_t kKeyEntrySize = 6;

uint16_t WordAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint8_t LetterKey(uint8_t key) { return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key; }

}  // namespace

BOOL MouseStillDown() {
    // Input is pumped on each call, so a loop that waits on this function keeps it moving.
    PumpInput();
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

BOOL IsNearPoint(POINT a, POINT b) { return std::abs(a.x - b.x) <= kClickSlop && std::abs(a.y - b.y) <= kClickSlop; }

BOOL IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// Tries the host's own cursors, then the current resource file's module, then the system arrow.
// The number asked for is remembered even when the arrow stands in for it.
void SetHostCursor(int16_t id) {
    HCURSOR cursor = HostCursorHandle(id);
    if (cursor == 0) {
        const HINSTANCE module = GetResFileModule(GetCurrentResFile());
        if (module != 0) cursor = LoadCursor(module, MAKEINTRESOURCE(static_cast<WORD>(id)));
    }
    if (cursor == 0) cursor = LoadCursor(0, IDC_ARROW);
    SetCursor(cursor);
    currentCursor = id;
}

int16_t GetHostCursor() { return currentCursor; }

int16_t MatchKeyTable(const uint8_t* table, int32_t size, uint8_t key, uint16_t modifiers) {
    if (table == nullptr) return 0;
    // Entries start after the first two bytes and hold key, modifiers and command, two bytes each.
    // With a size of 14 they begin at 2 and 8; an incomplete one at the end isn't read.
    for (int32_t at = 2; at + kKeyEntrySize <= size; at += kKeyEntrySize) {
        const uint16_t entryKey = WordAt(table + at);
        const uint16_t entryModifiers = WordAt(table + at + 2);
        const uint16_t command = WordAt(table + at + 4);
        if (entryKey == 0 && entryModifiers == 0 && command == 0) break;
        if (entryKey > 0xFF || entryModifiers != modifiers) continue;
        const auto entryByte = static_cast<uint8_t>(entryKey);
        const bool letter = (entryByte >= 'a' && entryByte <= 'z') || (entryByte >= 'A' && entryByte <= 'Z');
        // Only the table's letter is raised to upper case, so the key passed in must be upper case
        // already: an entry 'a' matches 'A'.
        if ((letter ? LetterKey(entryByte) : entryByte) == key) return static_cast<int16_t>(command);
    }
    return 0;
}

int16_t TranslateKey(uint8_t key, int16_t table) {
    int32_t size = 0;
    const uint8_t* bytes = FindResourceBytes("KEYS", table, &size);
    uint16_t modifiers = 0;
    // The high bit of the result means the key is down, which makes the signed value negative.
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kKeyShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kKeyCtrl;
    return MatchKeyTable(bytes, size, key, modifiers);
}
