// Relocatable host blocks: master pointers in stable slots, moving on resize,
// the debugging mode that moves every unlocked block, and failure injection.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "host/memory.h"
#include "services/memory_state.h"

namespace {

// The handle of a block is the address of its slot's `pointer`, which is the
// slot's first member, so a handle converts back to its slot.
struct MasterSlot {
    uint8_t* pointer;
    int32_t size;
    uint8_t state;
    bool live;
};
static_assert(std::is_standard_layout_v<MasterSlot>);
static_assert(offsetof(MasterSlot, pointer) == 0);

constexpr size_t kSlotsPerChunk = 1024;
// Blocks that moved on purpose keep their old bytes, poisoned, for a while so
// that a stale pointer reads garbage instead of the block's old contents.
constexpr size_t kQuarantinedBuffers = 256;
constexpr uint8_t kPoisonByte = 0xDB;
constexpr uint8_t kUnsetByte = 0xCD;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerWatchesFrees = true;   // a freed buffer is reported on use
#else
constexpr bool kSanitizerWatchesFrees = false;
#endif

class BlockStore {
public:
    std::mutex mutex;

    // The slot of a handle: the chunk that starts at or below its address,
    // if the address falls inside it on a slot boundary.
    MasterSlot* SlotOf(Handle handle) {
        if (handle == nullptr) return nullptr;
        const auto address = reinterpret_cast<uintptr_t>(handle);
        auto above = chunkStarts_.upper_bound(address);
        if (above == chunkStarts_.begin()) return nullptr;
        const auto [first, chunk] = *std::prev(above);
        const uintptr_t end = first + kSlotsPerChunk * sizeof(MasterSlot);
        if (address >= end || (address - first) % sizeof(MasterSlot) != 0) return nullptr;
        MasterSlot* slot = chunk + (address - first) / sizeof(MasterSlot);
        return slot->live ? slot : nullptr;
    }

    MasterSlot* TakeSlot() {
        if (free_.empty()) AddChunk();
        MasterSlot* slot = free_.front();
        free_.pop_front();
        slot->live = true;
        ++liveBlocks_;
        return slot;
    }

    void ReturnSlot(MasterSlot* slot) {
        *slot = MasterSlot{nullptr, 0, 0, false};
        // First in, first out: a disposed handle is reused as late as possible.
        free_.push_back(slot);
        --liveBlocks_;
    }

    int32_t liveBlocks() const { return liveBlocks_; }

    template <typename Visit>
    void ForEachLive(Visit visit) {
        for (const auto& chunk : chunks_)
            for (size_t i = 0; i < kSlotsPerChunk; ++i)
                if (chunk[i].live) visit(chunk[i]);
    }

    // Gives up a buffer that a block moved away from.
    void Abandon(uint8_t* buffer, int32_t size) {
        std::memset(buffer, kPoisonByte, static_cast<size_t>(size));
        if (kSanitizerWatchesFrees) {
            std::free(buffer);
            return;
        }
        quarantine_.push_back(buffer);
        if (quarantine_.size() > kQuarantinedBuffers) {
            std::free(quarantine_.front());
            quarantine_.pop_front();
        }
    }

private:
    void AddChunk() {
        chunks_.push_back(std::make_unique<MasterSlot[]>(kSlotsPerChunk));
        chunkStarts_.emplace(reinterpret_cast<uintptr_t>(chunks_.back().get()), chunks_.back().get());
        for (size_t i = 0; i < kSlotsPerChunk; ++i) free_.push_back(chunks_.back().get() + i);
    }

    std::vector<std::unique_ptr<MasterSlot[]>> chunks_;
    std::map<uintptr_t, MasterSlot*> chunkStarts_;
    std::deque<MasterSlot*> free_;
    std::deque<uint8_t*> quarantine_;
    int32_t liveBlocks_ = 0;
};

BlockStore& Store() {
    static BlockStore* store = new BlockStore;   // outlives every static destructor
    return *store;
}

size_t BufferSize(int32_t size) { return size > 0 ? static_cast<size_t>(size) : 1; }

bool IsLocked(const MasterSlot& slot) { return (slot.state & kBlockLocked) != 0; }

// Moves one block to a fresh buffer, poisoning the old one. Leaves the block
// where it is when no memory is left: moving on purpose is not a failure.
void MoveBlock(BlockStore& store, MasterSlot& slot) {
    auto* moved = static_cast<uint8_t*>(std::malloc(BufferSize(slot.size)));
    if (moved == nullptr) return;
    std::memcpy(moved, slot.pointer, static_cast<size_t>(slot.size));
    store.Abandon(slot.pointer, slot.size);
    slot.pointer = moved;
}

void ShuffleUnlockedBlocks(BlockStore& store) {
    if (!host_memory::BlocksMoveOnPurpose()) return;
    store.ForEachLive([&](MasterSlot& slot) {
        if (!IsLocked(slot)) MoveBlock(store, slot);
    });
}

enum class Contents { kUnset, kCleared };

Handle AllocateBlock(int32_t size, Contents contents) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (size < 0 || !host_memory::AllocationAllowed()) {
        host_memory::SetError(kMemFullError);
        return nullptr;
    }
    ShuffleUnlockedBlocks(store);
    auto* buffer = static_cast<uint8_t*>(contents == Contents::kCleared
                                             ? std::calloc(BufferSize(size), 1)
                                             : std::malloc(BufferSize(size)));
    if (buffer == nullptr) {
        host_memory::SetError(kMemFullError);
        return nullptr;
    }
    if (contents == Contents::kUnset && host_memory::BlocksMoveOnPurpose())
        std::memset(buffer, kUnsetByte, static_cast<size_t>(size));
    MasterSlot* slot = store.TakeSlot();
    slot->pointer = buffer;
    slot->size = size;
    slot->state = 0;
    host_memory::SetError(0);
    return &slot->pointer;
}

// Looks the handle up; a null, foreign or disposed handle sets the error.
MasterSlot* LiveSlot(BlockStore& store, Handle block) {
    MasterSlot* slot = store.SlotOf(block);
    host_memory::SetError(slot != nullptr ? 0 : kNilHandleError);
    return slot;
}

int16_t GrowOrShrink(BlockStore& store, MasterSlot& slot, int32_t size) {
    const bool grows = size > slot.size;
    if (grows && !host_memory::AllocationAllowed()) return kMemFullError;
    if (IsLocked(slot)) {
        // A locked block stays put: it may shrink in place but never grow.
        if (grows) return kMemFullError;
        slot.size = size;
        return 0;
    }
    if (!host_memory::BlocksMoveOnPurpose()) {
        // realloc leaves the block as it was when it fails.
        auto* resized = static_cast<uint8_t*>(std::realloc(slot.pointer, BufferSize(size)));
        if (resized == nullptr) return kMemFullError;
        slot.pointer = resized;
        slot.size = size;
        return 0;
    }
    auto* moved = static_cast<uint8_t*>(std::malloc(BufferSize(size)));
    if (moved == nullptr) return kMemFullError;
    const int32_t kept = size < slot.size ? size : slot.size;
    std::memcpy(moved, slot.pointer, static_cast<size_t>(kept));
    if (grows) std::memset(moved + kept, kUnsetByte, static_cast<size_t>(size - kept));
    store.Abandon(slot.pointer, slot.size);
    slot.pointer = moved;
    slot.size = size;
    return 0;
}

}  // namespace

Handle NewBlock(int32_t size) { return AllocateBlock(size, Contents::kUnset); }

Handle NewClearBlock(int32_t size) { return AllocateBlock(size, Contents::kCleared); }

void DisposeBlock(Handle block) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    MasterSlot* slot = LiveSlot(store, block);
    if (slot == nullptr) return;
    // In the debugging mode a disposed block is poisoned too, so a pointer
    // kept past DisposeBlock reads garbage.
    if (host_memory::BlocksMoveOnPurpose())
        store.Abandon(slot->pointer, slot->size);
    else
        std::free(slot->pointer);
    store.ReturnSlot(slot);
}

int32_t GetBlockSize(Handle block) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    MasterSlot* slot = LiveSlot(store, block);
    return slot != nullptr ? slot->size : 0;
}

int16_t SetBlockSize(Handle block, int32_t size) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    MasterSlot* slot = LiveSlot(store, block);
    if (slot == nullptr) return kNilHandleError;
    int16_t error = size < 0 ? kMemFullError : 0;
    if (error == 0) {
        ShuffleUnlockedBlocks(store);
        error = GrowOrShrink(store, *slot, size);
    }
    host_memory::SetError(error);
    return error;
}

int16_t GetMemoryError() { return host_memory::Error(); }

Handle DuplicateBlock(Handle block) {
    int32_t size;
    {
        BlockStore& store = Store();
        std::lock_guard lock(store.mutex);
        MasterSlot* slot = LiveSlot(store, block);
        if (slot == nullptr) return nullptr;
        size = slot->size;
    }
    Handle copy = NewBlock(size);
    // The source may have moved while the copy was made; *block is current.
    if (copy != nullptr) std::memcpy(*copy, *block, static_cast<size_t>(size));
    return copy;
}

void LockBlock(Handle block) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (MasterSlot* slot = LiveSlot(store, block)) slot->state |= kBlockLocked;
}

void UnlockBlock(Handle block) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (MasterSlot* slot = LiveSlot(store, block)) slot->state &= static_cast<uint8_t>(~kBlockLocked);
}

uint8_t GetBlockState(Handle block) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    MasterSlot* slot = LiveSlot(store, block);
    return slot != nullptr ? slot->state : 0;
}

void SetBlockState(Handle block, uint8_t state) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (MasterSlot* slot = LiveSlot(store, block))
        slot->state = static_cast<uint8_t>(state & (kBlockLocked | kBlockPurgeable));
}

void MoveBlockHigh(Handle block) {
    // Nothing fragments a malloc heap the way a moving heap fragments, so
    // there is nothing to gain by moving; in the debugging mode the block
    // moves anyway, as the call allows.
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    MasterSlot* slot = LiveSlot(store, block);
    if (slot != nullptr && !IsLocked(*slot) && host_memory::BlocksMoveOnPurpose()) MoveBlock(store, *slot);
}

void MakeBlockUnpurgeable(Handle block) {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (MasterSlot* slot = LiveSlot(store, block)) slot->state &= static_cast<uint8_t>(~kBlockPurgeable);
}

int32_t LiveBlockCount() {
    BlockStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.liveBlocks() + host_memory::LivePointerCount();
}
