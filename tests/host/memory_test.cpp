// Host memory: relocatable blocks, locking, the moving mode, failure injection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/memory.h"

namespace {

// These tests drive relocatable blocks through their handles, reading the current address with *h
// and reading it again after calls that may move the block. Filled and HoldsSequence are a pair:
// one writes bytes that count up from a first value, the other checks them, so a lost or shifted
// byte shows. Failure injection and the moving mode are settings that outlive a test, so the
// fixture switches both off afterwards and then disposes of the blocks given to Keep. The tests
// outside the fixture cover byte copying, the environment variable and large numbers of blocks,
// and clean up for themselves.
class HostMemory : public ::testing::Test {
protected:
    // The switches are reset here and not at the end of each test because a failed ASSERT leaves
    // the test early. Blocks may still be locked when they are disposed of.
    void TearDown() override {
        StopFailingAllocations();
        SetBlocksMoveOnPurpose(false);
        for (Handle h : blocks_) DisposeBlock(h);
    }
    // A block disposed of at the end of the test.
    Handle Keep(Handle h) {
        // Null is passed through but not recorded, so an allocation that may fail can be wrapped
        // directly. A block handed to Keep must not be disposed of by the test as well, or
        // TearDown would do it a second time.
        if (h != nullptr) blocks_.push_back(h);
        return h;
    }
    // The values wrap at 256, so a block of 100000 bytes repeats its pattern. With size 0 nothing
    // is written and the handle is still returned.
    Handle Filled(int32_t size, uint8_t first) {
        Handle h = Keep(NewBlock(size));
        if (h != nullptr)
            for (int32_t i = 0; i < size; ++i) (*h)[i] = static_cast<uint8_t>(first + i);
        return h;
    }
    // The block must hold at least count bytes, since the size is not checked here. A count of 0
    // is true without reading anything.
    static bool HoldsSequence(Handle h, int32_t count, uint8_t first) {
        for (int32_t i = 0; i < count; ++i)
            if ((*h)[i] != static_cast<uint8_t>(first + i)) return false;
        return true;
    }
    std::vector<Handle> blocks_;
};

TEST_F(HostMemory, ClearBlockIsZeroAndReportsItsSize) {
    Handle h = Keep(NewClearBlock(1000));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetMemoryError(), 0);
    EXPECT_EQ(GetBlockSize(h), 1000);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ((*h)[i], 0) << "byte " << i;
}

TEST_F(HostMemory, ResizeKeepsTheContentsThatFit) {
    struct Case { int32_t from, to; };
    // The pairs cover growing, shrinking, an unchanged size, and both directions to and from zero.
    // Only the smaller of the two sizes is compared: after 10 -> 100000 the first 10 bytes count,
    // and what the added bytes hold is left open.
    for (const Case c : {Case{10, 100000}, Case{100000, 7}, Case{64, 64}, Case{0, 5}, Case{5, 0}}) {
        Handle h = Filled(c.from, 3);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(SetBlockSize(h, c.to), 0) << c.from << " -> " << c.to;
        EXPECT_EQ(GetBlockSize(h), c.to);
        EXPECT_TRUE(HoldsSequence(h, std::min(c.from, c.to), 3)) << c.from << " -> " << c.to;
    }
}

TEST_F(HostMemory, MovingModeMovesUnlockedBlocksAndKeepsLockedOnesPut) {
    SetBlocksMoveOnPurpose(true);
    Handle loose = Filled(50, 10);
    Handle locked = Filled(50, 20);
    LockBlock(locked);
    // Both addresses are taken only after both blocks exist, because allocating the second block
    // already moves the first one.
    uint8_t* const looseBefore = *loose;
    uint8_t* const lockedBefore = *locked;
    Keep(NewBlock(8));   // any allocation moves every unlocked block
    EXPECT_NE(*loose, looseBefore);
    EXPECT_EQ(*locked, lockedBefore);
    EXPECT_TRUE(HoldsSequence(loose, 50, 10));
    EXPECT_TRUE(HoldsSequence(locked, 50, 20));

    uint8_t* const looseAgain = *loose;
    // 50 -> 30 is a shrink, which a locked block accepts. The loose block's address is read again
    // beforehand, since the allocation above has made the earlier one out of date.
    ASSERT_EQ(SetBlockSize(locked, 30), 0);   // a resize moves them too
    EXPECT_NE(*loose, looseAgain);
    EXPECT_EQ(*locked, lockedBefore) << "a locked block shrinks in place";
    EXPECT_TRUE(HoldsSequence(loose, 50, 10));
}

#if !defined(__SANITIZE_ADDRESS__)
// (Under AddressSanitizer the old buffer is freed instead, and a stale read
// is reported by the sanitizer.)
TEST_F(HostMemory, MovingModePoisonsTheOldBytes) {
    SetBlocksMoveOnPurpose(true);
    Handle h = Filled(16, 0);
    const uint8_t* stale = *h;
    Keep(NewBlock(1));
    ASSERT_NE(*h, stale);
    // Byte i held the value i, so each old byte is compared with its own former value. Poison that
    // matched one of the values 0 to 15 would fail at that position.
    for (int i = 0; i < 16; ++i) EXPECT_NE(stale[i], static_cast<uint8_t>(i)) << "stale byte " << i;

    // This block is not given to Keep because the test disposes of it itself. It shows that
    // disposal overwrites the bytes just as a move does.
    Handle disposed = NewBlock(16);
    std::memset(*disposed, 0x11, 16);
    const uint8_t* kept = *disposed;
    DisposeBlock(disposed);
    for (int i = 0; i < 16; ++i) EXPECT_NE(kept[i], 0x11) << "disposed byte " << i;
}
#endif

// One extra byte is enough to be refused while the block is locked. The same request succeeds
// after UnlockBlock, which shows that the lock was the cause and not the size.
TEST_F(HostMemory, LockedBlockRefusesToGrowAndStaysAsItWas) {
    Handle h = Filled(40, 1);
    LockBlock(h);
    uint8_t* const before = *h;
    EXPECT_EQ(SetBlockSize(h, 41), kMemFullError);
    EXPECT_EQ(GetMemoryError(), kMemFullError);
    EXPECT_EQ(*h, before);
    EXPECT_EQ(GetBlockSize(h), 40);
    UnlockBlock(h);
    EXPECT_EQ(SetBlockSize(h, 41), 0);
    EXPECT_TRUE(HoldsSequence(h, 40, 1));
}

TEST_F(HostMemory, SavedStateRestoresTheLock) {
    Handle h = Keep(NewBlock(4));
    const uint8_t saved = GetBlockState(h);
    EXPECT_EQ(saved & kBlockLocked, 0);
    MoveBlockHigh(h);
    MakeBlockUnpurgeable(h);
    LockBlock(h);
    EXPECT_NE(GetBlockState(h) & kBlockLocked, 0);
    // SetBlockState replaces the whole state and does not merge bits: the saved value has no lock
    // bit, so writing it back unlocks the block.
    SetBlockState(h, saved);
    EXPECT_EQ(GetBlockState(h), saved);

    SetBlockState(h, kBlockLocked | kBlockPurgeable);
    EXPECT_EQ(GetBlockState(h), kBlockLocked | kBlockPurgeable);
    // Only the purgeable bit may go here; the lock set together with it has to survive.
    MakeBlockUnpurgeable(h);
    EXPECT_EQ(GetBlockState(h), kBlockLocked);
}

TEST_F(HostMemory, InjectedFailuresHitTheChosenAllocations) {
    // The first argument counts the allocations let through, the second the failures that follow.
    // With 2 and 1 the third request fails and the fourth works again, and that success also
    // resets the error to 0.
    FailAllocationsAfter(2, 1);
    EXPECT_NE(Keep(NewBlock(8)), nullptr);
    EXPECT_NE(Keep(NewClearBlock(8)), nullptr);
    EXPECT_EQ(NewBlock(8), nullptr);
    EXPECT_EQ(GetMemoryError(), kMemFullError);
    EXPECT_NE(Keep(NewBlock(8)), nullptr) << "only one failure was asked for";
    EXPECT_EQ(GetMemoryError(), 0);
}

TEST_F(HostMemory, EveryKindOfAllocationCanFail) {
    Handle source = Filled(32, 5);
    // A failure count of -1 sets no end, so each of the requests below fails until TearDown stops
    // it. The source block has to be filled before this line, or there would be nothing to
    // duplicate or resize.
    FailAllocationsAfter(0, -1);
    EXPECT_EQ(NewBlock(1), nullptr);
    EXPECT_EQ(NewClearBlock(1), nullptr);
    EXPECT_EQ(DuplicateBlock(source), nullptr);
    EXPECT_EQ(NewPointer(1), nullptr);
    EXPECT_EQ(SetBlockSize(source, 33), kMemFullError);
    EXPECT_EQ(GetBlockSize(source), 32);
    EXPECT_TRUE(HoldsSequence(source, 32, 5)) << "a failed resize leaves the block alone";
    EXPECT_EQ(SetBlockSize(source, 16), 0) << "shrinking asks for no memory";
}

// A negative size is reported as a lack of memory, with no error code of its own. On a resize it
// must leave both the size and the contents as they were.
TEST_F(HostMemory, NegativeSizesFailCleanly) {
    EXPECT_EQ(NewBlock(-1), nullptr);
    EXPECT_EQ(GetMemoryError(), kMemFullError);
    EXPECT_EQ(NewClearBlock(INT32_MIN), nullptr);
    EXPECT_EQ(NewPointer(-8), nullptr);
    Handle h = Filled(12, 9);
    EXPECT_EQ(SetBlockSize(h, -5), kMemFullError);
    EXPECT_EQ(GetBlockSize(h), 12);
    EXPECT_TRUE(HoldsSequence(h, 12, 9));
}

TEST_F(HostMemory, BadHandlesAreRefused) {
    uint8_t byte = 0;
    uint8_t* master = &byte;
    Handle disposed = NewBlock(4);
    DisposeBlock(disposed);
    // The three cases are a null handle, a pointer that never came from host memory, and a handle
    // whose block is already gone. LockBlock has no result to check, so the state of 0 after it
    // shows that no lock was recorded.
    for (Handle bad : {Handle{nullptr}, Handle{&master}, disposed}) {
        EXPECT_EQ(GetBlockSize(bad), 0);
        EXPECT_EQ(GetMemoryError(), kNilHandleError);
        EXPECT_EQ(SetBlockSize(bad, 10), kNilHandleError);
        DisposeBlock(bad);
        EXPECT_EQ(GetMemoryError(), kNilHandleError);
        EXPECT_EQ(DuplicateBlock(bad), nullptr);
        LockBlock(bad);
        EXPECT_EQ(GetBlockState(bad), 0);
    }
    EXPECT_EQ(master, &byte) << "a foreign master pointer is never written";
}

TEST_F(HostMemory, DuplicateIsAnIndependentCopy) {
    Handle original = Filled(300, 40);
    // The original is locked first so that the copy can be seen to start unlocked: the contents
    // are duplicated, the state is not.
    LockBlock(original);
    Handle copy = DuplicateBlock(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetBlockSize(copy), 300);
    EXPECT_EQ(GetBlockState(copy) & kBlockLocked, 0);
    EXPECT_TRUE(HoldsSequence(copy, 300, 40));
    (*copy)[0] = 0xEE;
    EXPECT_EQ((*original)[0], 40);
    DisposeBlock(copy);
    EXPECT_TRUE(HoldsSequence(original, 300, 40));
}

TEST_F(HostMemory, LiveCountFollowsBlocksAndPointers) {
    // The count covers the whole process, so the test compares it with its own starting value and
    // not with zero. A block and a pointer each add one.
    const int32_t before = LiveBlockCount();
    Handle h = NewBlock(10);
    Ptr p = NewPointer(10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(LiveBlockCount(), before + 2);
    DisposeBlock(h);
    DisposePointer(p);
    EXPECT_EQ(LiveBlockCount(), before);
    uint8_t foreign[4];
    DisposePointer(foreign);
    EXPECT_EQ(GetMemoryError(), kNilHandleError);
}

TEST(HostBytes, CopyIsSafeWhenTheRangesOverlap) {
    struct Case { int source, destination, count; };
    for (const Case c : {Case{0, 3, 10}, Case{3, 0, 10}, Case{2, 2, 5}, Case{0, 1, 0}, Case{4, 0, -3}}) {
        uint8_t bytes[16];
        for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i);
        uint8_t expected[16];
        std::memcpy(expected, bytes, 16);
        // The expected bytes are computed from the starting values, where byte i holds i, and so
        // do not depend on a copy order. For source 0, destination 3 and count 10, bytes 3 to 12
        // become 0 to 9; a plain forward loop would repeat 0, 1, 2 instead. Counts of 0 and -3
        // change nothing.
        for (int i = 0; i < c.count; ++i) expected[c.destination + i] = static_cast<uint8_t>(c.source + i);
        CopyBytes(bytes + c.source, bytes + c.destination, c.count);
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(bytes[i], expected[i]) << "src " << c.source << " dst " << c.destination << " count "
                                             << c.count << " byte " << i;
    }
}

TEST(HostBytes, FillTouchesExactlyTheCount) {
    uint8_t bytes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The count comes before the value here, unlike memset. The ones on both sides catch a fill
    // that starts early or runs long.
    FillBytes(bytes + 2, 3, 0xAB);
    const uint8_t expected[8] = {1, 1, 0xAB, 0xAB, 0xAB, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 8));
    FillBytes(bytes, -1, 0);
    EXPECT_EQ(0, std::memcmp(bytes, expected, 8));
}

}  // namespace

namespace {

// The child process starts afresh and reads the variable at its first use
// of host memory.
[[noreturn]] void CheckBlocksMoveFromTheStart() {
    // The second allocation is there to make the first block move. Exit code 0 means it moved and
    // 1 that it stayed, so the parent can check both settings with the same function.
    Handle first = NewBlock(8);
    uint8_t* const before = *first;
    Handle second = NewBlock(8);
    std::_Exit(first != nullptr && second != nullptr && *first != before ? 0 : 1);
}

TEST(HostMemoryEnvironment, VariableTurnsTheMovingModeOnForAWholeProgram) {
    // The threadsafe style runs the test program again for the child, which therefore reads the
    // environment afresh. A plain fork would inherit whatever this process had already settled.
    // The variable must be set before EXPECT_EXIT for the child to see it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("VT_HOST_MOVE_BLOCKS", "1", 1);
    EXPECT_EXIT(CheckBlocksMoveFromTheStart(), ::testing::ExitedWithCode(0), "");
    ::setenv("VT_HOST_MOVE_BLOCKS", "0", 1);
    EXPECT_EXIT(CheckBlocksMoveFromTheStart(), ::testing::ExitedWithCode(1), "");
    ::unsetenv("VT_HOST_MOVE_BLOCKS");
}

}  // namespace

namespace {

// Many blocks spread over many slot chunks: each handle still finds its own
// block, and an address inside a slot (not at its start) is no handle.
TEST(HostMemoryMany, ThousandsOfBlocksKeepTheirOwnSizes) {
    std::vector<Handle> blocks;
    for (int32_t i = 0; i < 5000; ++i) {
        // Sizes run from 0 to 96, so some blocks are empty, and these need a valid handle of their
        // own too.
        blocks.push_back(NewBlock(i % 97));
        ASSERT_NE(blocks.back(), nullptr) << i;
    }
    for (int32_t i = 0; i < 5000; ++i) ASSERT_EQ(GetBlockSize(blocks[static_cast<size_t>(i)]), i % 97) << i;
    const auto inside = reinterpret_cast<Handle>(reinterpret_cast<uint8_t*>(blocks[10]) + 1);
    EXPECT_EQ(GetBlockSize(inside), 0);
    EXPECT_EQ(GetMemoryError(), kNilHandleError);
    for (Handle h : blocks) DisposeBlock(h);
    // Block 4999 had 4999 % 97 = 52 bytes, so a size of 0 can only mean that the handle is no
    // longer accepted.
    EXPECT_EQ(GetBlockSize(blocks[4999]), 0) << "disposed";
}

}  // namespace
