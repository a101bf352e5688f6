// A plug-in's own resources handed out as blocks: a copy of the resource's
// bytes that the plug-in owns until it gives it back with ReleaseResource.
#pragma once

#include <cstdint>

#include "host/memory.h"

// A new block holding the bytes of resource (type, id), found in the current
// resource file or, failing that, in the files opened before it (the same
// search as every other resource lookup). 0 when no file holds it, or when
// there is no memory for the copy (GetMemoryError then says kMemFullError).
Handle GetPluginResource(const char* type, int32_t id);

// Gives back a block from GetPluginResource or GetHandlerText; the handle is
// gone afterwards. A null handle is ignored.
void ReleaseResource(Handle resource);
