// Test support: the controls tests' resources compiled to an image file and
// loaded as a data module (kept apart from USER's headers).
#pragma once

#include <string>

#include "platform/types.h"

namespace ctltest {

// Compiles a .vrc source into a resource image at `imagePath` and loads it
// as a data module; 0 with `error` filled on failure.
HINSTANCE LoadCompiledResources(const std::string& sourcePath, const std::string& imagePath, std::string* error);
void FreeCompiledResources(HINSTANCE module);

}  // namespace ctltest
