// Handlers registered by plug-ins: a module's HDLR 1000 resource names the
// four-character handler codes it serves, and the module's other
// registration resources (TEXT 1000: the handler's name) belong to them.
#pragma once

#include <cstdint>

#include "host/memory.h"

struct HandlerInfo {
    uint32_t handlerCode;   // as FourCharCode gives it
    int16_t resFile;        // the resource file of the module that registered it
};

// The id every registration resource carries.
constexpr int32_t kHandlerRegistrationId = 1000;

// The handler registered for handlerCode by an open resource file (the most
// recently opened one first); null when none names it. The record stays the
// host's; it is good for GetHandlerText while that file stays open.
const HandlerInfo* FindHandlerInfo(uint32_t handlerCode);

// The text of the handler's registration resource (type, 1000), which holds
// a word 0 and then a zero-terminated text, as a new block holding the text
// with its terminating zero. 0 for a null record, a closed file, a missing
// or damaged resource, or no memory. The caller gives the block back with
// ReleaseResource.
Handle GetHandlerText(const HandlerInfo* info, const char* type);
