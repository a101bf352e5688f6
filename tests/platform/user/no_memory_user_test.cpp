// Window manager calls whose allocations fail, one after another from each
// point on: each answers its documented failure value (0, FALSE), throws
// nothing and leaves what it was to change as it was (no half-made window
// in the table or the tree, no class, property or text half set); the same
// call succeeds once memory is back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "failing_allocations_support.h"
#include "platform/user.h"
#include "window_test_support.h"

namespace {

using gdinomemtest::Call;
using gdinomemtest::ExpectFailureValuesWhateverAllocationFails;

// A class whose procedure is the system's own, so every allocation the
// sweep fails is one of the window manager's.
constexpr const char* kPlainClass = "NoMemoryPlain";

void RegisterPlainClass() {
    WNDCLASS info{};
    info.lpfnWndProc = DefWindowProc;
    info.hInstance = usertest::kTestInstance;
    info.lpszClassName = kPlainClass;
    info.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&info);
}

// Every live window in the table, whether or not it is in the tree.
int LiveWindowCount() {
    int count = 0;
    for (unsigned handle = 1; handle < 0x10000; ++handle)
        if (IsWindow(static_cast<HWND>(handle))) ++count;
    return count;
}

int ChildCount(HWND parent) {
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

// Whether the window's text is `expected`, allocating nothing.
bool HasText(HWND window, const char* expected) {
    char text[256];
    GetWindowText(window, text, sizeof text);
    return std::strcmp(text, expected) == 0;
}

class NoMemoryWindows : public usertest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterPlainClass();
        parent_ = Make("parent", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 20, 20, 300, 200, 0, kPlainClass);
        ASSERT_NE(parent_, 0u);
        RunQueue();
    }

    HWND parent_ = 0;
};

TEST_F(NoMemoryWindows, CreateWindowLeavesNoHalfMadeWindow) {
    struct Shape {
        const char* name;
        DWORD style;
        bool child;
    };
    const Shape shapes[] = {
        {"a visible captioned top-level window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, false},
        {"a visible child", WS_CHILD | WS_VISIBLE | WS_BORDER, true},
        {"a popup with scroll bars", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, false},
    };
    constexpr const char* kTitle = "a window title that is long enough to need its own block";
    for (const Shape& shape : shapes) {
        const int windowsBefore = LiveWindowCount();
        const int childrenBefore = ChildCount(parent_);
        bool refusedOnce = false, refused = true;
        for (long n = 0; refused && n < 4000; ++n) {
            HWND made = 0;
            bool threw = false;
            {
                const gdinomemtest::FailingAllocations failing(n);
                try {
                    made = CreateWindow(kPlainClass, kTitle, shape.style, 5, 5, 120, 80, parent_, 0,
                                        usertest::kTestInstance, nullptr);
                } catch (...) {
                    threw = true;
                }
                refused = failing.Refused();
            }
            refusedOnce = refusedOnce || refused;
            ASSERT_FALSE(threw) << shape.name << ": CreateWindow threw when allocation " << n << " failed";
            if (made == 0) {
                // Refused: nothing of it is left, in the table or in the tree.
                EXPECT_TRUE(refused) << shape.name << " not made with memory to spare";
                EXPECT_EQ(LiveWindowCount(), windowsBefore) << shape.name << ": a half-made window stays";
                EXPECT_EQ(ChildCount(parent_), childrenBefore) << shape.name;
                continue;
            }
            // Made (a paint that ran out of memory on the way is no reason
            // to fail it): the window is whole.
            EXPECT_EQ(IsChild(parent_, made) != FALSE, shape.child) << shape.name;
            EXPECT_TRUE(HasText(made, kTitle)) << shape.name;
            EXPECT_EQ(IsWindowVisible(made) != FALSE, true) << shape.name;
            DestroyWindow(made);
            EXPECT_EQ(LiveWindowCount(), windowsBefore) << shape.name;
            RunQueue();
        }
        EXPECT_TRUE(refusedOnce) << shape.name << " allocates nothing: the case shows nothing";
        EXPECT_FALSE(refused) << shape.name << " still allocates after 4000 allocations";
    }
}

TEST_F(NoMemoryWindows, TextsPropertiesClassesAndMessagesStayAsTheyWere) {
    const HWND window = Make("target", WS_CHILD | WS_VISIBLE, 10, 10, 100, 60, parent_, kPlainClass, 7);
    ASSERT_NE(window, 0u);
    SetWindowText(window, "the text it had before");
    const std::string longText(300, 'x');
    const std::vector<Call> calls = {
        {"SetWindowText",
         [&] {
             SetWindowText(window, "a replacement text that does not fit in a small string");
             return !HasText(window, "a replacement text that does not fit in a small string");
         },
         [&](bool failed) {
             if (failed) {
                 EXPECT_TRUE(HasText(window, "the text it had before"));
             }
             SetWindowText(window, "the text it had before");
         }},
        {"SetProp",
         [&] { return SetProp(window, "a property name longer than a short string", 0x1234) == FALSE; },
         [&](bool failed) {
             if (failed) {
                 EXPECT_EQ(GetProp(window, "a property name longer than a short string"), 0u);
             } else {
                 EXPECT_EQ(RemoveProp(window, "a property name longer than a short string"), 0x1234u);
             }
         }},
        {"RegisterClass",
         [&] {
             WNDCLASS info{};
             info.lpfnWndProc = DefWindowProc;
             info.hInstance = usertest::kTestInstance;
             info.lpszClassName = "a class name longer than any short string";
             info.lpszMenuName = "and a menu name as long as that too";
             return RegisterClass(&info) == 0;
         },
         [&](bool failed) {
             WNDCLASS found{};
             const BOOL known = GetClassInfo(usertest::kTestInstance, "a class name longer than any short string", &found);
             EXPECT_EQ(known != FALSE, !failed) << "a class half registered";
             if (known) {
                 EXPECT_STREQ(found.lpszMenuName, "and a menu name as long as that too");
                 UnregisterClass("a class name longer than any short string", usertest::kTestInstance);
             }
         }},
    };
    for (const Call& call : calls) ExpectFailureValuesWhateverAllocationFails(call);
}

TEST_F(NoMemoryWindows, PaintingAndPlacingCallsAnswerTheirFailureValue) {
    const HWND window = Make("target", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 30, 30, 160, 100, 0, kPlainClass);
    ASSERT_NE(window, 0u);
    RunQueue();
    HDC dc = 0;
    PAINTSTRUCT paint{};
    int step = 0;
    const std::vector<Call> calls = {
        {"GetDC",
         [&] { return (dc = GetDC(window)) == 0; },
         [&](bool) {
             if (dc) {
                 EXPECT_EQ(ReleaseDC(window, dc), 1);
             }
         }},
        {"GetWindowDC",
         [&] { return (dc = GetWindowDC(window)) == 0; },
         [&](bool) {
             if (dc) {
                 EXPECT_EQ(ReleaseDC(window, dc), 1);
             }
         }},
        {"BeginPaint",
         [&] {
             InvalidateRect(window, nullptr, TRUE);
             return BeginPaint(window, &paint) == 0;
         },
         [&](bool failed) {
             // A paint that could not begin is asked for again.
             EXPECT_EQ(GetUpdateRect(window, nullptr, FALSE) != FALSE, failed);
             EXPECT_EQ(paint.hdc == 0, failed);
             EndPaint(window, &paint);
             ValidateRect(window, nullptr);
         }},
        {"SetWindowPos",
         [&] {
             ++step;
             return SetWindowPos(window, 0, 30 + step % 2 * 50, 30, 160 + step % 3 * 20, 100, SWP_NOZORDER) == FALSE;
         },
         [&](bool failed) {
             if (failed) return;
             RECT placed;
             GetWindowRect(window, &placed);
             EXPECT_EQ(placed.left, 30 + step % 2 * 50);
             EXPECT_EQ(placed.right - placed.left, 160 + step % 3 * 20);
         }},
    };
    for (const Call& call : calls) {
        ExpectFailureValuesWhateverAllocationFails(call);
        RunQueue();
    }
}

TEST_F(NoMemoryWindows, NoExceptionLeavesTheMessageLoop) {
    // Windows moved over one another leave update regions to work out and
    // frames to paint: the loop takes and dispatches them whatever fails.
    const HWND top = Make("top", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 30, 200, 120, 0, kPlainClass);
    ASSERT_NE(top, 0u);
    for (long n = 0; n < 400; ++n) {
        SetWindowPos(top, 0, 40 + static_cast<int>(n % 7) * 9, 30 + static_cast<int>(n % 5) * 7, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bool threw = false;
        {
            const gdinomemtest::FailingAllocations failing(n);
            try {
                MSG msg;
                for (int i = 0; i < 50 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
            } catch (...) {
                threw = true;
            }
        }
        ASSERT_FALSE(threw) << "the message loop threw when allocation " << n << " failed";
    }
    // With memory back, everything is painted and the windows are whole.
    RunQueue();
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(IsWindowVisible(parent_));
    EXPECT_EQ(GetUpdateRect(top, nullptr, FALSE), FALSE);
}

TEST_F(NoMemoryWindows, TheDisplaysInputIsReadWhileNoPaintCanBeWorkedOut) {
    // A window waiting to be painted, and moves of the mouse waiting on the
    // display: with no memory at all the paint cannot be taken, but the
    // input is still read (and dropped), so a loop waiting for it ends.
    const HWND top = Make("top", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 30, 200, 120, 0, kPlainClass);
    ASSERT_NE(top, 0u);
    RunQueue();
    InvalidateRect(top, nullptr, TRUE);
    for (int x = 50; x < 60; ++x) QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, x, 60));
    ASSERT_EQ(PendingInputCount(), 10u);
    int polls = 0;
    bool threw = false;
    {
        const gdinomemtest::FailingAllocations failing(0);
        try {
            MSG msg;
            while (PendingInputCount() > 0 && polls < 1000) {
                PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
                ++polls;
            }
        } catch (...) {
            threw = true;
        }
    }
    EXPECT_FALSE(threw);
    EXPECT_EQ(PendingInputCount(), 0u) << "the display's input was never read after " << polls << " polls";
    // With memory back the paint is taken.
    RunQueue();
    EXPECT_EQ(GetUpdateRect(top, nullptr, FALSE), FALSE);
}

}  // namespace
