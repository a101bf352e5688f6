// Byte copying and filling, plain pointers, and the memory test controls.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "host/memory.h"
#include "services/memory_state.h"

namespace {

// One instance holds the last error, the debugging mode, the failure plan and the live pointers,
// with `mutex` guarding them all. The block functions call in here while holding their store's
// mutex, so the lock order is store first, then this one; code here must not call the block
// functions under this lock.
struct MemoryState {
    std::mutex mutex;
    int16_t error = 0;
    bool moveOnPurpose = false;
    int32_t allocationsBeforeFailure = -1;   // < 0: no failure planned
    int32_t failuresLeft = 0;                 // < 0: fail for ever
    std::unordered_set<void*> pointers;
};

constexpr const char* kMoveBlocksVariable = "VT_HOST_MOVE_BLOCKS";

MemoryState* NewState() {
    auto* state = new MemoryState;
    const char* move = std::getenv(kMoveBlocksVariable);
    // Exactly "1" turns the mode on. The variable is read once, when State() first runs; after
    // that only SetBlocksMoveOnPurpose changes the mode.
    state->moveOnPurpose = move != nullptr && std::strcmp(move, "1") == 0;
    return state;
}

MemoryState& State() {
    static MemoryState* state = NewState();   // outlives every static destructor
    return *state;
}

}  // namespace

namespace host_memory {

// Takes the mutex itself, and a std::mutex can't be locked twice by one thread, so code already
// holding it writes `error` directly, as NewPointer and DisposePointer do.
void SetError(int16_t error) {
    std::lock_guard lock(State().mutex);
    State().error = error;
}

int16_t Error() {
    std::lock_guard lock(State().mutex);
    return State().error;
}

bool BlocksMoveOnPurpose() {
    std::lock_guard lock(State().mutex);
    return State().moveOnPurpose;
}

// After FailAllocationsAfter(2, 1), two requests pass and count the 2 down to 0, the third fails
// and uses up the single failure, and the fourth finds none left, drops the plan and passes.
bool AllocationAllowed() {
    MemoryState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.allocationsBeforeFailure < 0) return true;
    if (state.allocationsBeforeFailure > 0) {
        --state.allocationsBeforeFailure;
        return true;
    }
    if (state.failuresLeft == 0) {
        state.allocationsBeforeFailure = -1;
        return true;
    }
    // A negative count is never decremented, so failures go on until the plan is replaced or
    // stopped.
    if (state.failuresLeft > 0) --state.failuresLeft;
    return false;
}

int32_t LivePointerCount() {
    std::lock_guard lock(State().mutex);
    return static_cast<int32_t>(State().pointers.size());
}

}  // namespace host_memory

void CopyBytes(const void* source, void* destination, int32_t count) {
    if (count <= 0 || source == nullptr || destination == nullptr) return;
    // memmove, so source and destination may overlap.
    std::memmove(destination, source, static_cast<size_t>(count));
}

void FillBytes(void* destination, int32_t count, uint8_t value) {
    if (count <= 0 || destination == nullptr) return;
    std::memset(destination, value, static_cast<size_t>(count));
}

Ptr NewPointer(int32_t size) {
    if (size < 0 || !host_memory::AllocationAllowed()) {
        host_memory::SetError(kMemFullError);
        return nullptr;
    }
    // malloc(0) may return null, which would look like a full heap, so an empty pointer gets one
    // byte.
    void* pointer = std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
    if (pointer == nullptr) {
        host_memory::SetError(kMemFullError);
        return nullptr;
    }
    MemoryState& state = State();
    std::lock_guard lock(state.mutex);
    state.pointers.insert(pointer);
    state.error = 0;
    return static_cast<Ptr>(pointer);
}

void DisposePointer(void* pointer) {
    MemoryState& state = State();
    std::lock_guard lock(state.mutex);
    // Only pointers of NewPointer are freed; anything else is refused.
    if (state.pointers.erase(pointer) == 0) {
        state.error = kNilHandleError;
        return;
    }
    std::free(pointer);
    state.error = 0;
}

void SetBlocksMoveOnPurpose(bool on) {
    std::lock_guard lock(State().mutex);
    State().moveOnPurpose = on;
}

void FailAllocationsAfter(int32_t after, int32_t count) {
    MemoryState& state = State();
    std::lock_guard lock(state.mutex);
    // A negative `after` counts as 0: the very next request fails.
    state.allocationsBeforeFailure = after < 0 ? 0 : after;
    state.failuresLeft = count;
    if (count == 0) state.allocationsBeforeFailure = -1;
}

void StopFailingAllocations() {
    std::lock_guard lock(State().mutex);
    State().allocationsBeforeFailure = -1;
    State().failuresLeft = 0;
}
