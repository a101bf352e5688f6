// libFuzzer entry of the title fuzz target (built by tests/fuzz/run.sh).
#include <cstddef>
#include <cstdint>

#include "title_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTitleBytes(data, size);
    return 0;
}
