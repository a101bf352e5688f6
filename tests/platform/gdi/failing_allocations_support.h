// Allocation failures on demand: the test binary replaces the global
// operator new, and while a FailingAllocations scope lives, every allocation
// on its thread from the n-th on throws std::bad_alloc, as when the system
// has no memory left.
#pragma once

namespace gdinomemtest {

class FailingAllocations {
public:
    // Allocations 0 .. n - 1 within the scope succeed, the rest fail.
    explicit FailingAllocations(long n);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    // Whether some allocation within the scope was refused.
    bool Refused() const;
};

}  // namespace gdinomemtest
