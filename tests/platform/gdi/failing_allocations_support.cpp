// The replaced global operator new (and the deletes that match it) behind
// FailingAllocations, outside a scope plain malloc, and the sweep of a call
// over every allocation that can fail.
#include "failing_allocations_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Counts down the allocations still granted on this thread. It stops at 0 and never falls back to
// -1, so with n = 2 the third request and all later ones in the scope are refused.
thread_local long allowedAllocations = -1;   // -1: no scope, every allocation succeeds
thread_local bool refused = false;

void* Allocate(std::size_t size) {
    if (allowedAllocations >= 0) {
        if (allowedAllocations == 0) {
            refused = true;
            throw std::bad_alloc();
        }
        --allowedAllocations;
    }
    // malloc(0) may return null, which would look like exhaustion, so a zero size asks for one
    // byte. A real malloc failure throws without setting `refused`.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace gdinomemtest {

FailingAllocations::FailingAllocations(long n) {
    refused = false;
    allowedAllocations = n;
}
// Resets to no limit rather than to an earlier value, so scopes must not be nested on one thread.
// `refused` keeps its value until the next scope starts.
FailingAllocations::~FailingAllocations() { allowedAllocations = -1; }
bool FailingAllocations::Refused() const { return refused; }

// A call making three allocations is refused at n = 0, 1 and 2, then runs through at n = 3, which
// ends the sweep.
void ExpectFailureValuesWhateverAllocationFails(const Call& call) {
    constexpr long kMostAllocations = 4000;
    for (long n = 0; n < kMostAllocations; ++n) {
        bool failed = false, threw = false, refused = false;
        {
            // The inner block ends the scope before the assertions and `afterwards`, which may
            // allocate themselves.
            const FailingAllocations scope(n);
            try {
                failed = call.failed();
            } catch (...) {
                threw = true;
            }
            refused = scope.Refused();
        }
        ASSERT_FALSE(threw) << call.name << " threw when allocation " << n << " failed";
        // Runs before `failed` is judged, so whatever a successful call made is undone even when
        // the assertion below ends the sweep.
        if (call.afterwards) call.afterwards(failed);
        if (!refused) {
            ASSERT_GT(n, 0) << call.name << " allocates nothing: the case shows nothing";
            // Repeats the call with no limit in force; this run decides whether it succeeds given
            // memory.
            const bool failedWithMemory = call.failed();
            if (call.afterwards) call.afterwards(failedWithMemory);
            EXPECT_FALSE(failedWithMemory) << call.name << " fails with memory to spare";
            return;
        }
        ASSERT_TRUE(failed) << call.name << " answered success when allocation " << n << " failed";
    }
    ADD_FAILURE() << call.name << " still allocates after " << kMostAllocations << " allocations";
}

}  // namespace gdinomemtest

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// The nothrow forms too (std::stable_sort's buffer), so that every block the
// deletes above free came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // A refusal still counts and sets `refused`, but must become null here, since an exception
    // leaving a noexcept function ends the process.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
