// The clipboard: opening by one window at a time, ownership, data by format,
// registered formats, and the text conversion for the desktop's clipboard.
#include "controls/desktop_clipboard.h"
#include "controls/text_encoding.h"
#include "controls_test_support.h"
#include "platform/clipboard.h"
#include "platform/code_page.h"

#include <cstring>

namespace ctltest {
namespace {

// Exercises the clipboard in two layers: the calls a program makes between OpenClipboard and
// CloseClipboard, and the exchange of text with a desktop clipboard, which a fake stands in for. A
// test puts text into a global handle, hands it over while the clipboard is open, closes it, and
// then reads it back or looks at what the fake was given. Closing is the step that exports, so the
// fake's text is compared after it. The last tests call the two conversion functions directly,
// with no window or clipboard involved.
HGLOBAL TextHandle(const std::string& text) {
    const HGLOBAL handle = GlobalAlloc(GHND, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(handle), text.c_str(), text.size() + 1);
    GlobalUnlock(handle);
    return handle;
}

class ClipboardTest : public ControlsTest {};

TEST_F(ClipboardTest, TextRoundTripsAndTheOpenerOwnsIt) {
    const HWND window = MakeParent();
    ASSERT_TRUE(OpenClipboard(window));
    // A second open fails even for the window that already has the clipboard open, so opens do not
    // nest.
    EXPECT_FALSE(OpenClipboard(window)) << "already open";
    ASSERT_TRUE(EmptyClipboard());
    // Both bytes above 0x7F must come back unchanged: inside the program CF_TEXT is plain bytes,
    // and conversion concerns the desktop alone.
    const HGLOBAL data = TextHandle("Caf\xE9 \x80");
    EXPECT_EQ(SetClipboardData(CF_TEXT, data), data);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), window);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    // Asking which formats exist works on a closed clipboard, as the two lines above show, but
    // fetching a handle does not.
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0) << "only while open";
    ASSERT_TRUE(OpenClipboard(0));
    const HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "Caf\xE9 \x80");
    GlobalUnlock(got);
    CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingFreesTheDataAndSettingTwiceReplaces) {
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    // SetClipboardData takes these handles over, so the test does not free them. A GlobalSize of 0
    // is how it sees that the clipboard did.
    const HGLOBAL first = TextHandle("one");
    const HGLOBAL second = TextHandle("two");
    SetClipboardData(CF_TEXT, first);
    SetClipboardData(CF_TEXT, second);
    EXPECT_EQ(GlobalSize(first), 0u) << "the replaced handle was freed";
    EXPECT_EQ(CountClipboardFormats(), 1);
    EmptyClipboard();
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0) << "no delayed rendering";
    CloseClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, TextHandle("x")), 0) << "closed";
}

TEST_F(ClipboardTest, RegisteredFormatsAreSharedByNameCaseIgnored) {
    const UINT scrap = RegisterClipboardFormat("1Tzq");
    // Windows gives registered formats numbers from 0xC000 up, clear of predefined ones such as
    // CF_TEXT.
    EXPECT_GE(scrap, 0xC000);
    EXPECT_EQ(RegisterClipboardFormat("1TZQ"), scrap);
    EXPECT_NE(RegisterClipboardFormat("Other"), scrap);
    char name[16];
    // The result counts the characters without the ending zero: 4 for "1Tzq". The name keeps the
    // spelling of the first registration, though the second one used capitals.
    EXPECT_EQ(GetClipboardFormatName(scrap, name, sizeof name), 4);
    EXPECT_STREQ(name, "1Tzq");
    EXPECT_EQ(RegisterClipboardFormat(""), 0);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    const std::vector<BYTE> record(80, 0x5A);
    const HGLOBAL data = GlobalAlloc(GHND, 80);
    std::memcpy(GlobalLock(data), record.data(), 80);
    GlobalUnlock(data);
    SetClipboardData(scrap, data);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(scrap));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// A desktop clipboard that keeps its text here.
class FakeDesktop final : public controls::DesktopClipboard {
public:
    bool Available() const override { return true; }
    bool HasText() const override { return !text.empty(); }
    std::string Text() const override { return text; }
    void SetText(const std::string& utf8) override {
        text = utf8;
        // Counting the calls lets a test tell that nothing was exported, which an empty text alone
        // would not prove.
        ++sets;
    }
    // Tests also assign this directly to play another program's copy; that leaves the count alone.
    std::string text;
    int sets = 0;
};

class DesktopClipboardTest : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        // Installed after the base SetUp, so the emptying done there does not reach the fake and
        // its count starts at 0.
        controls::ReplaceDesktopClipboard(&desktop_);
    }
    void TearDown() override {
        // The fake is a member of the fixture and dies with it, so the pointer to it has to be
        // withdrawn first.
        controls::ReplaceDesktopClipboard(nullptr);
        ClipboardTest::TearDown();
    }
    static std::string ClipboardText() {
        // The marker keeps a failed open apart from an open clipboard without text, which gives an
        // empty string.
        if (!OpenClipboard(0)) return "<not opened>";
        std::string text;
        if (const HANDLE data = GetClipboardData(CF_TEXT)) {
            // Copied into a string while locked, because the handle stays the clipboard's and may
            // be freed later.
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
    FakeDesktop desktop_;
};

TEST_F(DesktopClipboardTest, TextSetHereGoesToTheDesktopWhenTheClipboardCloses) {
    const HWND window = MakeParent();
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextHandle("Caf\xE9\r\nnext"));
    EXPECT_EQ(desktop_.sets, 0) << "not before the close";
    CloseClipboard();
    // On the way out E9 becomes the UTF-8 pair C3 A9, and the CR LF becomes a single LF.
    EXPECT_EQ(desktop_.text, "Caf\xC3\xA9\nnext");
    EXPECT_EQ(ClipboardText(), "Caf\xE9\r\nnext") << "our own text is not taken back";
    EXPECT_EQ(GetClipboardOwner(), window);
}

TEST_F(DesktopClipboardTest, TextAnotherProgramSetShowsUpAsCfTextWithoutAnOwner) {
    const HWND window = MakeParent();
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextHandle("ours"));
    SetClipboardData(RegisterClipboardFormat("1Tzq"), TextHandle("records"));
    CloseClipboard();
    // E2 82 AC is the euro sign, 80 in Windows-1252; E4 B8 AD has no place there and turns into
    // one question mark; the LF comes back as CR LF.
    desktop_.text = "\xE2\x82\xAC 5 \xE4\xB8\xAD\nline";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ClipboardText(), "\x80 5 ?\r\nline");
    EXPECT_EQ(GetClipboardOwner(), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("1Tzq"))) << "the desktop's text replaced it all";
}

TEST_F(DesktopClipboardTest, SettingOtherFormatsOnlyExportsNothing) {
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormat("1Tzq"), TextHandle("records"));
    CloseClipboard();
    EXPECT_EQ(desktop_.sets, 0);
}

TEST_F(DesktopClipboardTest, InTheDoubleByteModeTextCrossesAsShiftJisBothWays) {
    SetSystemCodePage(CodePage::ShiftJis);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextHandle("\x82\xA0\x8A\xBF!"));   // hiragana a, kanji kan
    CloseClipboard();
    EXPECT_EQ(desktop_.text, "\xE3\x81\x82\xE6\xBC\xA2!");
    desktop_.text = "\xE3\x81\x84\xC3\xA9\nz";   // hiragana i; e acute has no Shift-JIS form
    EXPECT_EQ(ClipboardText(), "\x82\xA2?\r\nz");
    // The fixture's TearDown does not reset the code page, so the test puts it back for those that
    // follow.
    SetSystemCodePage(CodePage::Western);
}

struct EncodingCase {
    const char* ansi;
    const char* desktop;
};

class DesktopText : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DesktopText, ConvertsBothWays) {
    const EncodingCase& c = GetParam();
    // The pairs are checked in both directions, so a case may hold only characters that exist in
    // both encodings; lossy ones belong in the test below.
    EXPECT_EQ(controls::DesktopTextFromAnsi(c.ansi), c.desktop) << c.ansi;
    EXPECT_EQ(controls::AnsiTextFromDesktop(c.desktop), c.ansi) << c.desktop;
}

INSTANTIATE_TEST_SUITE_P(Texts, DesktopText,
                         ::testing::Values(EncodingCase{"plain", "plain"},
                                           EncodingCase{"caf\xE9", "caf\xC3\xA9"},
                                           EncodingCase{"\x80 5", "\xE2\x82\xAC 5"},
                                           EncodingCase{"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
                                           EncodingCase{"two\r\nlines", "two\nlines"}));

TEST(DesktopTextOnly, CharactersWindows1252LacksBecomeQuestionMarks) {
    // The literal is split because a "b" straight after \xAD would be read as another hex digit.
    EXPECT_EQ(controls::AnsiTextFromDesktop("a\xE4\xB8\xAD" "b"), "a?b");
    // Four UTF-8 bytes make one character, hence one question mark and not four.
    EXPECT_EQ(controls::AnsiTextFromDesktop("\xF0\x9F\x98\x80!"), "?!");
    EXPECT_EQ(controls::AnsiTextFromDesktop("x\ny"), "x\r\ny");
}

}  // namespace
}  // namespace ctltest
