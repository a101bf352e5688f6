// Finding the bytes of MENU and DIALOG resources through the kernel's
// resource lookup.
#include "controls/resource_bytes.h"

#include "platform/kernel.h"

namespace controls {

bool FindResourceBytes(HINSTANCE instance, const char* name, ResourceKind kind, const void** bytes,
                       DWORD* size) {
    const HRSRC found = FindResource(instance, name, kind == ResourceKind::Menu ? RT_MENU : RT_DIALOG);
    if (!found) return false;
    const void* data = LockResource(LoadResource(instance, found));
    if (!data) return false;
    *bytes = data;
    *size = SizeofResource(instance, found);
    return true;
}

}  // namespace controls
