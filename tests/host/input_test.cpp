// Polled input, click slop, host cursors and KEYS table translation.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "host/input.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "host_test_support.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

// A KEYS table: word 0, (key, modifiers, command) entries, three zero words.
std::vector<uint8_t> KeyTable(const std::vector<std::array<uint16_t, 3>>& entries) {
    // These two bytes are word 0, so the first entry starts at byte 2 and each entry takes 6
    // bytes.
    std::vector<uint8_t> bytes(2, 0);
    // Words are stored low byte first: 0x0A00 becomes 00 0A.
    auto put = [&bytes](uint16_t w) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    };
    for (const auto& e : entries) for (uint16_t w : e) put(w);
    for (int i = 0; i < 3; ++i) put(0);
    return bytes;
}

// Takes all scripted input and reads every message, so key states follow it.
void DrainInput() {
    MSG msg;
    // The guard ends the draining after 100 rounds, so a window that keeps producing messages
    // cannot hang a test.
    for (int guard = 0; guard < 100 && (PendingInputCount() > 0 || PeekMessage(&msg, 0, 0, 0, PM_REMOVE)); ++guard) {
        PumpInput();
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
}

TEST(HostKeys, TableEntriesMatchKeyAndExactModifiers) {
    // The two 0x25 entries differ only by Shift: 0x800 + 0x200 = 0xA00. A lookup that just tested
    // whether an entry's bits are contained in the modifiers would stop at the first one and
    // return 7 for Ctrl+Shift+Left instead of 17.
    const std::vector<uint8_t> table = KeyTable({{'b', 0, 1},
                                                 {'B', 0x200, 2},
                                                 {0x25, 0x800, 7},
                                                 {0x25, 0xA00, 17},
                                                 {0x2E, 0, 30}});
    struct Case { uint8_t key; uint16_t modifiers; int16_t command; };
    const Case cases[] = {
        {'B', 0, 1},        // lower-case entry names the B key
        {'B', 0x200, 2},    // upper-case entry, with Shift
        {'B', 0x800, 0},    // Ctrl+B has no entry
        {0x62, 0, 0},       // the keypad key 0x62 is not "b"
        {0x25, 0x800, 7},   // Ctrl+Left
        {0x25, 0xA00, 17},  // Ctrl+Shift+Left
        {0x25, 0, 0},       // Left alone: modifiers must match exactly
        {0x25, 0x200, 0},
        {0x2E, 0, 30},
        {0x2E, 0x200, 0},
        {'Q', 0, 0},
    };
    for (const Case c : cases) {
        // A result of 0 means that no entry matched, which is why the commands in the table start
        // at 1.
        EXPECT_EQ(MatchKeyTable(table.data(), static_cast<int32_t>(table.size()), c.key, c.modifiers), c.command)
            << "key 0x" << std::hex << int(c.key) << " modifiers 0x" << c.modifiers;
    }
}

TEST(HostKeys, TableEndsAtTheZeroEntryOrItsSize) {
    std::vector<uint8_t> table = KeyTable({{'A', 0, 5}});
    const std::vector<uint8_t> after = KeyTable({{'C', 0, 6}});
    // Leaving out the second table's word 0 puts its C entry at byte 14, directly behind the zero
    // entry and on an entry boundary. A reader that ignored the end marker would therefore find
    // it.
    table.insert(table.end(), after.begin() + 2, after.end());   // an entry beyond the end marker
    EXPECT_EQ(MatchKeyTable(table.data(), static_cast<int32_t>(table.size()), 'A', 0), 5);
    EXPECT_EQ(MatchKeyTable(table.data(), static_cast<int32_t>(table.size()), 'C', 0), 0);
    // A size of 5 covers word 0 and only three of the first entry's six bytes.
    EXPECT_EQ(MatchKeyTable(table.data(), 2 + 3, 'A', 0), 0) << "a cut entry is not read";
    EXPECT_EQ(MatchKeyTable(nullptr, 0, 'A', 0), 0);
}

TEST(HostKeys, TranslateKeyReadsTheTableAndTheKeyboard) {
    hosttest::ScratchFolder folder("keys");
    // Opening the compiled file makes it the current one. The last check of the test is that
    // closing it brings this one back.
    const int16_t previous = GetCurrentResFile();
    // The Ctrl entry for 0x25 stands before the plain one, so a lookup that ignored modifiers
    // would return 7 where 3 is expected.
    const int16_t file = hosttest::OpenCompiledResources(
        folder.Path(), "resource KEYS 1000 { word 0  0x42 0 1  0x25 0x800 7  0x25 0 3  0 0 0 }");
    ASSERT_GT(file, 0);
    // Key messages go to the focus; reading them moves the key state.
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hInstance = 0x4343;
    windowClass.lpszClassName = "HostKeysTest";
    RegisterClass(&windowClass);
    const HWND window = CreateWindow("HostKeysTest", "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, 0, 0,
                                     0x4343, nullptr);
    ASSERT_NE(window, 0);
    SetFocus(window);
    // Clears the messages that creating and focusing the window caused, so that only the scripted
    // keys count afterwards.
    DrainInput();
    EXPECT_EQ(TranslateKey(0x42, 1000), 1);
    EXPECT_EQ(TranslateKey(0x25, 1000), 3);
    EXPECT_EQ(TranslateKey(0x42, 1001), 0) << "no such table";
    InputEvent ctrl = InputEvent::Make(InputEvent::Kind::KeyDown);
    ctrl.virtualKey = VK_CONTROL;
    QueueInput(ctrl);
    // TranslateKey gets no modifiers from its caller but reads them from the key state. Ctrl
    // counts as held only once its message has been read, so the checks must come after this call.
    DrainInput();
    EXPECT_TRUE(IsKeyDown(17));
    EXPECT_EQ(TranslateKey(0x25, 1000), 7);
    // Ctrl is still down, and the entry for 0x42 asks for no modifiers.
    EXPECT_EQ(TranslateKey(0x42, 1000), 0);
    // Besides testing the release, this keeps Ctrl from staying down for the tests that follow.
    ctrl.kind = InputEvent::Kind::KeyUp;
    QueueInput(ctrl);
    DrainInput();
    EXPECT_FALSE(IsKeyDown(17));
    EXPECT_EQ(TranslateKey(0x25, 1000), 3);
    DestroyWindow(window);
    CloseResFile(file);
    EXPECT_EQ(GetCurrentResFile(), previous);
}

TEST(HostPolling, MouseStillDownFollowsTheButton) {
    // Input left over from another test could otherwise answer the first poll.
    DrainInput();
    EXPECT_FALSE(MouseStillDown());
    // A tracking loop: the poll itself takes the input, one event a pass,
    // with no message loop running meanwhile.
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseDown, 40, 40));
    while (PendingInputCount() > 0) ASSERT_TRUE(MouseStillDown());
    // Three events answer three polls: the first returns true at x 50, the second true at x 60,
    // the third takes the release and returns false. The loop body therefore runs exactly twice.
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, 50, 45));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, 60, 50));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, 60, 50));
    std::vector<POINT> seen;
    while (MouseStillDown()) {
        POINT p;
        GetCursorPos(&p);
        seen.push_back(p);
        // Ends the test instead of looping forever if the button never reads as released.
        ASSERT_LT(seen.size(), 10u) << "the release was never seen";
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].x, 50);
    EXPECT_EQ(seen[1].x, 60);
    EXPECT_EQ(PendingInputCount(), 0u) << "the poll that saw the release took it";
    DrainInput();
}

TEST(HostPolling, NearPointsAreWithinTheClickSlop) {
    // The limit is 2 on each axis by itself: (12, 8) is 2 away from (10, 10) both ways and still
    // near, although the straight distance is about 2.8. A difference of 3 on one axis is enough
    // to fail.
    struct Case { POINT a, b; bool near; };
    const Case cases[] = {
        {{10, 10}, {10, 10}, true},  {{10, 10}, {12, 8}, true},   {{10, 10}, {13, 10}, false},
        {{10, 10}, {10, 7}, false},  {{-5, -5}, {-3, -7}, true},  {{0, 0}, {3, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNearPoint(c.a, c.b) != 0, c.near)
            << "(" << c.a.x << "," << c.a.y << ") (" << c.b.x << "," << c.b.y << ")";
    }
}

TEST(HostCursors, NumbersPickArrowBusyOrTheModulesCursor) {
    SetHostCursor(kBusyCursor);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
    EXPECT_EQ(GetHostCursor(), kBusyCursor);
    SetHostCursor(kArrowCursor);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    SetHostCursor(31);   // neither the host nor a module behind the current file has cursor 31
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    // The number is kept as it was asked for, even though the arrow is what shows.
    EXPECT_EQ(GetHostCursor(), 31);
    // The cursor outlives the test, so the arrow is put back for those that follow.
    SetHostCursor(kArrowCursor);
}

}  // namespace
