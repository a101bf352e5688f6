// The example titles: each a function that builds one title block.
#pragma once

#include "host/memory.h"

namespace titlegen {

struct ExampleTitle {
    const char* fileName;
    const char* description;
    Handle (*build)();
};

// Every example, in the order they are written.
const ExampleTitle* ExampleTitles(int* count);

}  // namespace titlegen
