// Title files: write/read round trips, the host's marks of a written title,
// failed writes, and a table of files the reader must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "document/record_check.h"
#include "document/title_file.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/dispatch.h"
#include "host/items.h"
#include "title_test_support.h"

using namespace title;
using title_test::BlockBytes;
using title_test::Hex;
using title_test::PutLong;
using title_test::PutShort;

namespace {

// Writes title blocks to files, reads them back, and feeds the reader files with one thing changed
// at a time. A title is a single block of memory, a 40-byte header followed by its records, so
// most results are compared as plain bytes. Writing is also checked through the host's file
// record, its change notices and its items. Tests dispose of the blocks they make or read, and a
// forced failure of writes or allocations stays in force until the matching Stop call.
TEST(TitleFile, WriteThenReadGivesBackEveryByteButTheReservedWord) {
    title_test::TempFolder folder;
    Handle title = title_test::SampleTitle();
    (*title)[kHdrReservedWord] = 0x5A;          // must read back as 0
    (*title)[kHdrReservedWord + 1] = 0xA5;
    (*title)[kHdrReservedByte] = 7;             // kept
    // The record's state and the header's count are set together, so the title is consistent and
    // shows that a selection survives writing and reading.
    RecordAt(title, 2)[kObjState] = kStateSelected;
    WriteShort(*title + kHdrSelectedCount, 1);
    // The expected bytes are taken before the write, and just the two reserved bytes are changed,
    // so any other difference fails the test.
    std::vector<uint8_t> expected = BlockBytes(title);
    expected[kHdrReservedWord] = 0;
    expected[kHdrReservedWord + 1] = 0;

    title_test::ScopedFileRef file(folder.Path("round.vnt"));
    ASSERT_EQ(WriteTitleFile(file.ref(), title), 0);
    DisposeBlock(title);
    const std::vector<uint8_t> onDisk = title_test::ReadWholeFile(folder.Path("round.vnt"));
    EXPECT_EQ(onDisk.size(), expected.size());
    EXPECT_EQ(onDisk[kHdrReservedWord], 0x5A);   // the file holds the block as it was

    const title_test::ReadOutcome read = title_test::ReadTitleFromPath(folder.Path("round.vnt"));
    ASSERT_EQ(read.result, 0);
    EXPECT_EQ(BlockBytes(read.title), expected) << Hex(BlockBytes(read.title));
    DisposeBlock(read.title);
}

TEST(TitleFile, WriteRenewsTheTagAndMarksTheHostRecord) {
    title_test::TempFolder folder;
    Handle title = title_test::SampleTitle();
    WriteLong(*title + kHdrTag, 0x12345678);
    title_test::ScopedFileRef file(folder.Path("tag.vnt"));
    uint8_t* record = GetFileInfo(file.ref());
    ASSERT_NE(record, nullptr);
    // Starts from a value other than 0, so the 0 expected below can only come from the write.
    record[325] = 9;
    ASSERT_EQ(WriteTitleFile(file.ref(), title), 0);
    DisposeBlock(title);
    const std::vector<uint8_t> onDisk = title_test::ReadWholeFile(folder.Path("tag.vnt"));
    ASSERT_GE(onDisk.size(), 4u);
    // The tag 0x54746C31 is stored lowest byte first. The block held 0x12345678, so these bytes
    // show that the writer sets the tag itself and doesn't trust the block.
    EXPECT_EQ(std::vector<uint8_t>(onDisk.begin(), onDisk.begin() + 4),
              (std::vector<uint8_t>{0x31, 0x6C, 0x74, 0x54}));
    EXPECT_EQ(record[322], 1);
    EXPECT_EQ(record[325], 0);
}

TEST(TitleFile, WriteTellsTheHostAndEveryItemOnTheFile) {
    title_test::TempFolder folder;
    title_test::ScopedFileRef file(folder.Path("items.vnt"));
    title_test::ScopedFileRef other(folder.Path("other.vnt"));
    Handle title = title_test::SampleTitle();
    // Both files are written before any item exists, so these writes can't add to the items'
    // change counts.
    ASSERT_EQ(WriteTitleFile(file.ref(), title), 0);
    ASSERT_EQ(WriteTitleFile(other.ref(), title), 0);
    uint8_t clip[kClipRecordSize] = {};
    const ItemId first = NewItemForFile(file.ref(), clip);
    const ItemId second = NewItemForFile(file.ref(), clip);
    const ItemId elsewhere = NewItemForFile(other.ref(), clip);
    ASSERT_TRUE(first != 0 && second != 0 && elsewhere != 0);
    // Empties the list of notices, so the one read after the next write holds nothing older.
    TakeFileChangeNotices();

    ASSERT_EQ(WriteTitleFile(file.ref(), title), 0);
    std::vector<int16_t> notices = TakeFileChangeNotices();
    // The order in which the host visits the items isn't part of the rule, so both lists are
    // sorted before they are compared.
    std::sort(notices.begin(), notices.end());
    std::vector<int16_t> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(notices, expected) << "code 81 for each item on the file, none for others";
    EXPECT_EQ(GetItemChangeCount(first), 1) << "FileWritten reached the host";
    // This item is on the other file. A writer that informed every item, whatever its file, would
    // fail here.
    EXPECT_EQ(GetItemChangeCount(elsewhere), 0);
    for (ItemId item : {first, second, elsewhere}) ReleaseItem(item);
    DisposeBlock(title);
}

TEST(TitleFile, WriteThatCannotOpenReturnsMinusOne) {
    title_test::TempFolder folder;
    Handle title = title_test::EmptyTitle();
    // The folder is missing, so the file can't be created and the failure comes from opening,
    // before any byte is written.
    title_test::ScopedFileRef file(folder.Path("no-such-folder/x.vnt"));
    EXPECT_EQ(WriteTitleFile(file.ref(), title), kWriteOpenFailed);
    DisposeBlock(title);
}

TEST(TitleFile, FailedWriteReportsTheErrorAndKeepsTheOldFile) {
    title_test::TempFolder folder;
    // The old file holds the sample title and the new title is an empty one, so a file that was
    // replaced, cut short or partly overwritten would differ from these bytes.
    const std::vector<uint8_t> old = title_test::SampleTitleBytes();
    folder.Write("full.vnt", old);
    Handle title = title_test::EmptyTitle();
    title_test::ScopedFileRef file(folder.Path("full.vnt"));
    uint8_t clip[kClipRecordSize] = {};
    const ItemId item = NewItemForFile(file.ref(), clip);
    ASSERT_NE(item, 0);
    uint8_t* record = GetFileInfo(file.ref());
    ASSERT_NE(record, nullptr);
    // The mark is cleared first; a write that wrongly reported success to the host would set it to
    // 1.
    record[322] = 0;
    TakeFileChangeNotices();
    FailFileWritesAfter(10);
    const int16_t result = WriteTitleFile(file.ref(), title);
    // Failing is switched off at once, so it can't affect later writes in this test or the next.
    StopFailingFileWrites();
    DisposeBlock(title);
    EXPECT_NE(result, 0);
    // The file could be opened, so the error must be a different one from kWriteOpenFailed.
    EXPECT_NE(result, kWriteOpenFailed);
    EXPECT_EQ(title_test::ReadWholeFile(folder.Path("full.vnt")), old);
    // Nothing was written, so the host hears of no new file.
    EXPECT_EQ(record[322], 0);
    EXPECT_TRUE(TakeFileChangeNotices().empty());
    EXPECT_EQ(GetItemChangeCount(item), 0);
    ReleaseItem(item);
}

// ---- Files the reader refuses ----

using Mutation = std::function<void(std::vector<uint8_t>&)>;

// One way to spoil the sample title. The name appears in failure messages, and mutate gets a fresh
// copy of the good bytes, so entries don't build on each other.
struct BadFile {
    const char* name;
    Mutation mutate;
};

// Offsets into the sample title: records at 40, 120, 200, 280 (polygon, 92
// bytes) and 372 (text, 452 bytes); 824 bytes in all.
constexpr size_t kPolygon = 280;
// The three plain records take 80 bytes each, so the polygon starts at 40 + 240 = 280, and its 92
// bytes bring the text record to 372. Changing the sample title means changing these offsets too.
constexpr size_t kText = 372;
constexpr size_t kEnd = 824;

// Each entry should be wrong in the one way its name says. Entries that shorten a record therefore
// also remove the bytes and correct the stated size at offset 4; otherwise the reader could refuse
// the file for its size and the intended check would go untested.
const BadFile kBadFiles[] = {
    {"empty file", [](auto& b) { b.clear(); }},
    {"shorter than a header", [](auto& b) { b.resize(20); }},
    {"header only but records stated", [](auto& b) { b.resize(40); }},
    {"wrong tag", [](auto& b) { b[0] = 'T'; }},
    {"tag in the wrong byte order", [](auto& b) { PutLong(b, 0, 0x316C7454); }},
    {"format version 0", [](auto& b) { PutShort(b, kHdrVersion, 0); }},
    {"format version 2", [](auto& b) { PutShort(b, kHdrVersion, 2); }},
    {"stated size one byte larger than the file", [](auto& b) { PutLong(b, 4, static_cast<int32_t>(kEnd + 1)); }},
    {"stated size of two gigabytes", [](auto& b) { PutLong(b, 4, 0x7FFFFFF0); }},
    {"negative stated size", [](auto& b) { PutLong(b, 4, -40); }},
    {"stated size below a header", [](auto& b) { PutLong(b, 4, 39); }},
    {"stated size cuts the last record", [](auto& b) { PutLong(b, 4, static_cast<int32_t>(kEnd - 6)); }},
    {"file cut short", [](auto& b) { b.resize(kEnd - 1); }},
    {"count larger than the records", [](auto& b) { PutShort(b, 8, 6); }},
    {"count smaller than the records", [](auto& b) { PutShort(b, 8, 4); }},
    {"negative count", [](auto& b) { PutShort(b, 8, -1); }},
    {"shape length 79", [](auto& b) { PutLong(b, 40 + 2, 79); PutLong(b, 4, static_cast<int32_t>(kEnd)); }},
    {"shape length 0", [](auto& b) { PutLong(b, 40 + 2, 0); }},
    {"shape length negative", [](auto& b) { PutLong(b, 40 + 2, -80); }},
    {"record length past the end", [](auto& b) { PutLong(b, kText + 2, 10000); }},
    {"record length of two gigabytes", [](auto& b) { PutLong(b, kText + 2, 0x7FFFFFFF); }},
    {"polygon without points", [](auto& b) {
         // A length of 80 is the shape part alone. The 12 bytes of points, 360 to 371, are cut
         // out, so the text record follows directly and the file shrinks to 812 bytes.
         PutLong(b, kPolygon + 2, 80);
         b.erase(b.begin() + kPolygon + 80, b.begin() + kPolygon + 92);
         PutLong(b, 4, static_cast<int32_t>(b.size()));
     }},
    {"polygon length not whole points", [](auto& b) {
         // 90 bytes leave 10 after the shape part, which is two points of 4 bytes and half of
         // another.
         PutLong(b, kPolygon + 2, 90);
         b.erase(b.begin() + kPolygon + 90, b.begin() + kPolygon + 92);
         PutLong(b, 4, static_cast<int32_t>(b.size()));
     }},
    {"text shorter than its fixed part", [](auto& b) {
         // The text record is the last one, so cutting the file at 372 + 100 = 472 is enough and
         // no later record has to move.
         PutLong(b, kText + 2, 100);
         b.resize(kText + 100);
         PutLong(b, 4, static_cast<int32_t>(b.size()));
     }},
    {"text character count too large", [](auto& b) { PutShort(b, kText + kTextCharCount, 3); }},
    {"text character count negative", [](auto& b) { PutShort(b, kText + kTextCharCount, -1); }},
    {"text trailing entries not present", [](auto& b) { PutShort(b, kText + kTextTrailingCount, 1); }},
    {"animated text length off by one", [](auto& b) {
         // The type and the character count change while the record keeps its length of 452, so
         // the length is the part that no longer fits.
         PutShort(b, kText, kTypeAnimatedText);
         PutShort(b, kText + kTextCharCount, 1);
     }},
};

TEST(ReadTitleFile, RefusesFilesThatAreNotGoodTitles) {
    title_test::TempFolder folder;
    const std::vector<uint8_t> good = title_test::SampleTitleBytes();
    // The offsets above hold just for a sample of this size, so a changed sample stops the test
    // here and not in confusing failures further on.
    ASSERT_EQ(good.size(), kEnd);
    for (const BadFile& bad : kBadFiles) {
        std::vector<uint8_t> bytes = good;
        bad.mutate(bytes);
        // Counted before each read, so a block left behind on one of the refusal paths is blamed
        // on the entry that caused it.
        const int32_t liveBefore = LiveBlockCount();
        const title_test::ReadOutcome read = title_test::ReadTitleFromPath(folder.Write("bad.vnt", bytes));
        EXPECT_EQ(read.result, kReadTitleFailed) << bad.name << ": " << Hex(bytes);
        EXPECT_EQ(read.title, nullptr) << bad.name;
        EXPECT_EQ(LiveBlockCount(), liveBefore) << bad.name << ": a block was left allocated";
        // Should the reader accept a bad file, its block is still released and the remaining
        // entries can be tried.
        if (read.title != nullptr) DisposeBlock(read.title);
    }
}

// Whether the reader asked for a second block or growth: the second host
// allocation is made to fail; if the reader used it, the failure is spent and
// a probe allocation afterwards succeeds.
bool ReaderGrewTheBlock(const std::filesystem::path& path) {
    FailAllocationsAfter(1, 1);
    const title_test::ReadOutcome read = title_test::ReadTitleFromPath(path);
    // The probe has to come before failing is switched off. If the reader allocated once, the
    // failure is still waiting and the probe gets null; if it asked a second time, that request
    // used up the failure and the probe succeeds.
    Handle probe = NewBlock(8);
    StopFailingAllocations();
    if (read.title != nullptr) DisposeBlock(read.title);
    if (probe == nullptr) return false;
    DisposeBlock(probe);
    return true;
}

TEST(ReadTitleFile, RefusesAStatedSizeAboveTheFileBeforeGrowingTheBlock) {
    title_test::TempFolder folder;
    // 825 is one more than the 824 bytes in the file, the smallest size that is too large; the
    // last value is close to the limit of 32 bits, where a careless addition would overflow.
    for (int32_t stated : {int32_t{825}, int32_t{1} << 20, int32_t{0x7FFFFFF0}}) {
        std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
        PutLong(bytes, 4, stated);
        const std::filesystem::path path = folder.Write("huge.vnt", bytes);
        // Read once with memory available, so the refusal is due to the stated size; the next line
        // reads again with the forced failure.
        EXPECT_EQ(title_test::ReadTitleFromPath(path).result, kReadTitleFailed) << stated;
        EXPECT_FALSE(ReaderGrewTheBlock(path)) << "stated size " << stated;
    }
    // The probe does see a growth: a size within the file is read in full.
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    // The sample has five records, so a count of 6 is wrong, but the stated size is right. The
    // reader therefore gets past the size check and grows the block, which proves that the probe
    // can return true.
    PutShort(bytes, kHdrObjectCount, 6);
    EXPECT_TRUE(ReaderGrewTheBlock(folder.Write("counted.vnt", bytes)));
}

// The counterpart of BadFile: mutate must leave lengths, counts and stated size in agreement,
// since the file has to be accepted.
struct GoodFile {
    const char* name;
    Mutation mutate;
};

// Unusual but sound files stay readable byte for byte.
const GoodFile kGoodFiles[] = {
    {"as written", [](auto&) {}},
    {"unknown type 12 of 80 bytes", [](auto& b) { PutShort(b, 40, 12); }},
    {"type 0 of 80 bytes", [](auto& b) { PutShort(b, 120, 0); }},
    {"shape record longer than 80", [](auto& b) {
         // The record at 200 normally ends at 280, so the 8 extra bytes go in there and the two
         // records behind it move up. The stated size becomes 832.
         PutLong(b, 200 + 2, 88);
         b.insert(b.begin() + 280, 8, 0xEE);
         PutLong(b, 4, static_cast<int32_t>(b.size()));
     }},
    {"selected flags and count kept", [](auto& b) {
         b[40 + kObjState] = kStateSelected;
         PutShort(b, kHdrSelectedCount, 1);
     }},
    {"text with a trailing entry", [](auto& b) {
         // The entry takes 28 bytes. As the text record is last, they are added at the end of the
         // file: its length becomes 480 and the stated size 852.
         PutShort(b, kText + kTextTrailingCount, 1);
         b.insert(b.end(), 28, 0x11);
         PutLong(b, kText + 2, 452 + 28);
         PutLong(b, 4, static_cast<int32_t>(b.size()));
     }},
};

TEST(ReadTitleFile, ReadsSoundFilesByteForByte) {
    title_test::TempFolder folder;
    for (const GoodFile& good : kGoodFiles) {
        std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
        good.mutate(bytes);
        const title_test::ReadOutcome read = title_test::ReadTitleFromPath(folder.Write("good.vnt", bytes));
        ASSERT_EQ(read.result, 0) << good.name << ": " << Hex(bytes);
        // Full equality is possible because no entry touches the reserved header word, which
        // reading sets to 0.
        EXPECT_EQ(BlockBytes(read.title), bytes) << good.name;
        DisposeBlock(read.title);
    }
}

TEST(ReadTitleFile, ReadsTheStatedSizeOfALongerFile) {
    title_test::TempFolder folder;
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    // Kept before the 100 extra bytes are added: the reader goes by the stated 824 bytes and
    // ignores what follows, so this copy is the expected result.
    const std::vector<uint8_t> title = bytes;
    bytes.insert(bytes.end(), 100, 0xCC);
    const title_test::ReadOutcome read = title_test::ReadTitleFromPath(folder.Write("long.vnt", bytes));
    ASSERT_EQ(read.result, 0);
    EXPECT_EQ(BlockBytes(read.title), title);
    DisposeBlock(read.title);
}

TEST(ReadTitleFile, ReadsTitlesPastSixtyFourKilobytes) {
    title_test::TempFolder folder;
    Handle title = title_test::EmptyTitle();
    // A 40-byte header and 100 records of 80 bytes make 8040 bytes, too few by themselves, so the
    // last record is enlarged below.
    for (int i = 0; i < 100; ++i) title_test::AppendShape(title, kTypeFramedRect, RECT{0, 0, 4, 4});
    // Grow the last record's polygon-free filler: a type-12 record of 60 KB.
    std::vector<uint8_t> bytes = BlockBytes(title);
    DisposeBlock(title);
    // The last record is one of the 80-byte shapes, so it starts 80 bytes before the end.
    const size_t last = bytes.size() - 80;
    PutShort(bytes, last, 12);
    // A record's length includes its first 80 bytes, hence the sum. The whole file comes to 68040
    // bytes, more than a 16-bit size or offset can hold.
    PutLong(bytes, last + 2, 80 + 60000);
    bytes.resize(bytes.size() + 60000, 0x42);
    PutLong(bytes, 4, static_cast<int32_t>(bytes.size()));
    ASSERT_GT(bytes.size(), 65536u);
    const title_test::ReadOutcome read = title_test::ReadTitleFromPath(folder.Write("big.vnt", bytes));
    ASSERT_EQ(read.result, 0);
    EXPECT_EQ(BlockBytes(read.title), bytes);
    // Index 100 is one past the last record, so its offset is the end of the block. Reaching it
    // means that every record length was followed correctly, including the one above 64 KB.
    EXPECT_EQ(RecordOffset(read.title, 100), static_cast<int32_t>(bytes.size()));
    DisposeBlock(read.title);
}

TEST(ReadTitleFile, FailsWithoutMemoryForTheHeader) {
    title_test::TempFolder folder;
    const std::filesystem::path path = folder.Write("ok.vnt", title_test::SampleTitleBytes());
    // With 0 the first allocation fails and with 1 the second, the one that makes room for the
    // rest of the title. Both must end like a refused file, with no block handed out.
    for (int32_t after : {0, 1}) {
        FailAllocationsAfter(after);
        const title_test::ReadOutcome read = title_test::ReadTitleFromPath(path);
        StopFailingAllocations();
        EXPECT_EQ(read.result, kReadTitleFailed) << "failing after " << after;
        EXPECT_EQ(read.title, nullptr);
    }
}

TEST(CheckTitle, NamesEachFault) {
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    const auto size = static_cast<int32_t>(bytes.size());
    EXPECT_EQ(CheckTitle(bytes.data(), size), TitleCheck::kGood);
    // The header still states 824 bytes while the caller passes 823; the two must be equal, not
    // merely close enough to hold the records.
    EXPECT_EQ(CheckTitle(bytes.data(), size - 1), TitleCheck::kSizeMismatch);
    PutShort(bytes, kPolygon, kTypeFramedRect);   // a 92-byte rectangle is fine
    EXPECT_EQ(CheckTitle(bytes.data(), size), TitleCheck::kGood);
    // 91 bytes leave 11 for points, which isn't a multiple of 4. The wrong length also misplaces
    // the text record after it, but the polygon comes first and its fault is the one reported.
    PutLong(bytes, kPolygon + 2, 91);
    PutShort(bytes, kPolygon, kTypeFramedPolygon);
    EXPECT_EQ(CheckTitle(bytes.data(), size), TitleCheck::kBadPolygonLength);
}

}  // namespace
