// `vantello-info --resources FILE`: lists the resources of a module or a
// resource image file, read as data (the module's code never runs).
#pragma once

#include <cstdio>

// Prints the module's name and description, then one line per resource:
// type, id, size and the bytes in hexadecimal. Returns 0, or 1 with a message
// on standard error when the file holds no readable resources.
int ListModuleResources(const char* path, FILE* out);
