// The record walks: which records a walk visits for each callback result,
// selected-only walks, nesting, and damaged blocks.
#include <gtest/gtest.h>

#include <vector>

#include "document/object_walks.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "selection_support.h"

namespace {

using namespace title;
using seltest::AddShape;
using seltest::Describe;

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        title_ = seltest::NewEmptyTitle();
        for (int16_t i = 0; i < 5; ++i) {
            AddShape(title_, kTypeFramedRect, RECT{static_cast<int16_t>(10 * i), 0, static_cast<int16_t>(10 * i + 5), 5});
        }
    }
    void TearDown() override { DisposeBlock(title_); }

    // The indices visited when the callback answers results[k] on its k-th
    // call (kWalkNext once the list runs out).
    std::vector<int16_t> Visits(WalkScope scope, const std::vector<int16_t>& results) {
        std::vector<int16_t> visited;
        WalkTitleWith(title_, scope, [&](uint8_t* object, int16_t index) {
            EXPECT_EQ(object, RecordAt(title_, index)) << "record address of index " << index;
            const size_t call = visited.size();
            visited.push_back(index);
            if (visited.size() > 20) return kWalkStop;   // a runaway walk fails below
            return call < results.size() ? results[call] : kWalkNext;
        });
        return visited;
    }

    Handle title_ = nullptr;
};

TEST_F(WalkTest, EachResultMovesTheWalkAsDefined) {
    struct Case {
        const char* what;
        std::vector<int16_t> results;
        std::vector<int16_t> visited;
    };
    const Case cases[] = {
        {"all ones visit every record", {}, {0, 1, 2, 3, 4}},
        {"0 stops at once", {kWalkStop}, {0}},
        {"0 on the third stops there", {1, 1, 0}, {0, 1, 2}},
        {"2 skips the next record", {kWalkSkipNext}, {0, 2, 3, 4}},
        {"2 twice", {2, 2}, {0, 2, 4}},
        {"2 on the next-to-last ends the walk", {1, 1, 1, 2}, {0, 1, 2, 3}},
        {"2 on the last ends it", {1, 1, 1, 1, 2}, {0, 1, 2, 3, 4}},
        {"another value repeats the record", {kWalkRepeat, kWalkRepeat, 1}, {0, 0, 0, 1, 2, 3, 4}},
        {"-1 repeats as well", {1, -1, 0}, {0, 1, 1}},
        {"7 repeats, then 2 skips", {7, 2}, {0, 0, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(Visits(WalkScope::kAllObjects, c.results)), Describe(c.visited)) << c.what;
    }
}

TEST_F(WalkTest, SelectedWalkPassesOverUnselectedRecordsWithoutACall) {
    seltest::SelectOnly(title_, {1, 3, 4});
    EXPECT_EQ(Describe(Visits(WalkScope::kSelectedObjects, {})), "{1 3 4}");
    // Skipping counts records, not selected ones: 2 on record 1 passes over
    // record 2 (unselected) and goes on with 3.
    EXPECT_EQ(Describe(Visits(WalkScope::kSelectedObjects, {kWalkSkipNext})), "{1 3 4}");
    // On record 3 it passes over the selected record 4.
    EXPECT_EQ(Describe(Visits(WalkScope::kSelectedObjects, {1, kWalkSkipNext})), "{1 3}");
    EXPECT_EQ(Describe(Visits(WalkScope::kSelectedObjects, {kWalkStop})), "{1}");
}

TEST_F(WalkTest, BlockIsLockedDuringTheWalkAndRestoredAfterIncludingNestedWalks) {
    EXPECT_EQ(GetBlockState(title_) & kBlockLocked, 0);
    int inner = 0;
    WalkTitleWith(title_, WalkScope::kAllObjects, [&](uint8_t*, int16_t index) {
        EXPECT_NE(GetBlockState(title_) & kBlockLocked, 0) << "outer walk at " << index;
        WalkTitleWith(title_, WalkScope::kAllObjects, [&](uint8_t*, int16_t) {
            ++inner;
            return kWalkNext;
        });
        EXPECT_NE(GetBlockState(title_) & kBlockLocked, 0) << "the inner walk unlocked the outer one's block";
        return kWalkNext;
    });
    EXPECT_EQ(inner, 25);
    EXPECT_EQ(GetBlockState(title_) & kBlockLocked, 0);
}

TEST_F(WalkTest, CallbackMayReplaceARecordInPlaceAndBeCalledAgain) {
    // Record 1 is turned into a filled one and repeated; the walk then sees
    // the new type on the second call.
    std::vector<int16_t> typesSeen;
    WalkTitleWith(title_, WalkScope::kAllObjects, [&](uint8_t* object, int16_t index) {
        typesSeen.push_back(ReadShort(object + kObjType));
        if (index == 1 && ReadShort(object + kObjType) == kTypeFramedRect) {
            WriteShort(object + kObjType, kTypeFilledRect);
            return kWalkRepeat;
        }
        return kWalkNext;
    });
    EXPECT_EQ(typesSeen, (std::vector<int16_t>{4, 4, 5, 4, 4, 4}));
}

TEST_F(WalkTest, EmptyTitleMakesNoCall) {
    Handle empty = seltest::NewEmptyTitle();
    int calls = 0;
    WalkTitleWith(empty, WalkScope::kAllObjects, [&](uint8_t*, int16_t) { return static_cast<int16_t>(++calls, kWalkNext); });
    EXPECT_EQ(calls, 0);
    DisposeBlock(empty);
    WalkTitle(nullptr, WalkScope::kAllObjects, [](uint8_t*, int16_t, void*) -> int16_t { ADD_FAILURE(); return 0; }, nullptr);
}

TEST_F(WalkTest, DamagedLengthsStopTheWalkInsteadOfRunningPastTheBlock) {
    struct Case {
        const char* what;
        int32_t lengthOfRecord2;
        std::vector<int16_t> visited;
    };
    const Case cases[] = {
        {"length 0", 0, {0, 1}},
        {"length below the common part", 79, {0, 1}},
        {"length past the block", 100000, {0, 1}},
        {"negative length", -80, {0, 1}},
    };
    for (const Case& c : cases) {
        WriteLong(RecordAt(title_, 2) + kObjLength, c.lengthOfRecord2);
        EXPECT_EQ(Describe(Visits(WalkScope::kAllObjects, {})), Describe(c.visited)) << c.what;
        WriteLong(RecordAt(title_, 2) + kObjLength, kCommonSize);
    }
    // A count above the records present ends at the block's end.
    WriteShort(*title_ + kHdrObjectCount, 9);
    EXPECT_EQ(Describe(Visits(WalkScope::kAllObjects, {})), "{0 1 2 3 4}");
}

// The last record may end exactly at the block's end; a length one byte or a
// long beyond what is left stops the walk before it.
TEST_F(WalkTest, TheLastRecordMayEndExactlyAtTheBlocksEnd) {
    ASSERT_EQ(SetBlockSize(title_, GetBlockSize(title_) + 8), 0);   // room the last record may claim
    const int32_t lastAt = static_cast<int32_t>(RecordAt(title_, 4) - *title_);
    const int32_t left = GetBlockSize(title_) - lastAt;
    struct Case {
        const char* what;
        int32_t length;
        const char* visited;
    };
    const Case cases[] = {
        {"exactly the bytes left", left, "{0 1 2 3 4}"},
        {"one byte more", left + 1, "{0 1 2 3}"},
        {"a long more", left + 4, "{0 1 2 3}"},
    };
    for (const Case& c : cases) {
        WriteLong(RecordAt(title_, 4) + kObjLength, c.length);
        EXPECT_EQ(Describe(Visits(WalkScope::kAllObjects, {})), c.visited) << c.what;
    }
}

TEST_F(WalkTest, CallbackMayShrinkTheBlockByRemovingTheRecordItIsOn) {
    // Remove record 1 from inside the walk and look at the same place again:
    // the record that moved down is visited under index 1, and the walk ends
    // at the block's new end.
    std::vector<int32_t> leftsSeen;
    bool removed = false;
    WalkTitleWith(title_, WalkScope::kAllObjects, [&](uint8_t* object, int16_t index) {
        leftsSeen.push_back(ReadShort(object + kObjBounds));
        if (index == 1 && !removed) {
            removed = true;
            const int32_t length = ReadLong(object + kObjLength);
            const int32_t offset = static_cast<int32_t>(object - *title_);
            const int32_t size = GetBlockSize(title_);
            CopyBytes(object + length, object, size - offset - length);
            EXPECT_EQ(SetBlockSize(title_, size - length), 0);
            return kWalkRepeat;
        }
        return kWalkNext;
    });
    EXPECT_EQ(leftsSeen, (std::vector<int32_t>{0, 10, 20, 30, 40}));
}

}  // namespace
