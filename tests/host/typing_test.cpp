// Typed text: UTF-8 from the desktop to WM_CHAR bytes of the typing page.
#include <gtest/gtest.h>

#include <cstring>

#include "host/globals.h"
#include "host/typing.h"
#include "platform/user.h"

namespace {

// Checks how UTF-8 text turns into the bytes of a code page and how those bytes reach a window.
// The first test calls the encoder directly with a page for each case. The second goes through the
// page set by SetTypingCodePage, posts text and reads it back from the message queue. That page
// outlives a single call, so the second test puts the western one back at its end.
TEST(HostTyping, TextBecomesTheBytesOfItsPage) {
    struct Case { const char* utf8; TypingCodePage page; std::vector<uint8_t> bytes; int dropped; };
    const Case cases[] = {
        {"Ab1", TypingCodePage::Western, {'A', 'b', '1'}, 0},
        {"caf\xC3\xA9 \xE2\x82\xAC", TypingCodePage::Western, {'c', 'a', 'f', 0xE9, ' ', 0x80}, 0},
        {"\xE3\x81\x82", TypingCodePage::ShiftJis, {0x82, 0xA0}, 0},             // hiragana a
        {"a\xE6\xBC\xA2z", TypingCodePage::ShiftJis, {'a', 0x8A, 0xBF, 'z'}, 0},  // kanji kan
        {"\xE3\x81\x82", TypingCodePage::Western, {}, 1},                        // not in the western page
        {"x\xF0\x9F\x98\x80y", TypingCodePage::ShiftJis, {'x', 'y'}, 1},         // an emoji in neither
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an expected 0 passes only if the encoder writes the count.
        int dropped = -1;
        EXPECT_EQ(EncodeTypedText(c.utf8, c.page, &dropped), c.bytes) << c.utf8;
        EXPECT_EQ(dropped, c.dropped) << c.utf8;
    }
}

TEST(HostTyping, ShiftJisSetsTheDoubleByteFlagAndPostsBothBytes) {
    auto flag = [] {
        int16_t v;
        std::memcpy(&v, GetHostGlobals() + 6130, 2);
        return v;
    };
    SetTypingCodePage(TypingCodePage::ShiftJis);
    EXPECT_NE(flag(), 0);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hInstance = 0x4646;
    windowClass.lpszClassName = "HostTypingTest";
    RegisterClass(&windowClass);
    const HWND window = CreateWindow("HostTypingTest", "t", WS_POPUP, 0, 0, 50, 50, 0, 0, 0x4646, nullptr);
    ASSERT_NE(window, 0);
    EXPECT_EQ(PostTypedText(window, "\xE3\x81\x82!"), 0);
    std::vector<WPARAM> chars;
    // The filter on WM_CHAR keeps messages from creating the window out of the list.
    MSG msg;
    while (PeekMessage(&msg, window, WM_CHAR, WM_CHAR, PM_REMOVE)) chars.push_back(msg.wParam);
    // The kana arrives as two messages, first byte first, and '!' as one, so two characters give
    // three messages.
    EXPECT_EQ(chars, (std::vector<WPARAM>{0x82, 0xA0, '!'}));
    DestroyWindow(window);
    SetTypingCodePage(TypingCodePage::Western);
    EXPECT_EQ(flag(), 0);
}

}  // namespace
