// Record operations: offsets, append and insert at the object limit, remove,
// closing polygons, locking, and the new empty title.
#include <gtest/gtest.h>

#include "document/new_title.h"
#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "title_test_support.h"

using namespace title;
using title_test::AppendShape;
using title_test::BlockBytes;
using title_test::Hex;

namespace {

// Owns one block for the length of a scope and disposes of it on every way out, including the
// early return of a failed ASSERT. It keeps the Handle, not the address behind it, so the block
// may be resized or moved while the guard is alive.
struct BlockGuard {
    Handle block;
    ~BlockGuard() { DisposeBlock(block); }
};

// Compares the whole block, so a field of the wrong width or in the wrong place shifts the bytes
// after it and shows up. Values are little-endian: 720 is 0x02D0 and is stored as D0 02, and the
// colour 0x00102030 is stored as 30 20 10 00.
TEST(NewTitle, IsExactlyTheFortyByteHeader) {
    Handle title = NewTitle(NewTitleSettings{720, 486, 0x00102030, 0x00112131, 1, 1, 1});
    BlockGuard guard{title};
    const std::vector<uint8_t> expected = {
        0x31, 0x6C, 0x74, 0x54, 40, 0, 0, 0,   // tag, total size
        0, 0,                                  // object count
        0, 0, 0, 0, 0xD0, 0x02, 0xE6, 0x01,    // frame (0, 0, 720, 486)
        0x30, 0x20, 0x10, 0, 0x31, 0x21, 0x11, 0,   // colours
        1, 1, 1, 0, 0, 0,                      // flags, reserved word, reserved byte
        1, 0, 0, 0, 0, 0, 0, 0};               // version, selected count, reserved
    EXPECT_EQ(BlockBytes(title), expected) << Hex(BlockBytes(title));
}

// Sets just the middle flag, so a mix-up between the three flag bytes would be seen; the test
// above passes 1 for all three and could not tell them apart.
TEST(NewTitle, TakesTheFlagsAsGiven) {
    Handle title = NewTitle(NewTitleSettings{320, 240, 0, 0, 0, 1, 0});
    BlockGuard guard{title};
    EXPECT_EQ((*title)[kHdrTransparent], 0);
    EXPECT_EQ((*title)[kHdrShowSafeTitles], 1);
    EXPECT_EQ((*title)[kHdrSafeColors], 0);
}

TEST(NewTitle, FailsWithoutMemory) {
    // The failure switch is global to the memory host. It is turned off again before the check, so
    // that nothing later in the run inherits it. No guard is needed, since the expected result is
    // a null handle.
    FailAllocationsAfter(0);
    Handle title = NewTitle(NewTitleSettings{320, 240, 0, 0, 1, 0, 0});
    StopFailingAllocations();
    EXPECT_EQ(title, nullptr);
}

// An offset is the 40-byte header plus the lengths of all records before the index. Index 4 gives
// 40 + 3 * 80 + 92 = 372. A negative index is taken as 0, and the index one past the last record
// gives the end of the block, 372 + 452 = 824.
TEST(RecordOffset, WalksTheLengthFields) {
    Handle title = title_test::SampleTitle();
    BlockGuard guard{title};
    // Three 80-byte shapes, a three-point polygon (92), then the text.
    const int32_t expected[] = {40, 40, 120, 200, 280, 372, 372 + 452};
    const int16_t indices[] = {-5, 0, 1, 2, 3, 4, 5};
    for (size_t i = 0; i < std::size(indices); ++i)
        EXPECT_EQ(RecordOffset(title, indices[i]), expected[i]) << "index " << indices[i];
    EXPECT_EQ(RecordOffset(title, 5), GetBlockSize(title));
    EXPECT_EQ(ReadShort(RecordAt(title, 3)), kTypeFilledPolygon);
    EXPECT_EQ(RecordAt(title, -1), *title + 40);
}

// The size is held twice, in the header and by the block itself, and both must grow with each
// append: 40 + 80 + 80 = 200. Reading the second record back through RecordAt also shows that the
// first one's length field leads to it.
TEST(AppendRecord, KeepsHeaderAndBlockInStep) {
    Handle title = title_test::EmptyTitle();
    BlockGuard guard{title};
    ASSERT_EQ(AppendShape(title, kTypeFilledRect, RECT{1, 2, 3, 4}), 0);
    ASSERT_EQ(AppendShape(title, kTypeFramedOval, RECT{5, 6, 7, 8}), 0);
    EXPECT_EQ(TitleObjectCount(title), 2);
    EXPECT_EQ(TitleTotalSize(title), 200);
    EXPECT_EQ(GetBlockSize(title), 200);
    EXPECT_EQ(ReadShort(RecordAt(title, 1) + kObjType), kTypeFramedOval);
    EXPECT_EQ(ReadRect(RecordAt(title, 1) + kObjBounds).right, 7);
}

// Builds a title of equal-sized records that differ in their right edge, which is the loop index.
// Append results are not checked here, so callers confirm the count or the limit themselves. The
// caller disposes of the title.
Handle TitleOfObjects(int count) {
    Handle title = title_test::EmptyTitle();
    for (int i = 0; i < count; ++i)
        AppendShape(title, kTypeFilledRect, RECT{0, 0, static_cast<int16_t>(i), 1});
    return title;
}

// Starts one below the limit so that both sides of it are tried. The refused append must leave
// every byte as it was, which rules out a count or size raised before the limit is checked.
TEST(AppendRecord, TheHundredthSucceedsTheHundredAndFirstIsRefused) {
    Handle title = TitleOfObjects(99);
    BlockGuard guard{title};
    ASSERT_EQ(AppendShape(title, kTypeFramedRect, RECT{0, 0, 9, 9}), 0);
    EXPECT_EQ(TitleObjectCount(title), 100);
    const std::vector<uint8_t> before = BlockBytes(title);
    EXPECT_EQ(AppendShape(title, kTypeFramedRect, RECT{0, 0, 9, 9}), kTitleFullError);
    EXPECT_EQ(BlockBytes(title), before);
}

// The limit of 100 belongs to appending. Inserting before an existing record of a full title
// succeeds and brings the count to 101.
TEST(InsertRecord, IgnoresTheLimitBeforeAnExistingObject) {
    Handle title = TitleOfObjects(100);
    BlockGuard guard{title};
    // Confirms that the title really is full; otherwise the insert below would prove nothing about
    // the limit.
    ASSERT_EQ(AppendShape(title, kTypeFilledRect, RECT{0, 0, 1, 1}), kTitleFullError);
    Handle record = NewShapeRecord(kTypeFilledOval, RECT{7, 7, 8, 8});
    BlockGuard recordGuard{record};
    EXPECT_EQ(InsertRecord(title, record, 0), 0);
    EXPECT_EQ(TitleObjectCount(title), 101);
    EXPECT_EQ(ReadShort(RecordAt(title, 0)), kTypeFilledOval);
    // An index past the end appends, and appending is still refused.
    EXPECT_EQ(InsertRecord(title, record, 101), kTitleFullError);
    EXPECT_EQ(TitleObjectCount(title), 101);
}

// Types of the records of a title, in order.
std::vector<int16_t> Types(Handle title) {
    // Reads the first 16 bits of each record, found by walking the length fields, so a broken
    // length also spoils the list of types.
    std::vector<int16_t> types;
    for (int16_t i = 0; i < TitleObjectCount(title); ++i) types.push_back(ReadShort(RecordAt(title, i)));
    return types;
}

// Covers an index below zero, at the start, in the middle, equal to the count and far past it.
// Negative values insert at 0; 5 and 40 both append to the five records of the sample.
TEST(InsertRecord, MovesTheLaterRecordsUp) {
    struct Case {
        int16_t index;
        std::vector<int16_t> types;
    };
    const Case cases[] = {
        {-3, {kTypeText, kTypeFramedRect, kTypeFilledOval, kTypeLine, kTypeFilledPolygon, kTypeText}},
        {0, {kTypeText, kTypeFramedRect, kTypeFilledOval, kTypeLine, kTypeFilledPolygon, kTypeText}},
        {3, {kTypeFramedRect, kTypeFilledOval, kTypeLine, kTypeText, kTypeFilledPolygon, kTypeText}},
        {5, {kTypeFramedRect, kTypeFilledOval, kTypeLine, kTypeFilledPolygon, kTypeText, kTypeText}},
        {40, {kTypeFramedRect, kTypeFilledOval, kTypeLine, kTypeFilledPolygon, kTypeText, kTypeText}},
    };
    const title::TextCharacter chars[] = {{'A', 0}};
    for (const Case& c : cases) {
        Handle title = title_test::SampleTitle();
        BlockGuard guard{title};
        Handle record = NewTextRecord(kTypeText, RECT{0, 0, 10, 10},
                                      TextContent{0, 12, 0, 0, "Arial", 0, 0, chars});
        BlockGuard recordGuard{record};
        // Taken before the insert, as the reference for the bytes that must turn up inside the
        // title.
        const std::vector<uint8_t> inserted = BlockBytes(record);
        const int32_t size = GetBlockSize(title);
        ASSERT_EQ(InsertRecord(title, record, c.index), 0) << "index " << c.index;
        EXPECT_EQ(Types(title), c.types) << "index " << c.index;
        // A text record of one character is 446 bytes, against 452 for the two characters of the
        // sample's text: 6 bytes for each character.
        EXPECT_EQ(TitleTotalSize(title), size + 446);
        EXPECT_EQ(GetBlockSize(title), size + 446);
        // Repeats the clamping expected of InsertRecord: -3 becomes 0 and 40 becomes 5. For an
        // append the type list ends in two equal text types, so the byte comparison at this index
        // is what shows that the new record came last.
        const int16_t at = c.index < 0 ? 0 : std::min<int16_t>(c.index, 5);
        const uint8_t* copy = RecordAt(title, at);
        EXPECT_EQ(std::vector<uint8_t>(copy, copy + 446), inserted) << "index " << c.index;
    }
}

// Builds the expected image by hand from a copy of the title and compares all of it, so a removal
// must close the gap exactly and leave the other records alone.
TEST(RemoveRecord, RemovesOneRecordAndItsBytes) {
    for (int16_t index = 0; index < 5; ++index) {
        Handle title = title_test::SampleTitle();
        BlockGuard guard{title};
        std::vector<uint8_t> expected = BlockBytes(title);
        // Offset and length have to be read before the removal, while the record is still there.
        // For index 3 they are 280 and 92, so bytes 280 to 371 go and the title shrinks from 824
        // to 732 bytes.
        const int32_t offset = RecordOffset(title, index);
        const int32_t length = ReadLong(RecordAt(title, index) + kObjLength);
        expected.erase(expected.begin() + offset, expected.begin() + offset + length);
        title::WriteLong(expected.data() + kHdrTotalSize, static_cast<int32_t>(expected.size()));
        title::WriteShort(expected.data() + kHdrObjectCount, 4);
        ASSERT_EQ(RemoveRecord(title, index), 0) << "index " << index;
        EXPECT_EQ(BlockBytes(title), expected) << "index " << index;
    }
}

// Removal does not clamp, unlike RecordOffset and InsertRecord: a wrong index is refused and the
// title stays unchanged. Index 5 is the nearest miss, one past the last of five records.
TEST(RemoveRecord, RefusesIndicesThatNameNoRecord) {
    for (int16_t index : {int16_t{5}, int16_t{6}, int16_t{-1}, int16_t{-32768}}) {
        Handle title = title_test::SampleTitle();
        BlockGuard guard{title};
        const std::vector<uint8_t> before = BlockBytes(title);
        EXPECT_EQ(RemoveRecord(title, index), kNoSuchRecord) << "index " << index;
        EXPECT_EQ(BlockBytes(title), before) << "index " << index;
    }
}

// Both ways of adding a record must report the failed resize before they alter the count, the size
// or any record. The record is made first, because its own allocation would fail too.
TEST(AppendRecord, ReportsTheMemoryErrorAndLeavesTheTitle) {
    Handle title = title_test::SampleTitle();
    BlockGuard guard{title};
    Handle record = NewShapeRecord(kTypeFilledRect, RECT{0, 0, 5, 5});
    BlockGuard recordGuard{record};
    const std::vector<uint8_t> before = BlockBytes(title);
    FailAllocationsAfter(0);
    // Results are kept in variables so that the failure switch is off again before the first check
    // runs.
    const int16_t appended = AppendRecord(title, record);
    const int16_t inserted = InsertRecord(title, record, 1);
    StopFailingAllocations();
    EXPECT_EQ(appended, kMemFullError);
    EXPECT_EQ(inserted, kMemFullError);
    EXPECT_EQ(BlockBytes(title), before);
}

// Forces blocks to move when resized, which exposes an address kept from before the resize. A
// Handle stays valid because it is dereferenced again after the move.
TEST(AppendRecord, CopiesTheRecordWhenTheResizeMovesIt) {
    Handle title = title_test::SampleTitle();
    BlockGuard guard{title};
    Handle record = NewShapeRecord(kTypeFilledRoundRect, RECT{11, 12, 13, 14});
    BlockGuard recordGuard{record};
    const std::vector<uint8_t> copy = BlockBytes(record);
    SetBlocksMoveOnPurpose(true);
    const int16_t appended = AppendRecord(title, record);
    const int16_t inserted = InsertRecord(title, record, 2);
    SetBlocksMoveOnPurpose(false);
    ASSERT_EQ(appended, 0);
    ASSERT_EQ(inserted, 0);
    // The append put the record at index 5, and the insert at 2 then pushed it up to 6. Both
    // places must hold the original 80 bytes.
    EXPECT_EQ(std::vector<uint8_t>(RecordAt(title, 6), RecordAt(title, 6) + 80), copy);
    EXPECT_EQ(std::vector<uint8_t>(RecordAt(title, 2), RecordAt(title, 2) + 80), copy);
}

// The point count is not stored; it follows from the record's length. A length of 92 gives 3
// points, each of 4 bytes.
std::vector<POINT> Points(Handle polygon) {
    std::vector<POINT> points;
    const int32_t n = PolygonPointCount(ReadLong(*polygon + kObjLength));
    for (int32_t i = 0; i < n; ++i) points.push_back(ReadPoint(*polygon + kPolyPoints + 4 * i));
    return points;
}

// The result is 1 when a point was added and 0 when the polygon was closed already. Two cases
// guard the comparison: {5, 7} and {5, 8} share x, and {-3, 4} and {4, -3} hold the same numbers
// swapped, yet both pairs are different points.
TEST(ClosePolygon, AppendsTheFirstPointOnlyWhenOpen) {
    struct Case {
        std::vector<POINT> points;
        uint8_t result;
        size_t pointsAfter;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}}, 1, 4},
        {{{0, 0}, {10, 0}, {0, 0}}, 0, 3},
        {{{5, 7}}, 0, 1},                 // one point is its own first and last
        {{{5, 7}, {5, 8}}, 1, 3},
        {{{-3, 4}, {4, -3}}, 1, 3},
    };
    for (const Case& c : cases) {
        Handle polygon = NewPolygonRecord(kTypeFramedPolygon, c.points);
        BlockGuard guard{polygon};
        EXPECT_EQ(ClosePolygon(polygon), c.result) << "points " << c.points.size();
        const std::vector<POINT> after = Points(polygon);
        // Has to stop the test on a mismatch, because back() and front() below need at least one
        // point.
        ASSERT_EQ(after.size(), c.pointsAfter);
        // The length field and the block size must both follow the added point: closing three
        // points takes each from 92 to 96.
        EXPECT_EQ(ReadLong(*polygon + kObjLength), PolygonRecordLength(static_cast<int32_t>(c.pointsAfter)));
        EXPECT_EQ(GetBlockSize(polygon), PolygonRecordLength(static_cast<int32_t>(c.pointsAfter)));
        EXPECT_EQ(after.back().x, after.front().x);
        EXPECT_EQ(after.back().y, after.front().y);
    }
}

// The fixed part of a polygon record is 80 bytes, so one point makes 84. PolygonPointCount must
// undo that sum.
TEST(ClosePolygon, OnePointPolygonIsEightyFourBytes) {
    const POINT one[] = {{3, 4}};
    Handle polygon = NewPolygonRecord(kTypeFilledPolygon, one);
    BlockGuard guard{polygon};
    EXPECT_EQ(ReadLong(*polygon + kObjLength), 84);
    EXPECT_EQ(PolygonPointCount(84), 1);
}

// LockTitle returns the state from before the lock, and each RestoreTitle puts back what its own
// lock returned. Undone in reverse order, the inner restore leaves the title locked and the outer
// one unlocks it.
TEST(LockTitle, LocksAndRestoresTheSavedState) {
    Handle title = title_test::EmptyTitle();
    BlockGuard guard{title};
    const uint8_t unlocked = LockTitle(title);
    EXPECT_EQ(unlocked & kBlockLocked, 0);
    EXPECT_NE(GetBlockState(title) & kBlockLocked, 0);
    const uint8_t locked = LockTitle(title);   // a nested lock saves the locked state
    EXPECT_NE(locked & kBlockLocked, 0);
    RestoreTitle(title, locked);
    EXPECT_NE(GetBlockState(title) & kBlockLocked, 0);
    RestoreTitle(title, unlocked);
    EXPECT_EQ(GetBlockState(title), unlocked);
}

}  // namespace

namespace {

TEST(AppendRecord, GrowsTitlesFarPastSixtyFourKilobytes) {
    // 100 texts of 1000 characters: 644,040 bytes, offsets past 16 bits.
    Handle title = title_test::EmptyTitle();
    BlockGuard guard{title};
    // With 1000 characters a record is 440 + 6 * 1000 = 6440 bytes.
    std::vector<title::TextCharacter> chars(1000, title::TextCharacter{'x', 0});
    Handle record = NewTextRecord(kTypeText, RECT{0, 0, 9, 9}, TextContent{0, 12, 0, 0, "Arial", 0, 0, chars});
    BlockGuard recordGuard{record};
    // Appends the same record 100 times, exactly up to the object limit. Each append copies it, so
    // the one block can be reused and is disposed of once.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(AppendRecord(title, record), 0) << "record " << i;
    const int32_t length = TextRecordLength(1000, 0);
    EXPECT_EQ(TitleTotalSize(title), 40 + 100 * length);
    EXPECT_EQ(GetBlockSize(title), 40 + 100 * length);
    EXPECT_EQ(RecordOffset(title, 99), 40 + 99 * length);
    EXPECT_EQ(ReadShort(RecordAt(title, 99) + kTextCharCount), 1000);
    ASSERT_EQ(RemoveRecord(title, 50), 0);
    // After the removal of record 50 the former last record has index 98. All records are equally
    // long, so its offset is still a plain product: 40 + 98 * 6440 = 631,160.
    EXPECT_EQ(RecordOffset(title, 98), 40 + 98 * length);
    EXPECT_EQ(TitleTotalSize(title), 40 + 99 * length);
}

}  // namespace
