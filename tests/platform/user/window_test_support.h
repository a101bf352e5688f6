// Test support for the window manager: a message log written by a logging
// window procedure, a fixture that leaves no window, input or focus behind,
// and helpers to run the queue and read screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace usertest {

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages the logging procedure saw, in order, and per-window answers.
class MessageLog {
public:
    static MessageLog& Instance();
    void Add(const LoggedMessage& m) { entries_.push_back(m); }
    void Clear() { entries_.clear(); }
    const std::vector<LoggedMessage>& Entries() const { return entries_; }
    // "name:WM_X" for every logged message of the listed kinds (all when empty).
    std::vector<std::string> Names(const std::vector<UINT>& only = {}) const;
    std::vector<LoggedMessage> Of(HWND window, UINT message) const;
    void Name(HWND window, const std::string& name) { names_[window] = name; }
    std::string NameOf(HWND window) const;
    // A handler that replaces DefWindowProc for one window and message.
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
    void Answer(HWND window, UINT message, Handler handler) { handlers_[{window, message}] = std::move(handler); }
    const Handler* HandlerFor(HWND window, UINT message) const;
    void Reset() {
        entries_.clear();
        names_.clear();
        handlers_.clear();
    }

private:
    std::vector<LoggedMessage> entries_;
    std::map<HWND, std::string> names_;
    std::map<std::pair<HWND, UINT>, Handler> handlers_;
};

std::string MessageName(UINT message);
LRESULT LoggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr HINSTANCE kTestInstance = 0x4242;
inline const char* const kLogClass = "TestLog";            // CS_DBLCLKS, white background
inline const char* const kPlainLogClass = "TestLogPlain";  // no double clicks

// Registers the classes once; destroys every window made during a test.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent = 0,
              const char* className = kLogClass, WORD id = 0);
    // Dispatches everything queued (paints included) until the queue is empty.
    void RunQueue();
    // Queues input and dispatches until all of it has been taken.
    void Play(const std::vector<InputEvent>& events);
    MessageLog& Log() { return MessageLog::Instance(); }

    std::vector<HWND> made_;
};

// The screen's pixel at (x, y) as 0x00RRGGBB.
uint32_t ScreenPixel(int x, int y);
// A copy of the whole screen, to compare before and after.
std::vector<uint8_t> ScreenBytes();
// Fills the screen rectangle with a colour, bypassing all clipping.
void FillScreen(int left, int top, int right, int bottom, COLORREF color);
// Screen point of a window's client point.
POINT ScreenPoint(HWND window, int x, int y);

InputEvent MouseEvent(InputEvent::Kind kind, POINT at, DWORD delayMs = 1,
                      ModifierKeys mods = ModifierKeys::None);

}  // namespace usertest
