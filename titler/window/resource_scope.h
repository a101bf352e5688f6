// Makes the plug-in's resource file current for a scope and restores the
// one that was current before, on every way out.
#pragma once

#include <cstdint>

#include "host/strings.h"

namespace title {

class ResourceScope {
public:
    explicit ResourceScope(int16_t resourceFile) : previous_(GetCurrentResFile()) {
        if (resourceFile != 0) UseResFile(resourceFile);
    }
    ~ResourceScope() { UseResFile(previous_); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    int16_t previous_;
};

}  // namespace title
