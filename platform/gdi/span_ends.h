// Private to the platform layer: the inner loop of the wide stroke's row
// sweep, in AVX2 where the processor has it and in plain code elsewhere.
#pragma once

namespace gdi {

// low = min(aLeft[i] + bLeft[i]), high = max(aRight[i] + bRight[i]) over
// i < count.
void SpanEnds(const int* aLeft, const int* bLeft, const int* aRight, const int* bRight, int count, int& low,
              int& high);

}  // namespace gdi
