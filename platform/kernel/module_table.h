// The loaded modules and their resource images (private to the kernel).
#pragma once

#include <mutex>
#include <string>

#include "kernel/resource_reader.h"
#include "platform/kernel.h"

namespace kernel {

struct LoadedModule {
    std::string path;        // as the file system resolves it
    void* library = nullptr; // dlopen handle; null for a data-file module
    int uses = 0;
    ResourceImage resources;
};

// The module table's lock; every access below holds it.
std::mutex& ModuleLock();
// The module of a handle, or null.
LoadedModule* FindModule(HINSTANCE module);
// Called with the lock held when a module goes away.
void ForgetResourcesOf(HINSTANCE module);

}  // namespace kernel
