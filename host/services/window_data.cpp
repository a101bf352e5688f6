// Window records of the plug-in's windows, and the window calls passed on
// to the shell.
#include <map>
#include <mutex>
#include <utility>

#include "host/shell_hooks.h"
#include "host/windows.h"
#include "platform/user.h"

namespace {

// Keeps a record handle per window and a queue of messages the plug-in has posted, both in one
// process-wide state behind one mutex. PostPluginMessage queues a message and then notifies the
// shell hooks; TakePostedPluginMessages hands over the whole queue and leaves it empty. The other
// calls measure a window or pass show, close and activate requests on to the shell hooks.
struct WindowState {
    std::mutex mutex;
    std::map<HWND, Handle> records;
    std::vector<PostedPluginMessage> posted;
};

WindowState& State() {
    static WindowState* state = new WindowState;   // outlives every static destructor
    return *state;
}

}  // namespace

void SetWindowData(HWND window, Handle record) {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A second call for the same window replaces the handle; the old one is not released here.
    state.records[window] = record;
}

Handle GetWindowData(HWND window) {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto it = state.records.find(window);
    return it == state.records.end() ? nullptr : it->second;
}

void RemoveWindowData(HWND window) {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.records.erase(window);
}

Handle GetChildWindowData(HWND window) {
    // The climb starts at the window itself, so a control without a record finds that of its
    // nearest ancestor; a null record counts as none.
    for (HWND at = window; at != 0; at = GetParent(at)) {
        if (Handle record = GetWindowData(at)) return record;
    }
    return nullptr;
}

int32_t GetNonClientSize(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int32_t width = (outer.right - outer.left) - (client.right - client.left);
    const int32_t height = (outer.bottom - outer.top) - (client.bottom - client.top);
    // Height goes in the high word, width in the low: borders adding 8 across and 27 down give 27
    // * 65536 + 8 = 1769480.
    return static_cast<int32_t>((static_cast<uint32_t>(height & 0xFFFF) << 16) | static_cast<uint32_t>(width & 0xFFFF));
}

void PostPluginMessage(HWND window, int32_t code, std::initializer_list<int16_t> words) {
    PostedPluginMessage message;
    message.window = window;
    message.code = code;
    int n = 0;
    for (int16_t word : words) {
        if (n == kPostedMessageWords) break;
        message.words[n++] = word;
    }
    {
        // The lock ends before the hook below runs: the mutex is not recursive, so a hook that
        // took the queue at once would block on it.
        WindowState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.posted.push_back(message);
    }
    ShellHooks().PluginMessagePosted(window, code, message.words);
}

std::vector<PostedPluginMessage> TakePostedPluginMessages() {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return std::exchange(state.posted, {});
}

void HostWindowShown(HWND window) { ShellHooks().WindowShown(window); }

uint8_t HostCloseWindow(HWND window) { return ShellHooks().CloseRequested(window) ? 1 : 0; }

void HostCloseDone(HWND window) { ShellHooks().CloseDone(window); }

void HostActivateWindow(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
    ShellHooks().ActivateRequested(window);
}

void HostWindowActivating(HWND window) { ShellHooks().WindowActivating(window); }

int32_t HostPreTranslate(HWND, UINT, WPARAM, LPARAM, LRESULT* result) {
    if (result != nullptr) *result = 0;
    return 0;
}
