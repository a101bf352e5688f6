// The title plug-in module as the command-line tools use it: r-azod.vlx,
// loaded as the host loads it, from $VANTELLO_PLUGIN_DIR, else the installed
// plug-in folder (../lib/vantello/plugins beside the program), else the
// program's own folder; and its import entry points found by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

using GetInfoEntry = int16_t (*)(int16_t fileRef, uint8_t* clipInfo);
using GetVideoEntry = int16_t (*)(int32_t reserved, int16_t fileRef, int16_t frameId,
                                  const RECT* outputRect, int16_t reserved2, int32_t reserved3);

struct ImportModule {
    GetInfoEntry getInfo = nullptr;
    GetVideoEntry getVideo = nullptr;
};

// Loads the module for the running executable; false with a reason in *error.
bool LoadImportModule(ImportModule* module, std::string* error);
// Loads the first of the folders that holds the module (VANTELLO_PLUGIN_DIR
// is tried before them); false with a reason in *error.
bool LoadImportModuleFrom(const std::vector<std::string>& folders, ImportModule* module, std::string* error);

// The 22-byte clip information record that XGETINFO fills.
constexpr int kClipInfoSize = 22;
