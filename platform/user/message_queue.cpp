// The application's message queue: sent messages go straight to the window
// procedure; posted messages, input messages, WM_QUIT and WM_PAINT are read
// in that order, WM_PAINT only when nothing else is waiting, as in Windows.
#include <algorithm>
#include <deque>
#include <utility>

#include "gdi/no_memory_guard.h"
#include "user/input_internal.h"

namespace user {
namespace {

// Messages are chosen by a fixed precedence rather than from one list: posted messages, cooked
// input, the quit flag, then windows that need painting. TakeMessage makes one such pass and pulls
// new display input only when the pass finds nothing. PeekMessage makes a single attempt, while
// GetMessage repeats it and waits on the display in between. Removing a message records its time
// and position, which GetMessageTime and GetMessagePos report and which later quit and paint
// messages reuse.
struct QueueState {
    std::deque<MSG> posted;
    // A flag and not a queue entry, so messages posted after PostQuitMessage are still read before
    // WM_QUIT, and a second call just replaces the exit code.
    bool quitPosted = false;
    int quitCode = 0;
    DWORD lastTime = 0;
    POINT lastPos{0, 0};
};

QueueState& Queue() {
    static QueueState state;
    return state;
}

struct Filter {
    HWND window;
    UINT first;
    UINT last;

    bool Accepts(const MSG& msg) const { return AcceptsMessage(msg.message) && AcceptsWindow(msg.hwnd); }
    bool AcceptsMessage(UINT message) const {
        // Both limits 0 means no range at all; otherwise both ends are included.
        if (first == 0 && last == 0) return true;
        return message >= first && message <= last;
    }
    bool AcceptsWindow(HWND target) const {
        // A window filter also takes messages for the window's descendants.
        return window == 0 || target == window || IsDescendant(window, target);
    }
};

// Takes the oldest match and leaves those it passes over in their order. Without PM_REMOVE the
// message is copied and stays queued.
bool TakeFrom(std::deque<MSG>& queue, const Filter& filter, MSG* out, UINT flags) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!filter.Accepts(*it)) continue;
        *out = *it;
        if (flags & PM_REMOVE) queue.erase(it);
        return true;
    }
    return false;
}

// Cooks events one at a time and stops at the first match, so later events are hit-tested only
// after the application has handled this one. Messages the filter rejects stay in the cooked
// queue.
bool TakeInput(const Filter& filter, MSG* out, UINT flags) {
    do {
        if (TakeFrom(InputMessages(), filter, out, flags)) {
            // A mere peek must not change GetKeyState, so the update waits for removal.
            if (flags & PM_REMOVE) UpdateSyncKeyState(*out);
            return true;
        }
    } while (CookNextInput());
    return false;
}

// Takes no flags, since nothing is removed: WM_PAINT is made up from the window's update region
// and comes again until that region is empty.
bool TakePaint(const Filter& filter, MSG* out) {
    if (!filter.AcceptsMessage(WM_PAINT)) return false;
    for (HWND handle : WindowsInPaintOrder()) {
        Window* window = Find(handle);
        if (!window || window->update.IsEmpty() || !IsShown(*window)) continue;
        if (!filter.AcceptsWindow(handle)) continue;
        if (!PaintFrameIfNeeded(*window)) continue;
        *out = MSG{handle, WM_PAINT, 0, 0, Queue().lastTime, Queue().lastPos};
        return true;
    }
    return false;
}

// One look through the queue in Windows' order; input from the display is
// taken only when nothing else the filter wants is waiting.
bool TakeQuit(const Filter& filter, MSG* out, UINT flags) {
    QueueState& queue = Queue();
    // WM_QUIT belongs to no window, so a read filtered to one window does not see it, and a
    // message range must include it.
    if (!queue.quitPosted || !filter.AcceptsMessage(WM_QUIT) || filter.window != 0) return false;
    *out = MSG{0, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, queue.lastTime, queue.lastPos};
    if (flags & PM_REMOVE) queue.quitPosted = false;
    return true;
}

// A step that runs out of memory takes nothing this time. Each step is
// tried on its own, so a paint that cannot be worked out does not keep the
// display's input from being read (an event that cannot be cooked is
// dropped): the queue always moves on, and a loop waiting for the input to
// be taken ends.
template <typename Step>
bool TakenIfMemoryAllows(Step&& step) {
    return gdi::AnswerOrOnNoMemory<bool>(false, std::forward<Step>(step));
}

bool TakeMessage(const Filter& filter, MSG* out, UINT flags) {
    QueueState& queue = Queue();
    if (TakeFrom(queue.posted, filter, out, flags)) return true;
    const auto input = [&] { return TakeInput(filter, out, flags); };
    if (TakenIfMemoryAllows(input)) return true;
    if (TakeQuit(filter, out, flags)) return true;
    if (TakenIfMemoryAllows([&] { return TakePaint(filter, out); })) return true;
    if (TakenIfMemoryAllows([] { return PullDisplayInput(); }) && TakenIfMemoryAllows(input)) return true;
    // The end of the input posts WM_QUIT.
    return TakeQuit(filter, out, flags);
}

void Remember(const MSG& msg) {
    Queue().lastTime = msg.time;
    Queue().lastPos = msg.pt;
}

}  // namespace

// Clears both queues that hold addressed messages; raw events in the system queue have no window
// yet.
void RemoveMessagesFor(HWND window) {
    auto gone = [window](const MSG& msg) { return msg.hwnd == window; };
    std::erase_if(Queue().posted, gone);
    std::erase_if(InputMessages(), gone);
}

}  // namespace user

using namespace user;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = Find(window);
    if (!record || !record->procedure) return 0;
    const gdi::OutsideGuardedCalls procedure;
    return record->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !Find(window)) return FALSE;
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&] {
        POINT pos{};
        GetCursorPos(&pos);
        Queue().posted.push_back(MSG{window, message, wParam, lParam, display::CurrentBackend().Now(), pos});
        return TRUE;
    });
}

void PostQuitMessage(int exitCode) {
    Queue().quitPosted = true;
    Queue().quitCode = exitCode;
}

BOOL PeekMessage(MSG* out, HWND window, UINT first, UINT last, UINT flags) {
    if (!out) return FALSE;
    if (!TakeMessage(Filter{window, first, last}, out, flags)) {
        // An idle polling loop never waits, so this is where its drawing gets to the display.
        display::CurrentBackend().Present(display::Backend::PresentTiming::WhenDue);
        return FALSE;
    }
    if (flags & PM_REMOVE) Remember(*out);
    return TRUE;
}

BOOL GetMessage(MSG* out, HWND window, UINT first, UINT last) {
    if (!out) return FALSE;
    const Filter filter{window, first, last};
    while (!TakeMessage(filter, out, PM_REMOVE)) {
        // Shown before the wait, or finished drawing could stay invisible until the next event.
        display::CurrentBackend().Present(display::Backend::PresentTiming::Now);
        display::TimedEvent timed;
        // When the display has nothing more to wait for, a WM_QUIT with code 0 is returned so that
        // the caller's loop ends.
        if (!display::CurrentBackend().WaitIdle(&timed)) {
            *out = MSG{0, WM_QUIT, 0, 0, Queue().lastTime, Queue().lastPos};
            return FALSE;
        }
        AcceptWaitedEvent(timed);
    }
    Remember(*out);
    return out->message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    Window* record = Find(message->hwnd);
    if (!record || record->destroying || !record->procedure) return 0;
    const gdi::OutsideGuardedCalls procedure;
    return record->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL TranslateMessage(const MSG* message) {
    if (!message) return FALSE;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
    if (message->lParam & kNoTranslateFlag) return FALSE;
    // Uses the synchronous state, so Shift counts as it was when this key message was read, not as
    // it is now.
    const WORD character = CharacterForKey(message->wParam, GetKeyState(VK_SHIFT) < 0,
                                           GetKeyState(VK_CONTROL) < 0);
    if (!character) return FALSE;
    const UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Posted messages are read before input, so the character arrives ahead of the next key
    // message.
    return PostMessage(message->hwnd, charMessage, character, message->lParam & ~kNoTranslateFlag);
}

DWORD GetMessageTime() { return Queue().lastTime; }
// Packs x in the low word and y in the high word: (100, 50) gives 0x00320064.
DWORD GetMessagePos() { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(Queue().lastPos.x), static_cast<WORD>(Queue().lastPos.y))); }

// Takes in display input and shows due drawing without reading any message.
BOOL PumpInput() {
    const bool any = PullDisplayInput();
    display::CurrentBackend().Present(display::Backend::PresentTiming::WhenDue);
    return any ? TRUE : FALSE;
}
