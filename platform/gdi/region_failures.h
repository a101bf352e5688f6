// Private to the platform layer and its tests: the failure point in front of
// every pixman region operation that allocates, so that a test can make one
// fail as if malloc had refused and check what the calls above answer.
#pragma once

namespace gdi {

// From the n-th allocating region operation on this thread (counting from
// 0) every one fails; a negative n lets them all run again.
void FailRegionOperationsFrom(long n);
// Whether an operation was made to fail since FailRegionOperationsFrom.
bool RegionOperationRefused();

}  // namespace gdi
