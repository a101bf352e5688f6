// Marks the module's exports: C names the host finds by name, visible from a
// module built with hidden visibility.
#pragma once

#define VT_EXPORT extern "C" __attribute__((visibility("default")))
