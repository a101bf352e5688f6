// Test support for the controls: a parent window that records what its
// controls tell it, a fixture that leaves no window or input behind,
// scripted clicks and keys, screen pixels, and a builder of DIALOG bytes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/menus.h"
#include "platform/user.h"

namespace ctltest {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages a parent got (WM_COMMAND, scrolling, menu messages, WM_SIZE), in order.
class ParentLog {
public:
    static ParentLog& Instance();
    std::vector<Received> entries;
    std::vector<Received> Of(UINT message) const;
    // Notification codes of WM_COMMAND from control `id`.
    std::vector<WORD> Notifications(WORD id) const;
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
    std::map<UINT, Handler> handlers;
};

inline const char* const kParentClass = "CtlTestParent";
constexpr HINSTANCE kInstance = 0x5151;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window with the recording procedure.
    HWND MakeParent(DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, int x = 10,
                    int y = 10, int w = 400, int h = 300);
    HWND MakeControl(const char* className, const char* text, DWORD style, int x, int y, int w, int h,
                     HWND parent, WORD id);
    void RunQueue();
    // Queues input and dispatches (translating keys) until all is taken.
    void Play(const std::vector<InputEvent>& events);
    void ClickAt(POINT screen);
    void Click(HWND window, int x, int y);
    void Key(int virtualKey, ModifierKeys mods = ModifierKeys::None);
    void Type(const std::string& text);
    ParentLog& Log() { return ParentLog::Instance(); }

    std::vector<HWND> made_;
};

POINT ScreenPoint(HWND window, int x, int y);
InputEvent Mouse(InputEvent::Kind kind, POINT at, DWORD delayMs = 600);
InputEvent KeyEvent(InputEvent::Kind kind, int virtualKey, ModifierKeys mods = ModifierKeys::None);
std::vector<InputEvent> ClickEvents(POINT at);
std::vector<InputEvent> KeyEvents(int virtualKey, ModifierKeys mods = ModifierKeys::None);
std::vector<InputEvent> TextEvents(const std::string& text);
// The screen's pixel as 0x00RRGGBB.
uint32_t ScreenPixel(int x, int y);
void FillScreen(int left, int top, int right, int bottom, uint32_t rgb);

// DIALOG resource bytes, as the resource compiler writes them.
class DialogBytes {
public:
    DialogBytes(DWORD style, int x, int y, int cx, int cy, const std::string& caption,
                int pointSize = 0, const std::string& face = "");
    DialogBytes& Item(BYTE classCode, WORD id, DWORD style, int x, int y, int cx, int cy,
                      const std::string& text);
    std::vector<BYTE> Bytes() const;

private:
    std::vector<BYTE> header_;
    std::vector<BYTE> items_;
    int count_ = 0;
};

constexpr BYTE kButtonCode = 0x80, kEditCode = 0x81, kStaticCode = 0x82, kListBoxCode = 0x83,
               kScrollBarCode = 0x84;

}  // namespace ctltest
