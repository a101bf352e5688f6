// The host's resource files: each wraps a module's resources (or a resource
// file read as data). Files form a chain in the order they were opened; a
// lookup searches the current file, then the files opened before it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/memory.h"
#include "platform/types.h"

constexpr int16_t kNoResFile = 0;

// Opens the resources of a loaded module and makes them current. Returns the
// resource file (> 0), or -1 when the module is unknown.
int16_t OpenModuleResFile(HINSTANCE module);
// Reads a module file's resources without running it (and makes them
// current); -1 when the file cannot be read.
int16_t OpenResFile(const char* path);
// Takes a file out of the chain; when it was current, the one opened before
// it becomes current. A file from OpenResFile is released with it.
void CloseResFile(int16_t resFile);
// The module behind a resource file, 0 for none.
HINSTANCE GetResFileModule(int16_t resFile);
// Every open resource file, the most recently opened first.
std::vector<int16_t> ListResFiles();

// The bytes of resource (type, id) found through the chain, valid while the
// file that holds them stays open; null when no file holds it.
const uint8_t* FindResourceBytes(const char* type, int32_t id, int32_t* size);
// A copy of the resource in a new block; 0 when none is found or no memory.
Handle GetResourceBlock(const char* type, int32_t id);
