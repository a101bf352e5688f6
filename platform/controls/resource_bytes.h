// Private to the controls part: the bytes of a module's MENU or DIALOG
// resource (kept apart from USER's headers, which name resources too).
#pragma once

#include "platform/types.h"

namespace controls {

enum class ResourceKind : uint8_t { Menu, Dialog };
// False when the module has no such resource.
bool FindResourceBytes(HINSTANCE instance, const char* name, ResourceKind kind, const void** bytes,
                       DWORD* size);

}  // namespace controls
