// The headless display: an in-memory screen, input from the scripted event
// sequence, screenshots taken when the script reaches them, beeps counted.
#include <cstdio>

#include "display/backend.h"

namespace display {
namespace {

// The count lives outside the backend object because CountBeep() adds to it for other backends
// too. Building a headless backend sets it back to zero.
int& Beeps() {
    static int beeps = 0;
    return beeps;
}

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend() { Beeps() = 0; }
    DisplayBackend Kind() const override { return DisplayBackend::Headless; }

    bool Poll(TimedEvent* out) override {
        ScriptedInput& input = HeadlessInput();
        // Screenshots and readouts are carried out when the application asks
        // for the input after them; a wait lets one millisecond pass per look.
        while (!input.Empty()) {
            const InputEvent::Kind kind = input.Front().kind;
            if (kind == InputEvent::Kind::Wait) {
                input.StepWait();
                deliveredSinceEnd_ = true;
                return false;
            }
            if (kind != InputEvent::Kind::Screenshot && kind != InputEvent::Kind::Readout) break;
            const TimedEvent step = input.Take();
            if (kind == InputEvent::Kind::Readout) {
                if (step.event.readout) step.event.readout();
            } else if (!SaveScreenshot(step.event.path.c_str())) {
                std::fprintf(stderr, "cannot write screenshot %s\n", step.event.path.c_str());
            }
        }
        if (input.Empty()) return false;
        *out = input.Take();
        deliveredSinceEnd_ = true;
        return true;
    }
    bool InputEnded() const override { return HeadlessInput().Empty(); }
    bool TakeEndOfInput() override {
        if (!deliveredSinceEnd_ || !HeadlessInput().Empty()) return false;
        deliveredSinceEnd_ = false;
        return true;
    }
    // Waiting for input sleeps through a pause: nothing else would run.
    bool WaitIdle(TimedEvent* out) override {
        while (!HeadlessInput().Empty()) {
            HeadlessInput().FinishWait();
            if (Poll(out)) return true;
        }
        return false;
    }
    void Present(PresentTiming) override {}
    void SetCursorShape(const CursorShape* shape) override {
        hasCursor_ = shape != nullptr;
        if (shape) cursor_ = *shape;
    }
    const CursorShape* ShownCursor() const override { return hasCursor_ ? &cursor_ : nullptr; }
    void Beep() override { ++Beeps(); }
    DWORD Now() const override { return HeadlessInput().Clock(); }

private:
    bool deliveredSinceEnd_ = false;
    bool hasCursor_ = false;
    CursorShape cursor_;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

int BeepCounter() { return Beeps(); }
void CountBeep() { ++Beeps(); }

}  // namespace display

int BeepCount() { return display::BeepCounter(); }
