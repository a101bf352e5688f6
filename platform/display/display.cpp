// The display in use: choosing the backend at start-up, the screen size, and
// the calls that feed the headless display's input.
#include <utility>

#include "display/backend.h"
#include "gdi/dc_internal.h"
#include "platform/user.h"
#include "user/input_internal.h"
#include "user/window_internal.h"

namespace display {
namespace {

// Owns the one backend in use and replaces it as a whole when the display is opened or closed. It
// starts as the headless one on first use, so CurrentBackend has an answer before OpenDisplay is
// called. The Queue functions do not go through the backend: they append to the shared scripted
// input, which stays in place when the backend changes.
std::unique_ptr<Backend>& Storage() {
    static std::unique_ptr<Backend> backend = CreateHeadlessBackend();
    return backend;
}

}  // namespace

Backend& CurrentBackend() { return *Storage(); }

DisplayProblem& LastProblem() {
    static DisplayProblem problem = DisplayProblem::None;
    return problem;
}

}  // namespace display

bool OpenDisplay(const DisplayOptions& options) {
    const int width = std::max(options.width, 1);
    const int height = std::max(options.height, 1);
    // The screen comes first because it can fail for lack of memory; returning here leaves the
    // backend in use untouched.
    if (!gdi::SetScreenSize(width, height)) {
        display::LastProblem() = DisplayProblem::NoMemory;
        return false;
    }
    display::LastProblem() = DisplayProblem::None;
    user::ResizeDesktop(width, height);
    bool opened = true;
    if (options.backend == DisplayBackend::Sdl) {
        auto sdl = display::CreateSdlBackend(options);
        if (sdl) {
            display::Storage() = std::move(sdl);
        } else {
            // Even when the desktop window cannot be opened there is a working backend afterwards;
            // the caller learns of it from the false result and LastDisplayProblem.
            display::Storage() = display::CreateHeadlessBackend();
            display::LastProblem() = DisplayProblem::NoDesktopWindow;
            opened = false;
        }
    } else {
        display::Storage() = display::CreateHeadlessBackend();
    }
    InvalidateRect(0, nullptr, TRUE);
    return opened;
}

DisplayProblem LastDisplayProblem() { return display::LastProblem(); }

// Queued input survives this, but the beep count does not: a new headless backend sets it to 0.
void CloseDisplay() { display::Storage() = display::CreateHeadlessBackend(); }

DisplayBackend CurrentDisplayBackend() { return display::CurrentBackend().Kind(); }

void QueueInput(const InputEvent& event) { display::HeadlessInput().Append(event); }

void QueueInput(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) QueueInput(event);
}

namespace {

// Releases the modifiers an event pressed, so that they do not stay down.
void ReleaseModifiers(ModifierKeys modifiers) {
    constexpr std::pair<ModifierKeys, int> kKeys[] = {
        {ModifierKeys::Shift, VK_SHIFT}, {ModifierKeys::Ctrl, VK_CONTROL}, {ModifierKeys::Alt, VK_MENU}};
    for (const auto& [flag, key] : kKeys) {
        if (!HasModifier(modifiers, flag)) continue;
        InputEvent up = InputEvent::Make(InputEvent::Kind::KeyUp);
        up.virtualKey = key;
        QueueInput(up);
    }
}

}  // namespace

// The modifier presses are not queued here: Append puts them in front of the button press when it
// sees the modifiers wanted. Their release has to be queued explicitly, after the button is up.
void QueueClick(int x, int y, ModifierKeys modifiers) {
    InputEvent down = InputEvent::Make(InputEvent::Kind::MouseDown, x, y);
    down.modifiers = modifiers;
    // Well apart from any click before, so that it is never a double click.
    down.delayMs = GetDoubleClickTime() + 1;
    InputEvent up = down;
    up.kind = InputEvent::Kind::MouseUp;
    up.delayMs = 1;
    QueueInput(down);
    QueueInput(up);
    ReleaseModifiers(modifiers);
}

void QueueDoubleClick(int x, int y, ModifierKeys modifiers) {
    QueueClick(x, y, modifiers);
    InputEvent down = InputEvent::Make(InputEvent::Kind::MouseDown, x, y);
    down.modifiers = modifiers;
    // Without modifiers the second press comes 2 ms after the first (1 ms to the release, 1 ms
    // more), well within the double-click time.
    down.delayMs = 1;
    InputEvent up = down;
    up.kind = InputEvent::Kind::MouseUp;
    QueueInput(down);
    QueueInput(up);
    ReleaseModifiers(modifiers);
}

void QueueKey(int virtualKey, ModifierKeys modifiers) {
    InputEvent down = InputEvent::Make(InputEvent::Kind::KeyDown);
    down.virtualKey = virtualKey;
    down.modifiers = modifiers;
    down.delayMs = 1;
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    QueueInput(down);
    QueueInput(up);
    ReleaseModifiers(modifiers);
}

void QueueText(const std::string& text) {
    // Unsigned, so that bytes above 0x7F do not turn into negative character codes. A double-byte
    // character is queued as two events.
    for (unsigned char c : text) {
        InputEvent event = InputEvent::Make(InputEvent::Kind::Char);
        event.character = c;
        event.delayMs = 1;
        QueueInput(event);
    }
}

// The callback takes its turn in the queue, so it sees the application after the events queued
// before it were taken.
void QueueReadout(std::function<void()> readout) {
    InputEvent event = InputEvent::Make(InputEvent::Kind::Readout);
    event.readout = std::move(readout);
    QueueInput(event);
}

size_t PendingInputCount() { return display::HeadlessInput().Size(); }
void ClearPendingInput() { display::HeadlessInput().Clear(); }

void ResetInput() {
    display::HeadlessInput().Clear();
    user::ResetInputState();
}
