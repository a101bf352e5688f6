// The replaced global operator new (and the deletes that match it) behind
// FailingAllocations; outside a scope it is malloc.
#include "failing_allocations_support.h"

#include <cstdlib>
#include <new>

namespace {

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
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace gdinomemtest {

FailingAllocations::FailingAllocations(long n) {
    refused = false;
    allowedAllocations = n;
}
FailingAllocations::~FailingAllocations() { allowedAllocations = -1; }
bool FailingAllocations::Refused() const { return refused; }

}  // namespace gdinomemtest

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
