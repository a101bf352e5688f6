// The display the platform draws on and takes input from: a headless
// in-memory screen fed by a scripted event sequence, or an SDL2 window.
// A program chooses one at start-up; everything above it runs unchanged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

enum class DisplayBackend : uint8_t { Headless, Sdl };

struct DisplayOptions {
    DisplayBackend backend = DisplayBackend::Headless;
    int width = 1024;
    int height = 768;
    std::string title = "Vantello";
    // SDL: pixels per screen pixel; 0 picks the largest integer factor the
    // desktop's resolution allows (HiDPI).
    int scale = 0;
};

// Sets the screen size and starts the backend; call before any window is
// made. False when the SDL window cannot be opened (the headless display is
// kept then), or when there is no memory for the screen (LastDisplayProblem
// says which). Without a call, a 1024 × 768 headless display is in use.
bool OpenDisplay(const DisplayOptions& options);
enum class DisplayProblem : uint8_t { None, NoDesktopWindow, NoMemory };
DisplayProblem LastDisplayProblem();
void CloseDisplay();
DisplayBackend CurrentDisplayBackend();

// ---- Scripted input for the headless display ----

enum class ModifierKeys : uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr ModifierKeys operator|(ModifierKeys a, ModifierKeys b) {
    return static_cast<ModifierKeys>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasModifier(ModifierKeys set, ModifierKeys one) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(one)) != 0;
}

enum class MouseButton : uint8_t { Left, Right, Middle };

// Whether TranslateMessage makes the character of a key down, or the
// display delivers it as a Char event of its own (text input).
enum class KeyText : uint8_t { Translate, ComesAsChar };

// One step of input. Positions are screen pixels. Modifiers of mouse and key
// events are pressed before and released after the event as needed, so the
// state seen by GetKeyState matches them.
struct InputEvent {
    enum class Kind : uint8_t {
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Char,
        // Waits until the application is idle (queue empty, nothing to
        // paint), then saves the screen to `path`.
        Screenshot,
        // Runs `readout` where the input stream reaches it, as a screenshot
        // is taken: a button held before it stays held.
        Readout,
        // A pause of `delayMs` on the script's clock, which moves on one
        // millisecond each time the application looks for input, so idle
        // work and polling loops see the time pass as in a real pause.
        Wait,
        // Text from the desktop's input method, one character in UTF-8
        // (`text`): WM_CHAR messages in the system code page when cooked,
        // lead byte then trail byte for a double-byte one, a beep for a
        // character the page cannot hold.
        Text,
    };
    // How the event's modifiers are meant: the exact set held during it,
    // whatever is held already (a drag that names none), or those held and
    // the named ones too (a key pressed in the middle of a drag).
    enum class Modifiers : uint8_t { Exact, KeepHeld, AddToHeld };
    Kind kind = Kind::MouseMove;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    ModifierKeys modifiers = ModifierKeys::None;
    int virtualKey = 0;
    uint16_t character = 0;   // Char: the character code (Windows-1252)
    KeyText keyText = KeyText::Translate;
    Modifiers modifierUse = Modifiers::Exact;
    // Lets go of every held modifier after the event (the release that ends a gesture).
    bool endsGesture = false;
    DWORD delayMs = 0;        // time since the event before, on the script's clock
    std::string path;
    std::string text;
    std::function<void()> readout;

    static InputEvent Make(Kind kind, int x = 0, int y = 0, MouseButton button = MouseButton::Left) {
        InputEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.button = button;
        return event;
    }
};

// Appends events to the headless display's input. A click is a down and an
// up; a double click two clicks within the double-click time.
void QueueInput(const InputEvent& event);
void QueueInput(const std::vector<InputEvent>& events);
void QueueClick(int x, int y, ModifierKeys modifiers = ModifierKeys::None);
void QueueDoubleClick(int x, int y, ModifierKeys modifiers = ModifierKeys::None);
void QueueKey(int virtualKey, ModifierKeys modifiers = ModifierKeys::None);
void QueueText(const std::string& text);
// Runs `readout` when the input reaches this point of the queue.
void QueueReadout(std::function<void()> readout);
// Events not yet taken by the application.
size_t PendingInputCount();
void ClearPendingInput();
// Starts the input over as a new display has it: no events pending, no key,
// button or modifier held, the cursor at (0, 0), no input message unread
// and no click to pair a second one with. ClearPendingInput alone leaves
// held keys down (their release was among the events dropped).
void ResetInput();

// Parses a script: one event per line, screen coordinates, `#` comments:
//   move X Y [mods] | press X Y [mods] | release X Y [mods] | drag X Y [mods]
//   click X Y [mods] | dblclick X Y [mods] | rpress X Y [mods]
//   rrelease X Y [mods] | key NAME [mods] | type TEXT | screenshot PATH | wait MS
// mods: shift ctrl alt, or none. Modifiers named on a press stay held until
// the release after it; a drag, move or release that names some holds
// exactly those from then on, one that names none keeps what is held.
// NAME: a virtual-key name (LEFT, RETURN, F1, ...), a letter or a digit.
// TEXT is UTF-8, typed in the system code page. False with a message naming
// the line on a bad line.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>* out,
                      std::string* error);
// The virtual key of a key name, 0 when unknown.
int VirtualKeyFromName(const std::string& name);

// ---- Output ----

// Writes the screen as an RGB PNG; false when the file cannot be written.
bool SaveScreenshot(const char* path);
// Whether headless screenshots show the cursor last set (SetCursor) at the
// cursor position, its hot spot there; hidden unless asked for.
enum class ScreenshotCursor : uint8_t { Hidden, Shown };
void SetScreenshotCursor(ScreenshotCursor mode);
// MessageBeep calls since the display was opened.
int BeepCount();
