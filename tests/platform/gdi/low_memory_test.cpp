// GDI calls when the system refuses memory: a child process with a small
// address-space limit asks for bitmaps larger than it may have; each call
// answers with its failure value (CreateBitmap 0, BitBlt FALSE) instead of
// throwing, and modest requests still work afterwards.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

#include "platform/gdi.h"

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// (AddressSanitizer needs more address space than the limit leaves.)

constexpr int kHuge = 30000;   // 30000 × 30000 × 4 bytes: 3.6 GB

bool LimitAddressSpace() {
    const rlimit limit{512u << 20, 512u << 20};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Each step that goes wrong leaves with its own exit code.
[[noreturn]] void AskForHugeBitmaps() {
    const HDC memory = CreateCompatibleDC(0);
    if (memory == 0) std::_Exit(2);
    const HBITMAP big = CreateBitmap(8000, 8000, 1, 32, nullptr);   // 256 MB, within the limit
    if (big == 0) std::_Exit(3);
    SelectObject(memory, big);
    if (!LimitAddressSpace()) std::_Exit(4);
    if (CreateBitmap(kHuge, kHuge, 1, 32, nullptr) != 0) std::_Exit(5);
    if (CreateBitmap(kHuge * 4, kHuge * 4, 1, 1, nullptr) != 0) std::_Exit(6);
    if (CreateCompatibleBitmap(memory, kHuge, kHuge) != 0) std::_Exit(7);   // 32-bit, as the DC's bitmap
    // A blit within one bitmap copies the source first: 256 MB more than the limit leaves.
    if (BitBlt(memory, 1, 1, 8000, 8000, memory, 0, 0, SRCCOPY) != FALSE) std::_Exit(8);
    const HBITMAP small = CreateBitmap(64, 64, 1, 32, nullptr);
    if (small == 0) std::_Exit(9);
    DeleteObject(small);
    std::_Exit(0);
}

TEST(GdiLowMemory, BitmapsTheSystemRefusesAreFailureValues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AskForHugeBitmaps(), ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
