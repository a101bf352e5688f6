// Classes, the window tree, positions, texts, properties, registered
// messages, the queue's filters and metrics.
#include "window_test_support.h"

#include <cstring>

namespace usertest {
namespace {

// Checks the window API against exact expected results: handles, rectangles, texts, stacking order
// and message numbers. The fixture adds nothing of its own; WindowTest gives each test an empty
// queue and log, and destroys the windows made through Make. Classes and cursors outlive that
// cleanup, so the tests that register them also remove them. No test here runs the message loop:
// the calls are judged by what they return, and the PeekMessage test takes its messages from the
// queue itself.
class WindowApiTest : public WindowTest {};

TEST_F(WindowApiTest, AClassIsRegisteredOncePerInstanceAndFoundByName) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = 0x77;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpszClassName = "ApiTestClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "the same name for the same instance";
    WNDCLASS found{};
    // The lookup ignores case, yet the class keeps the spelling it was registered with, as the
    // name read back shows.
    ASSERT_TRUE(GetClassInfo(0x77, "apitestclass", &found)) << "names compare without case";
    EXPECT_EQ(found.style, CS_DBLCLKS | CS_SAVEBITS);
    EXPECT_STREQ(found.lpszClassName, "ApiTestClass");
    EXPECT_FALSE(GetClassInfo(0x78, "ApiTestClass", nullptr)) << "another instance's class";
    wc.hInstance = 0x78;
    EXPECT_NE(RegisterClass(&wc), 0) << "another instance may use the name";
    // Teardown destroys windows but leaves classes registered. Without these two calls, repeating
    // the test in the same process would fail at its first RegisterClass.
    EXPECT_TRUE(UnregisterClass("ApiTestClass", 0x78));
    EXPECT_TRUE(UnregisterClass("ApiTestClass", 0x77));
}

TEST_F(WindowApiTest, GetClassNameAndWindowWordsAnswerForTheWindow) {
    const HWND p = Make("P", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    // The 51 is the child's id, passed where a top-level window would have its menu, and GWW_ID
    // reads it back below.
    const HWND c = Make("C", WS_CHILD, 0, 0, 10, 10, p, kLogClass, 51);
    char name[32];
    EXPECT_EQ(GetClassName(c, name, sizeof name), static_cast<int>(std::strlen(kLogClass)));
    EXPECT_STREQ(name, kLogClass);
    // The size counts the terminating null, so 4 bytes hold "Tes" and the null, and the result is
    // the 3 characters copied.
    EXPECT_EQ(GetClassName(c, name, 4), 3) << "truncated to the buffer";
    EXPECT_STREQ(name, "Tes");
    EXPECT_EQ(GetWindowWord(c, GWW_HINSTANCE), kTestInstance);
    EXPECT_EQ(GetWindowWord(c, GWW_ID), 51);
    EXPECT_EQ(GetParent(c), p);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & WS_CHILD, WS_CHILD);
}

TEST_F(WindowApiTest, ChildrenAreListedTopFirstAndRestackedBySetWindowPos) {
    const HWND p = Make("P", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
    const HWND a = Make("A", WS_CHILD, 0, 0, 10, 10, p);
    const HWND b = Make("B", WS_CHILD, 0, 0, 10, 10, p);
    const HWND c = Make("C", WS_CHILD, 0, 0, 10, 10, p);
    // Walks the siblings from the top one down; GW_HWNDNEXT answers 0 after the bottom one, which
    // ends the loop.
    auto order = [p] {
        std::vector<HWND> out;
        for (HWND w = GetWindow(p, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
        return out;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a})) << "a new window goes on top";
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored, so only the stacking changes.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
    // The second argument is the window that will stand just above the moved one: b goes below a,
    // turning b, a, c into a, b, c.
    SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c})) << "after a given sibling";
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
}

// Answering FALSE to WM_NCCREATE makes CreateWindow give up and return 0; other messages get the
// default handling.
LRESULT RefusingNcCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_NCCREATE ? FALSE : DefWindowProc(window, message, wParam, lParam);
}

// A refused child must be unlinked from its siblings in both directions, so the test looks down
// from the parent and back up from the child made earlier.
TEST_F(WindowApiTest, AChildThatRefusesWmNcCreateLeavesNoTraceInItsParent) {
    WNDCLASS info{};
    info.lpfnWndProc = RefusingNcCreate;
    info.hInstance = kTestInstance;
    info.lpszClassName = "RefusesNcCreate";
    RegisterClass(&info);
    const HWND p = Make("P", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
    const HWND a = Make("A", WS_CHILD, 0, 0, 10, 10, p);
    // Calls CreateWindow directly because the expected result is no window, which leaves nothing
    // for teardown to destroy.
    EXPECT_EQ(CreateWindow("RefusesNcCreate", "", WS_CHILD, 0, 0, 10, 10, p, 0, kTestInstance, nullptr), 0u);
    EXPECT_EQ(GetWindow(p, GW_CHILD), a) << "the refused window is still listed first among the children";
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), 0u);
    UnregisterClass("RefusesNcCreate", kTestInstance);
}

TEST_F(WindowApiTest, RectanglesAndCoordinateConversionsFollowTheParentChain) {
    // The 1-pixel border puts the parent's client origin at (101, 51). The child at (20, 30)
    // therefore starts at (121, 81) on the screen, and its size of 40 by 50 ends it at (161, 131).
    const HWND p = Make("P", WS_POPUP | WS_BORDER, 100, 50, 300, 300);
    const HWND c = Make("C", WS_CHILD, 20, 30, 40, 50, p);
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{121, 81, 161, 131}))
        << "inside the parent's 1-pixel border";
    // The child has no border, so its client origin is its corner: (5, 6) becomes (121 + 5, 81 +
    // 6) = (126, 87).
    POINT pt{5, 6};
    ClientToScreen(c, &pt);
    EXPECT_EQ(pt.x, 126);
    EXPECT_EQ(pt.y, 87);
    // Takes the screen point from the previous step, so the result is relative to the parent: (126
    // - 101, 87 - 51) = (25, 36).
    ScreenToClient(p, &pt);
    EXPECT_EQ(pt.x, 25);
    EXPECT_EQ(pt.y, 36);
    // A client rectangle starts at (0, 0) wherever the window lies, so only the new size shows in
    // the result.
    MoveWindow(c, 0, 0, 10, 20, FALSE);
    GetClientRect(c, &r);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{0, 0, 10, 20}));
}

TEST_F(WindowApiTest, WindowFromPointFindsTheDeepestShownWindow) {
    const HWND p = Make("P", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    const HWND c = Make("C", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, p);
    // Child positions are relative to c, whose corner is at (50, 50). On the screen this hidden
    // window covers 110 to 130 on both axes, and g covers 60 to 80.
    const HWND hidden = Make("H", WS_CHILD, 60, 60, 20, 20, c);
    const HWND g = Make("G", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, c);
    EXPECT_EQ(WindowFromPoint({70, 70}), g);
    EXPECT_EQ(WindowFromPoint({120, 120}), c) << "the hidden child is passed over";
    EXPECT_EQ(WindowFromPoint({10, 10}), p);
    // ChildWindowFromPoint takes client coordinates of the given parent and goes one level down,
    // so g, a grandchild of p, is not reported.
    EXPECT_EQ(ChildWindowFromPoint(p, {70, 70}), c) << "only the direct child";
    EXPECT_EQ(ChildWindowFromPoint(c, {65, 65}), hidden) << "hidden children count here";
    EXPECT_EQ(ChildWindowFromPoint(c, {15, 15}), g);
    // A point inside the parent but on no child gives the parent itself; a point outside the
    // parent gives 0.
    EXPECT_EQ(ChildWindowFromPoint(p, {5, 5}), p);
    EXPECT_EQ(ChildWindowFromPoint(p, {500, 5}), 0);
}

TEST_F(WindowApiTest, TextsAndPropertiesBelongToTheirWindow) {
    const HWND w = Make("W", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    SetWindowText(w, "Untitled title");
    char text[8];
    // The 8-byte buffer holds 7 characters and the null, while GetWindowTextLength still reports
    // all 14 of the stored title.
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 7);
    EXPECT_STREQ(text, "Untitle");
    EXPECT_EQ(GetWindowTextLength(w), 14);
    EXPECT_TRUE(SetProp(w, "Record", 0x1234));
    EXPECT_EQ(GetProp(w, "RECORD"), 0x1234);
    // Setting a name again replaces its value, so one RemoveProp returns 0x5678 and leaves nothing
    // behind.
    EXPECT_TRUE(SetProp(w, "Record", 0x5678));
    EXPECT_EQ(RemoveProp(w, "record"), 0x5678);
    EXPECT_EQ(GetProp(w, "Record"), 0);
}

// Names compare without case, so separate callers agree on one number; an empty name is refused
// with 0.
TEST_F(WindowApiTest, RegisteredMessagesShareANumberPerNameFromC000) {
    const UINT help = RegisterWindowMessage("RUVOVAROVEDU");
    EXPECT_GE(help, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("ruvovarovedu"), help);
    EXPECT_NE(RegisterWindowMessage("SomethingElse"), help);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
}

TEST_F(WindowApiTest, PeekMessageFiltersByRangeAndWindowAndCanLeaveTheMessage) {
    const HWND a = Make("A", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    const HWND b = Make("B", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    // Three messages wait in posting order: 1 for a, 2 for b, 3 for a. The filters below take them
    // out of that order.
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG msg{};
    // A zero range means no filter by message, so the window alone selects, skipping a's older
    // message.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    // Message 3 is taken from behind the other two, which keep their order for the next calls.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(msg.hwnd, a);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2) << "PM_NOREMOVE left it";
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
}

// A pointer may not fit in an LPARAM, so a token stands for it. It resolves until it is released
// and gives null afterwards.
TEST_F(WindowApiTest, PointerTokensTravelInMessagesAndAreReleased) {
    int value = 7;
    const LPARAM token = PointerToLParam(&value);
    EXPECT_EQ(LParamToPointer(token), &value);
    ReleaseLParamPointer(token);
    EXPECT_EQ(LParamToPointer(token), nullptr);
    EXPECT_EQ(LParamToPointer(5), nullptr) << "a small number is not a token";
}

TEST_F(WindowApiTest, MetricsAreThoseOfTheScreenAndTheClassicDisplay) {
    // These sizes hold for the headless display, so a fixture that opens another one has to put it
    // back in its teardown.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    // Scroll thumbs are square to their bars: the horizontal thumb is as wide as a vertical bar,
    // and the vertical one as high as a horizontal bar.
    EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_GT(GetDoubleClickTime(), 0);
    EXPECT_GT(GetCaretBlinkTime(), 0);
}

TEST_F(WindowApiTest, CursorsAreLoadedCreatedAndRegisteredByNumber) {
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    ASSERT_NE(arrow, 0);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursor(0, IDC_IBEAM), arrow);
    EXPECT_EQ(LoadCursor(kTestInstance, MAKEINTRESOURCE(42)), 0);
    // Each plane has one bit per pixel: 16 pixels take 2 bytes a row, for 16 rows.
    const uint8_t andPlane[2 * 16] = {};
    uint8_t xorPlane[2 * 16] = {};
    xorPlane[0] = 0x80;
    const HCURSOR busy = CreateCursor(kTestInstance, 0, 0, 16, 16, andPlane, xorPlane);
    ASSERT_NE(busy, 0);
    EXPECT_TRUE(RegisterCursorResource(kTestInstance, 42, busy));
    EXPECT_EQ(LoadCursor(kTestInstance, MAKEINTRESOURCE(42)), busy);
    SetCursor(busy);
    // SetCursor returns the cursor it replaces, which proves that the previous call took effect.
    EXPECT_EQ(SetCursor(arrow), busy);
    EXPECT_TRUE(DestroyCursor(busy));
    // Destroying the cursor also drops its registration, so number 42 finds nothing, as before it
    // was registered.
    EXPECT_EQ(LoadCursor(kTestInstance, MAKEINTRESOURCE(42)), 0);
    EXPECT_FALSE(DestroyCursor(arrow)) << "system cursors stay";
}

}  // namespace
}  // namespace usertest
