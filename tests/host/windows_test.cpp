// Host window services: window records, non-client size, posted plug-in
// messages and the window calls that reach the shell.
#include <gtest/gtest.h>

#include <vector>

#include "host/shell_hooks.h"
#include "host/windows.h"
#include "platform/user.h"

namespace {

// Checks the records a host keeps for its windows, the size of the non-client area, the queue of
// plug-in messages and the calls passed on to an installed shell. The tests create real windows
// through the fixture and compare the host's answers with those of the window system or with a
// list of recorded calls. Hooks and posted messages outlive a test, so the fixture clears both
// before it destroys the windows.
constexpr HINSTANCE kInstance = 0x4444;

class HostWindows : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = kInstance;
        windowClass.lpszClassName = "HostWindowsTest";
        RegisterClass(&windowClass);
    }
    void TearDown() override {
        // Hooks go first: the shell a test installed is a local of its body and no longer exists
        // here, so destroying windows must not call it.
        InstallShellHooks(nullptr);
        // The result is dropped; taking the messages empties the queue, so the next test does not
        // count them.
        TakePostedPluginMessages();
        for (HWND w : windows_) DestroyWindow(w);
    }
    HWND Make(HWND parent, DWORD style) {
        const HWND w = CreateWindow("HostWindowsTest", "w", style, 10, 10, 200, 150, parent, 0, kInstance, nullptr);
        EXPECT_NE(w, 0);
        // Only top-level windows are kept for TearDown, because destroying a window destroys its
        // children with it.
        if (parent == 0) windows_.push_back(w);
        return w;
    }
    std::vector<HWND> windows_;
};

TEST_F(HostWindows, RecordsAreFoundForTheWindowAndItsChildren) {
    const HWND top = Make(0, WS_OVERLAPPEDWINDOW);
    const HWND child = Make(top, WS_CHILD | WS_VISIBLE);
    const HWND grandchild = Make(child, WS_CHILD | WS_VISIBLE);
    const HWND other = Make(0, WS_OVERLAPPEDWINDOW);
    Handle topRecord = NewClearBlock(50), childRecord = NewClearBlock(8);
    SetWindowData(top, topRecord);
    EXPECT_EQ(GetWindowData(top), topRecord);
    EXPECT_EQ(GetWindowData(child), nullptr);
    // Neither the grandchild nor the child has a record, so the search climbs two levels to the
    // top window.
    EXPECT_EQ(GetChildWindowData(grandchild), topRecord);
    EXPECT_EQ(GetChildWindowData(other), nullptr);
    SetWindowData(child, childRecord);
    EXPECT_EQ(GetChildWindowData(grandchild), childRecord) << "the nearest record wins";
    RemoveWindowData(child);
    EXPECT_EQ(GetChildWindowData(grandchild), topRecord);
    RemoveWindowData(top);
    EXPECT_EQ(GetWindowData(top), nullptr);
    EXPECT_EQ(GetChildWindowData(child), nullptr);
    // Removing a record from its window does not free it; the block still belongs to the test.
    DisposeBlock(topRecord);
    DisposeBlock(childRecord);
}

TEST_F(HostWindows, NonClientSizeIsTheFrameAroundTheClientArea) {
    struct Case { DWORD style; };
    for (const Case c : {Case{WS_OVERLAPPEDWINDOW}, Case{WS_POPUP}, Case{WS_POPUP | WS_BORDER}}) {
        const HWND w = Make(0, c.style);
        RECT outer, client;
        GetWindowRect(w, &outer);
        GetClientRect(w, &client);
        // Width and height come packed in one value, the width in the low 16 bits and the height
        // in the high 16 bits. The origin of a client rectangle is 0, so its right and bottom are
        // its size.
        const int32_t size = GetNonClientSize(w);
        EXPECT_EQ(size & 0xFFFF, (outer.right - outer.left) - client.right) << "style 0x" << std::hex << c.style;
        EXPECT_EQ((size >> 16) & 0xFFFF, (outer.bottom - outer.top) - client.bottom)
            << "style 0x" << std::hex << c.style;
    }
    const HWND framed = Make(0, WS_OVERLAPPEDWINDOW);
    EXPECT_GT(GetNonClientSize(framed) >> 16, GetNonClientSize(framed) & 0xFFFF) << "a caption is taller than a border";
}

TEST_F(HostWindows, PostedMessagesCarryTheirWords) {
    const HWND w = Make(0, WS_OVERLAPPEDWINDOW);
    PostPluginMessage(w, 13, {0, 579, 0, 0, 0, 0, 0, 0, 0});
    // No words are given, so all of them must read as zero below rather than keep those of the
    // message before.
    PostPluginMessage(w, 101);
    PostPluginMessage(w, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});   // words past nine are dropped
    const auto posted = TakePostedPluginMessages();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].window, w);
    EXPECT_EQ(posted[0].code, 13);
    EXPECT_EQ(posted[0].words[1], 579);
    EXPECT_EQ(posted[1].code, 101);
    for (int16_t word : posted[1].words) EXPECT_EQ(word, 0);
    EXPECT_EQ(posted[2].words[8], 9);
    // Taking the messages also empties the queue, so a second call finds nothing.
    EXPECT_TRUE(TakePostedPluginMessages().empty());
}

TEST_F(HostWindows, WindowCallsReachTheShell) {
    struct Shell : HostShellHooks {
        std::vector<std::string> calls;
        // The answer HostCloseWindow must pass on: 0 keeps the window open, and the test changes
        // it to 1 for the second request.
        uint8_t closeAnswer = 0;
        void WindowShown(HWND) override { calls.push_back("shown"); }
        uint8_t CloseRequested(HWND) override { calls.push_back("close?"); return closeAnswer; }
        void CloseDone(HWND) override { calls.push_back("closed"); }
        void ActivateRequested(HWND) override { calls.push_back("activate"); }
        void WindowActivating(HWND) override { calls.push_back("activating"); }
        void PluginMessagePosted(HWND, int32_t code, const int16_t*) override {
            calls.push_back("posted " + std::to_string(code));
        }
    } shell;
    const HWND w = Make(0, WS_OVERLAPPEDWINDOW);
    // Asked before the shell is installed, so this call leaves no entry in the list.
    EXPECT_EQ(HostCloseWindow(w), 1) << "without a shell a window may close";
    InstallShellHooks(&shell);
    HostWindowShown(w);
    EXPECT_EQ(HostCloseWindow(w), 0);
    shell.closeAnswer = 1;
    EXPECT_EQ(HostCloseWindow(w), 1);
    HostCloseDone(w);
    HostWindowActivating(w);
    PostPluginMessage(w, 101);
    // The refused and the granted close request both appear, but "closed" comes just once, from
    // HostCloseDone and not from the granted request. Posting a plug-in message tells the shell at
    // once, although the message also waits in the queue.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"shown", "close?", "close?", "closed", "activating", "posted 101"}));
    // Any value but 0 will do: the host must clear the result even when it leaves the key
    // unhandled.
    LRESULT result = 99;
    EXPECT_EQ(HostPreTranslate(w, WM_KEYDOWN, 0x2E, 0, &result), 0) << "the host keeps no accelerators";
    EXPECT_EQ(result, 0);
}

TEST_F(HostWindows, ActivatingRestoresAMinimisedWindow) {
    const HWND w = Make(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The window has to be minimised for real first, or the last check would pass without any
    // restoring.
    ShowWindow(w, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(w));
    HostActivateWindow(w);
    EXPECT_FALSE(IsIconic(w));
}

}  // namespace
