// The NEDIT class: what can be typed and pasted into a numeric field, and
// that it otherwise behaves as an edit (notifications, SetDlgItemInt).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/numeric_edit.h"
#include "host_ui_support.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

using hostui_test::Commands;
using hostui_test::Play;

// The tests put a numeric field in a parent window that records its notifications, feed it queued
// keys or a paste message, and read back the text. Start sets the text and selection, Type queues
// characters and lets them be handled, and PutOnClipboard prepares a paste. Refusals are seen as
// beeps, and since BeepCount keeps running, the tests compare its value before and after. The rule
// behind it all, IsNumericFieldText, is also tested directly without a window.
constexpr WORD kFieldId = 100;
constexpr UINT kPaste = 0x0302;   // WM_PASTE

class NumericEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // The class has to exist before CreateWindow can use its name. This runs before each test,
        // so registering again must succeed as well.
        ASSERT_TRUE(RegisterNumericEditClass());
        parent_ = hostui_test::MakeRecordingParent(60, 60, 240, 100);
        field_ = CreateWindow(kNumericEditClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 16, parent_,
                              kFieldId, hostui_test::kInstance, nullptr);
        ASSERT_NE(field_, 0);
        // Queued keys go to the window with the focus. The messages from creation and focusing are
        // handled and their notifications dropped, so that a test counts only what it causes
        // itself.
        SetFocus(field_);
        hostui_test::RunQueue();
        Commands().clear();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        ClearPendingInput();
        Commands().clear();
    }
    std::string Text() const {
        // The buffer has one extra byte for the terminating zero, and the resize to the number of
        // characters copied takes it off again.
        std::string text(static_cast<size_t>(GetWindowTextLength(field_)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowText(field_, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    void Start(const char* text, WORD selStart, WORD selEnd) {
        SetWindowText(field_, text);
        // Start and end travel packed in one 32-bit value, the start in the low word, which limits
        // both to 16 bits.
        SendMessage(field_, EM_SETSEL, 0, MAKELONG(selStart, selEnd));
    }
    void Type(const std::string& text) {
        QueueText(text);
        Play({});
    }
    void PutOnClipboard(const char* text) {
        ASSERT_TRUE(OpenClipboard(parent_));
        EmptyClipboard();
        const HGLOBAL memory = GlobalAlloc(GHND, static_cast<DWORD>(std::strlen(text) + 1));
        std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
        GlobalUnlock(memory);
        // From here the clipboard owns the memory, so it is not freed. It must be unlocked first,
        // and its size includes the terminating zero.
        SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }

    HWND parent_ = 0;
    HWND field_ = 0;
};

TEST_F(NumericEdit, TakesOnlyWhatKeepsItANumber) {
    // Each refused character beeps once and the rest still go in: "1a2.3 " loses the a, the point
    // and the space, giving "123" and 3 beeps. What counts is the text after the selection is
    // replaced, so a minus typed over the old minus is accepted. An end of 0x7FFF reaches past the
    // text and selects up to its end.
    struct Case { const char* start; WORD selStart, selEnd; const char* typed; const char* result; int beeps; };
    const Case cases[] = {
        {"", 0, 0, "123", "123", 0},
        {"", 0, 0, "1a2.3 ", "123", 3},
        {"", 0, 0, "-45", "-45", 0},
        {"", 0, 0, "4-5", "45", 1},        // a sign only in front
        {"12", 2, 2, "-", "12", 1},
        {"12", 0, 0, "-", "-12", 0},
        {"-12", 0, 0, "-", "-12", 1},      // a second sign
        {"-12", 0, 1, "-", "-12", 0},      // typed over the old sign
        {"-12", 0, 3, "7", "7", 0},        // over the whole text
        {"36", 0, 0x7FFF, "72", "72", 0},
    };
    for (const Case& c : cases) {
        Start(c.start, c.selStart, c.selEnd);
        const int beepsBefore = BeepCount();
        Type(c.typed);
        EXPECT_EQ(Text(), c.result) << "\"" << c.start << "\" sel " << c.selStart << "-" << c.selEnd << " typed \""
                                    << c.typed << "\"";
        EXPECT_EQ(BeepCount() - beepsBefore, c.beeps) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(NumericEdit, EditingKeysStillWork) {
    // Backspace leaves "123" with the caret at 3, two steps left put it at 1, and Delete then
    // removes the 2. None of these keys may be caught by the character filter.
    Start("1234", 4, 4);
    QueueKey(VK_BACK);
    QueueKey(VK_LEFT);
    QueueKey(VK_LEFT);
    QueueKey(VK_DELETE);
    Play({});
    EXPECT_EQ(Text(), "13");
}

TEST_F(NumericEdit, PastesThatWouldNotBeANumberAreRefused) {
    // Long texts, so the whole field is judged and not only its start.
    const std::string manyDigits(100, '7');
    const std::string digitsThenLetter = manyDigits + "x";
    struct Case { std::string start; WORD selStart, selEnd; std::string clip; std::string result; };
    // A paste is taken whole or not at all: "3.5" does not go in as "35". The 100 digits followed
    // by a letter place the only bad character far from the start.
    const Case cases[] = {
        {"12", 2, 2, "34", "1234"},
        {"12", 0, 2, "-7", "-7"},
        {"12", 2, 2, "abc", "12"},
        {"12", 1, 1, "-", "12"},
        {"12", 0, 0, "3.5", "12"},
        {"12", 2, 2, manyDigits, "12" + manyDigits},
        {"12", 2, 2, digitsThenLetter, "12"},
        {manyDigits, 0, 0, "x", manyDigits},
    };
    for (const Case& c : cases) {
        Start(c.start.c_str(), c.selStart, c.selEnd);
        PutOnClipboard(c.clip.c_str());
        const int beepsBefore = BeepCount();
        SendMessage(field_, kPaste, 0, 0);
        EXPECT_EQ(Text(), c.result) << "pasted \"" << c.clip << "\" into \"" << c.start << "\"";
        // Refusal is read from the table as a result equal to the start, so a row whose accepted
        // paste leaves the text the same would be misjudged.
        const bool refused = c.result == c.start;
        EXPECT_EQ(BeepCount() - beepsBefore, refused ? 1 : 0) << "pasted \"" << c.clip << "\"";
    }
}

TEST_F(NumericEdit, BehavesAsAnEditForItsParent) {
    SetDlgItemInt(parent_, kFieldId, static_cast<UINT>(-250), TRUE);
    EXPECT_EQ(Text(), "-250");
    BOOL translated = FALSE;
    // GetDlgItemInt returns an unsigned value even for signed text, so it is narrowed to 16 bits
    // and read as signed to get -250 back.
    EXPECT_EQ(static_cast<int16_t>(GetDlgItemInt(parent_, kFieldId, &translated, TRUE)), -250);
    EXPECT_TRUE(translated);
    Commands().clear();
    Start("", 0, 0);
    // Start sets the window text, which can send a change notification of its own, so the record
    // is cleared once more before typing.
    Commands().clear();
    Type("5x");
    int changes = 0;
    for (const auto& c : Commands())
        if (c.id == kFieldId && c.code == EN_CHANGE) ++changes;
    EXPECT_EQ(changes, 1) << "one change for the digit, none for the refused letter";
}

TEST(NumericFieldText, IsASignAndDigits) {
    struct Case { const char* text; bool ok; };
    // The empty text and a lone minus count as numeric because typing passes through them: "-45"
    // is "-" after its first key.
    for (const Case c : {Case{"", true}, Case{"-", true}, Case{"0", true}, Case{"-0012", true}, Case{"1-", false},
                         Case{"--1", false}, Case{" 1", false}, Case{"+1", false}, Case{"1e3", false}}) {
        EXPECT_EQ(IsNumericFieldText(c.text), c.ok) << "\"" << c.text << "\"";
    }
    EXPECT_FALSE(IsNumericFieldText(nullptr));
}

}  // namespace
