// libFuzzer entry of the reader fuzz target: the title reader, XGETINFO and
// XGETVIDEO's walk, with renderers that only look at the records they get.
#include <cstddef>
#include <cstdint>

#include "title_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTitleBytes(data, size, FuzzDrawing::kWalkOnly);
    return 0;
}
