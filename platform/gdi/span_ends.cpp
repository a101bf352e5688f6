// The wide stroke's span ends, eight lanes at a time: one copy compiled
// for AVX2, one for the baseline, chosen when called.
#include "gdi/span_ends.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "gdi/cpu_routines.h"

namespace gdi {
namespace {

// low = min(aLeft[i] + bLeft[i]), high = max(aRight[i] + bRight[i]) over
// i < count: eight lanes at a time, the rest one by one. In line in the AVX2
// and the baseline copies below, compiled for each.
using IntLanes = int __attribute__((vector_size(32)));
constexpr int kLanes = 8;

[[gnu::always_inline]] inline void SpanEndsInLanes(const int* aLeft, const int* bLeft, const int* aRight,
                                                   const int* bRight, int count, int& lowOut, int& highOut) {
    // Locals, not the references, so the loops need not store through them.
    int low = INT_MAX, high = INT_MIN;
    int i = 0;
    if (count >= kLanes) {
        IntLanes lows, highs, a, b;
        std::memcpy(&lows, aLeft, sizeof lows);
        std::memcpy(&b, bLeft, sizeof b);
        lows += b;
        std::memcpy(&highs, aRight, sizeof highs);
        std::memcpy(&b, bRight, sizeof b);
        highs += b;
        for (i = kLanes; i + kLanes <= count; i += kLanes) {
            std::memcpy(&a, aLeft + i, sizeof a);
            std::memcpy(&b, bLeft + i, sizeof b);
            const IntLanes l = a + b;
            std::memcpy(&a, aRight + i, sizeof a);
            std::memcpy(&b, bRight + i, sizeof b);
            const IntLanes h = a + b;
            lows = l < lows ? l : lows;
            highs = h > highs ? h : highs;
        }
        for (int k = 0; k < kLanes; ++k) {
            low = std::min(low, static_cast<int>(lows[k]));
            high = std::max(high, static_cast<int>(highs[k]));
        }
    }
    for (; i < count; ++i) {
        low = std::min(low, aLeft[i] + bLeft[i]);
        high = std::max(high, aRight[i] + bRight[i]);
    }
    lowOut = low;
    highOut = high;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void SpanEndsAvx2(const int* aLeft, const int* bLeft, const int* aRight,
                                                  const int* bRight, int count, int& low, int& high) {
    SpanEndsInLanes(aLeft, bLeft, aRight, bRight, count, low, high);
}
#endif

void SpanEndsBaseline(const int* aLeft, const int* bLeft, const int* aRight, const int* bRight, int count,
                      int& low, int& high) {
    SpanEndsInLanes(aLeft, bLeft, aRight, bRight, count, low, high);
}

}  // namespace

void SpanEnds(const int* aLeft, const int* bLeft, const int* aRight, const int* bRight, int count, int& low,
              int& high) {
#if defined(__x86_64__) || defined(__i386__)
    if (Avx2RoutinesOn()) {
        SpanEndsAvx2(aLeft, bLeft, aRight, bRight, count, low, high);
        return;
    }
#endif
    SpanEndsBaseline(aLeft, bLeft, aRight, bRight, count, low, high);
}

}  // namespace gdi
