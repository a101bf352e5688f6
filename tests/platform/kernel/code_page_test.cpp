// The system code page: what the double-byte mode changes (SM_DBCSENABLED,
// lead bytes) and text between the page and UTF-8 both ways.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/user.h"

namespace {

class CodePageTest : public ::testing::Test {
protected:
    void TearDown() override { SetSystemCodePage(CodePage::Western); }
};

TEST_F(CodePageTest, TheDoubleByteModeShowsInTheMetricsAndTheLeadBytes) {
    struct Case {
        CodePage page;
        int metric;
        bool leads;   // 0x82 and 0xE0 lead a pair; 0x41 and 0xA0 never do
    };
    for (const Case& c : {Case{CodePage::Western, 0, false}, Case{CodePage::ShiftJis, 1, true}}) {
        SetSystemCodePage(c.page);
        EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), c.metric);
        EXPECT_EQ(IsDBCSLeadByte(0x82) != 0, c.leads);
        EXPECT_EQ(IsDBCSLeadByte(0xE0) != 0, c.leads);
        EXPECT_FALSE(IsDBCSLeadByte(0x41));
        EXPECT_FALSE(IsDBCSLeadByte(0xA0));
    }
}

TEST_F(CodePageTest, TextCrossesBetweenThePageAndUtf8) {
    struct Case {
        CodePage page;
        const char* utf8;
        std::vector<uint8_t> bytes;
        int refused;
    };
    const Case cases[] = {
        {CodePage::Western, "caf\xC3\xA9 \xE2\x82\xAC", {'c', 'a', 'f', 0xE9, ' ', 0x80}, 0},
        {CodePage::Western, "\xE3\x81\x82!", {'!'}, 1},
        {CodePage::ShiftJis, "\xE3\x81\x82" "a\xE6\xBC\xA2", {0x82, 0xA0, 'a', 0x8A, 0xBF}, 0},
        {CodePage::ShiftJis, "x\xF0\x9F\x98\x80y", {'x', 'y'}, 1},
    };
    for (const Case& c : cases) {
        int refused = -1;
        EXPECT_EQ(EncodeInCodePage(c.utf8, c.page, &refused), c.bytes) << c.utf8;
        EXPECT_EQ(refused, c.refused) << c.utf8;
        if (c.refused == 0) {
            EXPECT_EQ(DecodeFromCodePage(c.bytes.data(), c.bytes.size(), c.page), c.utf8);
        }
    }
    // A lead byte at the end has no trail byte: it is no character.
    const uint8_t cut[] = {'a', 0x82};
    EXPECT_EQ(DecodeFromCodePage(cut, sizeof cut, CodePage::ShiftJis), "a");
}

TEST_F(CodePageTest, Utf8SplitsIntoWholeCharacters) {
    EXPECT_EQ(SplitUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"),
              (std::vector<std::string>{"a", "\xC3\xA9", "\xE3\x81\x82", "\xF0\x9F\x98\x80"}));
    // A cut sequence is a byte of its own, and what follows stays whole.
    EXPECT_EQ(SplitUtf8("\xE3\x81z"), (std::vector<std::string>{"\xE3", "\x81", "z"}));
}

}  // namespace
