// GetTickCount: a monotonic millisecond clock.
#include <chrono>

#include "platform/kernel.h"

// Counts milliseconds from its own first call, wrapping to 0 after about 49.7 days.
DWORD GetTickCount() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}
