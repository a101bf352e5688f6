// A small loadable module for the kernel tests: two exports, a constructor
// whose effect shows that the module ran, and resources in its section.
#include <cstdlib>

#include "host/memory.h"

namespace {

struct MarkLoaded {
    MarkLoaded() { setenv("VT_SAMPLE_MODULE_RAN", "1", 1); }
};
const MarkLoaded markLoaded;

}  // namespace

extern "C" __attribute__((visibility("default"))) int SampleAnswer() { return 42; }

// A block made by the host's memory services from inside a module.
extern "C" __attribute__((visibility("default"))) Handle SampleNewBlock(int32_t size) {
    Handle block = NewClearBlock(size);
    if (block != nullptr && size > 0) (*block)[0] = 0x5A;
    return block;
}
