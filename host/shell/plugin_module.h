// A plug-in module loaded to run: its entry points found by name.
#pragma once

#include <cstdint>
#include <string>

#include "host/plugin_messages.h"
#include "platform/types.h"
#include "plugin_registry.h"

using XNewEntry = uint8_t (*)(int32_t fileSpec, int16_t item, int32_t ignored, HWND* window);
using XDisposeEntry = int32_t (*)(HWND window);
using XMessageEntry = int16_t (*)(HWND window, PluginMessage* message);
using WepEntry = int16_t (*)(int16_t exitCode);
using XGetInfoEntry = int16_t (*)(int16_t fileRef, uint8_t* clipInfo);
using XGetVideoEntry = int16_t (*)(int32_t reserved, int16_t fileRef, int16_t frameId, const RECT* outputRect,
                                   int16_t reserved2, int32_t reserved3);

// XNEW's results.
constexpr uint8_t kXNewOpened = 0;
constexpr uint8_t kXNewNoWindow = 1;
constexpr uint8_t kXNewReported = 2;

// The 22-byte clip information record XGETINFO fills: the frame at 0.
constexpr int kClipInfoRecordSize = 22;

class PluginModule {
public:
    PluginModule() = default;
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Loads the module (dlopen through the platform kernel) and finds its
    // exports; false with a reason when it cannot be loaded or lacks
    // XNEW, XDISPOSE or XMESSAGE.
    bool Load(const PluginRegistration& registration, std::string* error);
    // WEP, then unloads the module.
    void Unload();
    bool Loaded() const { return instance_ != 0; }
    const PluginRegistration& Registration() const { return registration_; }
    HINSTANCE Instance() const { return instance_; }

    XNewEntry xNew = nullptr;
    XDisposeEntry xDispose = nullptr;
    XMessageEntry xMessage = nullptr;
    WepEntry wep = nullptr;
    XGetInfoEntry xGetInfo = nullptr;   // may be null: no title clips
    XGetVideoEntry xGetVideo = nullptr;

private:
    PluginRegistration registration_;
    HINSTANCE instance_ = 0;
};
