// Host memory: relocatable blocks reached through handles, and plain pointers.
//
// A handle points to a master pointer that points to the block. A block that
// is not locked may move whenever a block is allocated or resized, so code
// re-reads *handle after any such call, or locks the block first. A locked
// block can shrink in place but never grow (SetBlockSize fails with
// kMemFullError). Failures return 0 (a null handle) and set GetMemoryError;
// 0 there means no error. A negative size, or one the system cannot give,
// fails with kMemFullError; a null, foreign or disposed handle is refused
// with kNilHandleError. Blocks of every module live in this one library.
#pragma once

#include <cstdint>

using Handle = uint8_t**;
using Ptr = uint8_t*;

constexpr int16_t kMemFullError = -108;    // not enough memory
constexpr int16_t kNilHandleError = -109;  // a null or disposed handle was passed

// GetBlockState bits.
constexpr uint8_t kBlockLocked = 0x80;
constexpr uint8_t kBlockPurgeable = 0x40;

Handle NewBlock(int32_t size);
Handle NewClearBlock(int32_t size);
void DisposeBlock(Handle block);
int32_t GetBlockSize(Handle block);
// Resizes keeping the contents; new bytes are undefined. Returns 0 or an
// error, and on error leaves the block as it was.
int16_t SetBlockSize(Handle block, int32_t size);
int16_t GetMemoryError();
Handle DuplicateBlock(Handle block);
void LockBlock(Handle block);
void UnlockBlock(Handle block);
uint8_t GetBlockState(Handle block);
void SetBlockState(Handle block, uint8_t state);
void MoveBlockHigh(Handle block);
void MakeBlockUnpurgeable(Handle block);

// Overlap-safe copy; a count of 0 or less copies nothing.
void CopyBytes(const void* source, void* destination, int32_t count);
void FillBytes(void* destination, int32_t count, uint8_t value);
Ptr NewPointer(int32_t size);
void DisposePointer(void* pointer);

// ---- Test and debugging controls (not called by the plug-in) ----
// With moving on, every allocation or resize moves all unlocked blocks and
// poisons their old addresses (and disposed blocks), so stale pointers show
// up at once. VT_HOST_MOVE_BLOCKS=1 in the environment turns it on from the
// start, for whole programs.
void SetBlocksMoveOnPurpose(bool on);
// Makes the next `count` allocations fail after `after` more succeed
// (count < 0: all of them), so out-of-memory paths can be tested.
// Allocations are NewBlock, NewClearBlock, DuplicateBlock, NewPointer and a
// SetBlockSize that grows a block.
void FailAllocationsAfter(int32_t after, int32_t count = -1);
void StopFailingAllocations();
// Number of live blocks and pointers, for leak checks in tests.
int32_t LiveBlockCount();
