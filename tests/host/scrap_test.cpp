// The scrap on the platform clipboard: round trips of text and object
// records, both at once, clearing, asking without a block, blocks that
// cannot take the data, the caller's own opening, and text as CF_TEXT.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/memory.h"
#include "host/scrap.h"
#include "platform/clipboard.h"

namespace {

// The tests store text and object records on the platform clipboard through the scrap calls and
// read them back, at times opening the clipboard directly to see or set what other programs would.
// PutScrapData takes a length, a type and bytes; GetScrapData returns the length and fits a block
// to the item, or only reports when given no block. The clipboard is the one state shared by all
// of this, so the fixture clears it before and after each test. Failure messages show unprintable
// bytes as a backslash and a decimal number, \xe9 as \233.
std::string Printable(const std::string& bytes) {
    std::string out;
    for (const unsigned char c : bytes) out += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "\\" + std::to_string(c);
    return out;
}

class Scrap : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ClearScrap(), 0); }
    void TearDown() override {
        // Injected failures are stopped before the scrap is cleared, so that clearing cannot run
        // into one left over from the test.
        StopFailingAllocations();
        ClearScrap();
    }
    static int16_t Put(uint32_t type, const std::string& bytes) {
        // The length comes from the string's size, so zeros inside the bytes are stored too.
        return PutScrapData(static_cast<int32_t>(bytes.size()), type, bytes.data());
    }
    // The item's bytes through a fresh block of 3 bytes, "(none)" when the
    // result is not positive (the block is then left as it was).
    static std::string Get(uint32_t type, int32_t* result = nullptr) {
        Handle block = NewBlock(3);
        // The odd starting value shows that the offset is really written: it must come back as 0
        // even when there is no such item.
        int32_t offset = -7;
        const int32_t length = GetScrapData(block, type, &offset);
        EXPECT_EQ(offset, 0);
        if (result != nullptr) *result = length;
        // The block is read only for a positive length. Its address is taken after GetScrapData,
        // which may have moved the block to make room.
        std::string bytes = length > 0 ? std::string(reinterpret_cast<const char*>(*block), static_cast<size_t>(length)) : "(none)";
        if (length > 0) {
            EXPECT_EQ(GetBlockSize(block), length) << "the block is not the item's length";
        }
        DisposeBlock(block);
        return bytes;
    }
    // CF_TEXT as the platform clipboard holds it, "(none)" when absent.
    static std::string ClipboardText() {
        EXPECT_TRUE(OpenClipboard(0));
        std::string text = "(none)";
        if (HANDLE memory = GetClipboardData(CF_TEXT)) {
            const char* bytes = static_cast<const char*>(GlobalLock(memory));
            // The search for the closing zero stops at the end of the memory, in case the text has
            // none. The clipboard keeps ownership, so the memory is unlocked but not freed.
            text = std::string(bytes, strnlen(bytes, GlobalSize(memory)));
            GlobalUnlock(memory);
        }
        CloseClipboard();
        return text;
    }
};

// The zeros inside and at the end would be lost by code that treats records as text, which is why
// the length of 13 is given.
const std::string kRecords("\x02\x00\x00\x01\xff\x00\x80TITL\x00\x00", 13);

TEST_F(Scrap, EachTypeComesBackAsItWasPut) {
    struct Case { uint32_t type; std::string bytes; };
    const Case cases[] = {
        {kScrapRecordsType, kRecords},
        {kScrapRecordsType, std::string(5000, '\x5a') + std::string(1, '\0')},
        {kScrapTextType, "Hello, title"},
        {kScrapTextType, "caf\xe9\r\x82\xa0"},   // Windows-1252 and a double-byte pair
        {kScrapTextType, std::string(300, 'x')},
    };
    // Nothing is cleared between the rows, so each put also replaces the item of the same type
    // from an earlier row. The second Get shows that reading leaves the item in place.
    for (const Case& c : cases) {
        ASSERT_EQ(Put(c.type, c.bytes), 0) << Printable(c.bytes);
        int32_t length = 0;
        EXPECT_EQ(Get(c.type, &length), c.bytes) << Printable(c.bytes);
        EXPECT_EQ(length, static_cast<int32_t>(c.bytes.size())) << Printable(c.bytes);
        EXPECT_EQ(Get(c.type), c.bytes) << "a second paste of " << Printable(c.bytes);
    }
}

TEST_F(Scrap, BothTypesLiveTogetherAndEachIsReplacedAlone) {
    ASSERT_EQ(Put(kScrapTextType, "words"), 0);
    ASSERT_EQ(Put(kScrapRecordsType, kRecords), 0);
    EXPECT_EQ(Get(kScrapTextType), "words");
    EXPECT_EQ(Get(kScrapRecordsType), kRecords);
    // Each type takes one clipboard format. The count must still be 2 after the replacement below,
    // whose 4 bytes are also shorter than the 13 before, so a leftover tail would show.
    EXPECT_EQ(CountClipboardFormats(), 2);
    ASSERT_EQ(Put(kScrapRecordsType, std::string("ab\0c", 4)), 0);
    EXPECT_EQ(Get(kScrapRecordsType), std::string("ab\0c", 4)) << "records were not replaced";
    EXPECT_EQ(Get(kScrapTextType), "words") << "replacing records lost the text";
    EXPECT_EQ(CountClipboardFormats(), 2);
}

TEST_F(Scrap, ClearScrapEmptiesEveryType) {
    ASSERT_EQ(Put(kScrapTextType, "words"), 0);
    ASSERT_EQ(Put(kScrapRecordsType, kRecords), 0);
    ASSERT_EQ(ClearScrap(), 0);
    for (const uint32_t type : {kScrapTextType, kScrapRecordsType}) {
        // Absence is checked in both ways a caller can ask, first without a block and then with
        // one.
        EXPECT_EQ(GetScrapData(nullptr, type, nullptr), 0) << type;
        int32_t result = -1;
        EXPECT_EQ(Get(type, &result), "(none)") << type;
        EXPECT_EQ(result, 0) << type;
    }
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ClipboardText(), "(none)");
}

TEST_F(Scrap, WithoutABlockItOnlyAsks) {
    int32_t offset = -7;
    EXPECT_EQ(GetScrapData(nullptr, kScrapRecordsType, &offset), 0) << "an empty scrap";
    ASSERT_EQ(Put(kScrapRecordsType, kRecords), 0);
    EXPECT_EQ(GetScrapData(nullptr, kScrapRecordsType, &offset), static_cast<int32_t>(kRecords.size()));
    EXPECT_EQ(offset, 0);
    // Asking for a type that is not there, or one the scrap does not keep, gives 0 and not an
    // error.
    EXPECT_EQ(GetScrapData(nullptr, kScrapTextType, nullptr), 0) << "text asked for while only records are there";
    EXPECT_EQ(GetScrapData(nullptr, FourCharCode("PICT"), nullptr), 0);
    EXPECT_EQ(Get(kScrapRecordsType), kRecords) << "asking took the item away";
}

TEST_F(Scrap, EmptyItemsAreThereWithLengthZero) {
    ASSERT_EQ(PutScrapData(0, kScrapRecordsType, nullptr), 0);
    Handle block = NewBlock(8);
    // A result of 0 is also what an absent item gives. The difference is that the block is cut
    // from 8 bytes to none, and that the clipboard still counts one format.
    EXPECT_EQ(GetScrapData(block, kScrapRecordsType, nullptr), 0);
    EXPECT_EQ(GetBlockSize(block), 0);
    DisposeBlock(block);
    EXPECT_EQ(CountClipboardFormats(), 1);
}

TEST_F(Scrap, ABlockThatCannotTakeTheDataIsReportedAndNothingIsLost) {
    const std::string big(1000, 'q');
    ASSERT_EQ(Put(kScrapRecordsType, big), 0);
    enum class Hold { kNoMemory, kLocked };
    // The 4-byte block has to grow to 1000, which fails either because no memory is given or
    // because a locked block cannot grow. Both must report the same error and keep the block's old
    // bytes.
    for (const Hold hold : {Hold::kNoMemory, Hold::kLocked}) {
        Handle block = NewBlock(4);
        std::memcpy(*block, "keep", 4);
        if (hold == Hold::kLocked) LockBlock(block);
        else FailAllocationsAfter(0);
        const int32_t result = GetScrapData(block, kScrapRecordsType, nullptr);
        // Injection has to end before Get below, which allocates a block of its own.
        StopFailingAllocations();
        EXPECT_EQ(result, kMemFullError) << (hold == Hold::kLocked ? "locked" : "no memory");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(*block), static_cast<size_t>(GetBlockSize(block))), "keep");
        UnlockBlock(block);
        DisposeBlock(block);
        EXPECT_EQ(Get(kScrapRecordsType), big) << "the scrap lost its item";
    }
}

TEST_F(Scrap, ABlockLargerThanTheItemShrinksToIt) {
    ASSERT_EQ(Put(kScrapTextType, "abc"), 0);
    Handle block = NewBlock(64);
    // The filler would show up behind "abc" if the block kept its 64 bytes.
    FillBytes(*block, 64, 'z');
    EXPECT_EQ(GetScrapData(block, kScrapTextType, nullptr), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(*block), static_cast<size_t>(GetBlockSize(block))), "abc");
    DisposeBlock(block);
}

TEST_F(Scrap, BadArgumentsLeaveTheScrapAsItWas) {
    ASSERT_EQ(Put(kScrapRecordsType, kRecords), 0);
    EXPECT_EQ(PutScrapData(-1, kScrapRecordsType, "x"), kScrapParamError);
    // Null is refused only together with a length above zero; an empty item may be put with null.
    // The arguments must be judged before the old item is dropped, or the last check would find it
    // gone.
    EXPECT_EQ(PutScrapData(4, kScrapRecordsType, nullptr), kScrapParamError);
    EXPECT_EQ(Get(kScrapRecordsType), kRecords);
}

TEST_F(Scrap, TextReachesTheClipboardAsCfText) {
    ASSERT_EQ(Put(kScrapTextType, "to the desktop"), 0);
    EXPECT_EQ(ClipboardText(), "to the desktop");
    // Five bytes are put, but text ends at its first zero, so the clipboard holds "ab" and asking
    // gives 2. Records with a zero inside keep their full length instead.
    ASSERT_EQ(PutScrapData(5, kScrapTextType, "ab\0cd"), 0);
    EXPECT_EQ(ClipboardText(), "ab") << "CF_TEXT ends at the zero";
    EXPECT_EQ(GetScrapData(nullptr, kScrapTextType, nullptr), 2);
}

TEST_F(Scrap, TextAnotherProgramPutOnTheClipboardIsPasted) {
    ASSERT_EQ(Put(kScrapRecordsType, kRecords), 0);
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_TRUE(EmptyClipboard());
    // Seven bytes are the six letters and the closing zero, which Get must not return as part of
    // the text. Emptying the clipboard beforehand drops the records put above.
    const HGLOBAL memory = GlobalAlloc(GHND, 7);
    std::memcpy(GlobalLock(memory), "pasted", 7);
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(CF_TEXT, memory), 0);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(Get(kScrapTextType), "pasted");
    EXPECT_EQ(GetScrapData(nullptr, kScrapRecordsType, nullptr), 0) << "the emptied clipboard still gives records";
}

TEST_F(Scrap, InsideTheCallersOpeningTheClipboardStaysOpenForTheCaller) {
    ASSERT_TRUE(OpenClipboard(0));
    // A scrap call that finds the clipboard already open has to work within that opening and leave
    // closing it to the caller. Data put this way must still be there after the caller closes it.
    EXPECT_EQ(ClearScrap(), 0);
    EXPECT_EQ(Put(kScrapRecordsType, kRecords), 0);
    EXPECT_EQ(Put(kScrapTextType, "inside"), 0);
    EXPECT_EQ(Get(kScrapRecordsType), kRecords);
    EXPECT_TRUE(CloseClipboard()) << "a scrap call closed the caller's opening";
    EXPECT_EQ(ClipboardText(), "inside");
    EXPECT_EQ(Get(kScrapRecordsType), kRecords);
}

TEST_F(Scrap, CallsOnTheirOwnLeaveTheClipboardClosed) {
    EXPECT_EQ(Put(kScrapTextType, "t"), 0);
    // Opening succeeds only if the scrap call closed what it opened. Each check closes the
    // clipboard again, or the next scrap call would run inside the test's own opening and prove
    // nothing.
    EXPECT_TRUE(OpenClipboard(0)) << "PutScrapData left it open";
    CloseClipboard();
    EXPECT_EQ(GetScrapData(nullptr, kScrapTextType, nullptr), 1);
    EXPECT_TRUE(OpenClipboard(0)) << "GetScrapData left it open";
    CloseClipboard();
    EXPECT_EQ(ClearScrap(), 0);
    EXPECT_TRUE(OpenClipboard(0)) << "ClearScrap left it open";
    CloseClipboard();
}

TEST_F(Scrap, ARecordsItemShorterThanItsLengthIsNeverReadPast) {
    // Registering the same name again gives the same format number, so the test can place raw
    // memory where the scrap looks for its records.
    const UINT records = RegisterClipboardFormat("1Tzq");
    struct Case { std::string memory; int32_t most; };
    // A stored item starts with its length. One byte is too short even for that, so nothing may be
    // reported. In the second row the length claims far more than the 4 bytes behind it, so at
    // most 8 - 4 = 4 may be reported.
    const Case cases[] = {
        {std::string("\x01", 1), 0},
        {std::string("\xff\xff\x00\x00" "abcd", 8), 4},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenClipboard(0));
        EmptyClipboard();
        const HGLOBAL memory = GlobalAlloc(GHND, static_cast<DWORD>(c.memory.size()));
        std::memcpy(GlobalLock(memory), c.memory.data(), c.memory.size());
        GlobalUnlock(memory);
        SetClipboardData(records, memory);
        CloseClipboard();
        const int32_t length = GetScrapData(nullptr, kScrapRecordsType, nullptr);
        EXPECT_GE(length, 0) << Printable(c.memory);
        EXPECT_LE(length, c.most) << Printable(c.memory);
        Get(kScrapRecordsType);   // copies at most what is there (the sanitizers watch)
    }
}

}  // namespace
