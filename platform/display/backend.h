// Private to the platform layer: what a display backend does for the window
// manager (deliver input events, present the screen, show the cursor, beep)
// and the one backend in use.
#pragma once

#include <memory>

#include "platform/display.h"

namespace display {

struct TimedEvent {
    InputEvent event;
    DWORD time = 0;   // milliseconds, the clock of the event's source
};

// A cursor image: 32-bit pixels 0xAARRGGBB (alpha 0 or 255), and pixels that
// invert the screen marked apart, with the hot spot.
struct CursorShape {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> inverts;   // 1 where the cursor inverts the screen
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual DisplayBackend Kind() const = 0;
    // The next input event if one is ready, without waiting.
    virtual bool Poll(TimedEvent* out) = 0;
    // True once no input will ever come again (the script ran out, or the
    // user closed the display's window): modal loops end then.
    virtual bool InputEnded() const = 0;
    // True once each time the input runs out after events were delivered
    // (the end of a script): the application is then asked to quit.
    virtual bool TakeEndOfInput() = 0;
    // Called when the application has nothing to do: waits for the next
    // event. False when no input will ever come again.
    virtual bool WaitIdle(TimedEvent* out) = 0;
    // Shows the screen surface. `force`: now, not only when due.
    enum class PresentTiming : uint8_t { WhenDue, Now };
    virtual void Present(PresentTiming timing) = 0;
    virtual void SetCursorShape(const CursorShape* shape) = 0;
    // The cursor image last set, which screenshots may show; null when the
    // backend keeps none (a real display shows its own pointer).
    virtual const CursorShape* ShownCursor() const { return nullptr; }
    virtual void Beep() = 0;
    // The current time on the clock of this backend's events.
    virtual DWORD Now() const = 0;
};

Backend& CurrentBackend();
// MessageBeep calls since the display opened, counted by every backend.
int BeepCounter();
void CountBeep();
std::unique_ptr<Backend> CreateHeadlessBackend();
// Null when SDL cannot open a window.
std::unique_ptr<Backend> CreateSdlBackend(const DisplayOptions& options);

// The headless backend's input, shared by QueueInput and the backend.
class ScriptedInput {
public:
    void Append(const InputEvent& event);
    bool Empty() const;
    size_t Size() const;
    const InputEvent& Front() const;
    // Takes the front event, stamping it with the script's clock.
    TimedEvent Take();
    void Clear();
    DWORD Clock() const { return clock_; }
    // A wait at the front moves the clock on by one millisecond (and is
    // gone once its time has passed); false when the front is no wait.
    bool StepWait();
    // Lets the rest of a wait at the front pass at once (nothing runs
    // while the application sleeps for input).
    void FinishWait();

private:
    // Presses or releases the modifier keys so that their state matches `wanted`.
    void SyncModifiers(ModifierKeys wanted, DWORD delayMs);
    void Push(const InputEvent& event);
    std::vector<InputEvent> events_;
    ModifierKeys modifiers_ = ModifierKeys::None;
    size_t next_ = 0;
    // The script's clock starts well above 0 so that "time since the last
    // click" is large for the first click.
    static constexpr DWORD kClockStart = 100000;
    DWORD clock_ = kClockStart;
};
ScriptedInput& HeadlessInput();

}  // namespace display
