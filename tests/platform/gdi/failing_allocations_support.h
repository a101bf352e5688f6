// Allocation failures on demand: the test binary replaces the global
// operator new, and while a FailingAllocations scope lives, every allocation
// on its thread from the n-th on throws std::bad_alloc, as when the system
// has no memory left.
#pragma once

#include <functional>
#include <string>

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

struct Call {
    std::string name;
    std::function<bool()> failed;   // whether the call answered its failure value
    // With memory back after each run: checks that a failed call left the
    // state as it was (failed true), or undoes what a successful one made.
    std::function<void(bool failed)> afterwards = {};
};

// Runs `call` with the allocations failing from the first on, then from the
// second, ..., until it runs without a refusal: each time it must answer
// its failure value and throw nothing. It must allocate at all.
void ExpectFailureValuesWhateverAllocationFails(const Call& call);

}  // namespace gdinomemtest
