// Host memory when the system itself refuses: a child process with a small
// address-space limit asks for more than it may have.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "host/memory.h"

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// (AddressSanitizer needs more address space than the limit leaves.)

constexpr int32_t kBeyondTheLimit = 1536 << 20;   // 1.5 GB

// Limits the process to 512 MB of address space; false when that fails.
bool LimitAddressSpace() {
    const rlimit limit{512u << 20, 512u << 20};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Each step that goes wrong leaves with its own exit code.
[[noreturn]] void AskForTooMuch() {
    Handle small = NewBlock(64);
    if (small == nullptr) std::_Exit(2);
    std::memset(*small, 7, 64);
    if (!LimitAddressSpace()) std::_Exit(3);
    if (NewBlock(kBeyondTheLimit) != nullptr || GetMemoryError() != kMemFullError) std::_Exit(4);
    if (NewClearBlock(kBeyondTheLimit) != nullptr || GetMemoryError() != kMemFullError) std::_Exit(5);
    if (NewPointer(kBeyondTheLimit) != nullptr || GetMemoryError() != kMemFullError) std::_Exit(6);
    if (SetBlockSize(small, kBeyondTheLimit) != kMemFullError) std::_Exit(7);
    if (GetBlockSize(small) != 64 || (*small)[63] != 7) std::_Exit(8);
    if (NewBlock(1024) == nullptr) std::_Exit(9);   // modest requests still work
    std::_Exit(0);
}

TEST(HostMemoryLimit, RequestsTheSystemRefusesFailWithMemFull) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AskForTooMuch(), ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
