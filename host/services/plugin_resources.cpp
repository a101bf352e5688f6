// Plug-in resources as blocks the plug-in owns until it releases them.
#include "host/plugin_resources.h"

#include "host/resource_files.h"

Handle GetPluginResource(const char* type, int32_t id) {
    if (type == nullptr) return nullptr;
    return GetResourceBlock(type, id);
}

void ReleaseResource(Handle resource) {
    if (resource != nullptr) DisposeBlock(resource);
}
