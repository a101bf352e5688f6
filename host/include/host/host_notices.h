// Notices the plug-in gives the host about its documents: a title file
// changed (so the shell knows it needs saving), and a request for the help
// entry of a command.
#pragma once

#include <cstdint>
#include <vector>

#include "host/files.h"
#include "host/memory.h"

// Marks (changed non-zero) or clears the file's changed state; the shell
// asks IsFileMarkedChanged before closing or saving.
void MarkFileChanged(FileRef ref, int16_t changed);
bool IsFileMarkedChanged(FileRef ref);

// Shows the help entry of a command from the plug-in's help table (a block
// holding its XHLP resource). The shell takes the requests, oldest first.
void ShowCommandHelp(Handle helpTable, int32_t command);
std::vector<int32_t> TakeCommandHelpRequests();
