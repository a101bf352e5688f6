// The title plug-in module as the command-line tools use it: r-azod.vlx,
// loaded from the folder of the running executable as the host loads it,
// and its import entry points found by name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

using GetInfoEntry = int16_t (*)(int16_t fileRef, uint8_t* clipInfo);
using GetVideoEntry = int16_t (*)(int32_t reserved, int16_t fileRef, int16_t frameId,
                                  const RECT* outputRect, int16_t reserved2, int32_t reserved3);

struct ImportModule {
    GetInfoEntry getInfo = nullptr;
    GetVideoEntry getVideo = nullptr;
};

// Loads the module beside the executable; false with a reason in *error.
bool LoadImportModule(ImportModule* module, std::string* error);

// The 22-byte clip information record that XGETINFO fills.
constexpr int kClipInfoSize = 22;
