// Shared state of the host memory services (private): the last error, the
// debugging mode, allocation-failure injection and the pointer count.
#pragma once

#include <cstdint>

namespace host_memory {

void SetError(int16_t error);
int16_t Error();
bool BlocksMoveOnPurpose();
// Counts one request for new memory; false when the failure injection says
// this one fails.
bool AllocationAllowed();
int32_t LivePointerCount();

}  // namespace host_memory
